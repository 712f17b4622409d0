// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpwindow.h"

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

QString readPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString pageTitle(const QString &html, const QString &fallback)
{
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = title.match(html);
    return m.hasMatch() ? m.captured(1).simplified() : fallback;
}

// Letter case and "ё" aside, as a reader types a word.
QString folded(const QString &text)
{
    QString s = text.toLower();
    s.replace(QChar(0x0451), QChar(0x0435));
    return s;
}

QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

HelpWindow::HelpWindow(const QString &folder, QWidget *parent)
    : QMainWindow(parent)
    , m_folder(QDir(folder).absolutePath() + QLatin1Char('/'))
    , m_browser(new QTextBrowser)
    , m_contents(new QTreeWidget)
    , m_results(new QListWidget)
    , m_searchBox(new QLineEdit)
    , m_left(new QStackedWidget)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Справка"));
    // The help outlives the dialog that asked for it, so it is a window of its own; but
    // not the program: closing the main window still ends it.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_QuitOnClose, false);

    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setSearchPaths({m_folder});
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);

    m_contents->setObjectName(QStringLiteral("helpContents"));
    m_contents->setHeaderHidden(true);
    m_contents->setColumnCount(1);
    m_results->setObjectName(QStringLiteral("helpResults"));
    m_searchBox->setObjectName(QStringLiteral("helpSearch"));
    m_searchBox->setPlaceholderText(QStringLiteral("Поиск по справке"));
    m_searchBox->setClearButtonEnabled(true);

    auto *noMatch = new QLabel(QStringLiteral("Ничего не найдено"));
    noMatch->setObjectName(QStringLiteral("helpNoMatch"));
    noMatch->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_left->addWidget(m_contents);
    m_left->addWidget(m_results);
    m_left->addWidget(noMatch);

    auto *leftPane = new QWidget;
    auto *leftLayout = new QVBoxLayout(leftPane);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_searchBox);
    leftLayout->addWidget(m_left);

    auto *splitter = new QSplitter;
    splitter->addWidget(leftPane);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 620});
    setCentralWidget(splitter);

    auto *bar = new QToolBar(QStringLiteral("Навигация"), this);
    bar->setObjectName(QStringLiteral("helpToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto command = [this, bar](const char *name, const QString &caption,
                               QStyle::StandardPixmap icon, const QKeySequence &key) {
        QAction *action = bar->addAction(style()->standardIcon(icon), caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        return action;
    };
    QAction *back =
        command("helpBack", QStringLiteral("Назад"), QStyle::SP_ArrowBack, QKeySequence::Back);
    QAction *forward = command("helpForward", QStringLiteral("Вперёд"), QStyle::SP_ArrowForward,
                               QKeySequence::Forward);
    QAction *home =
        command("helpHome", QStringLiteral("Содержание"), QStyle::SP_DirHomeIcon, QKeySequence());
    addToolBar(bar);
    // Opened over a dialog the help is modal, so it must close from the keyboard too.
    auto *close = new QAction(this);
    close->setObjectName(QStringLiteral("helpClose"));
    close->setShortcut(QKeySequence::Cancel);
    addAction(close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, [this] { open(QStringLiteral("index.html")); });
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::followCurrentPage);

    connect(m_contents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { open(item->data(0, Qt::UserRole).toString()); });
    connect(m_contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { open(item->data(0, Qt::UserRole).toString()); });
    connect(m_searchBox, &QLineEdit::textChanged, this, &HelpWindow::runSearch);
    connect(m_results, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        open(item->data(Qt::UserRole).toString());
        const QStringList words = m_searchBox->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty())
            m_browser->find(words.first());
    });
    connect(m_results, &QListWidget::itemClicked, m_results, &QListWidget::itemActivated);

    loadContents();
    resize(900, 640);
}

void HelpWindow::loadContents()
{
    const QString index = readPage(m_folder + QStringLiteral("index.html"));
    const qsizetype start =
        index.indexOf(QRegularExpression(QStringLiteral("<ul[^>]*class=\"contents\"")));
    static const QRegularExpression token(
        QStringLiteral("<ul[^>]*>|</ul>|<a[^>]*href=\"([^\"#]+)[^\"]*\"[^>]*>(.*?)</a>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

    QList<QTreeWidgetItem *> parents{nullptr};
    QTreeWidgetItem *last = nullptr;
    auto it = token.globalMatch(index, start < 0 ? index.size() : start);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString tag = m.captured(0).left(3).toLower();
        if (tag == QLatin1String("<ul")) {
            parents.append(last);
        } else if (tag == QLatin1String("</u")) {
            parents.removeLast();
            if (parents.size() == 1)
                break; // the end of the contents list
        } else {
            const QString page = m.captured(1);
            QTreeWidgetItem *parent = parents.size() > 1 ? parents.last() : nullptr;
            last = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_contents);
            last->setText(0, plainText(m.captured(2)).simplified());
            last->setData(0, Qt::UserRole, page);
            if (!m_pages.contains(page))
                m_pages.append(page);
        }
    }
    m_contents->expandAll();

    // Pages that the contents leave out are still found by the search.
    const QStringList files =
        QDir(m_folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        if (!m_pages.contains(file) && file != QLatin1String("index.html"))
            m_pages.append(file);
}

void HelpWindow::open(const QString &page)
{
    m_browser->setSource(QUrl::fromLocalFile(m_folder).resolved(QUrl(page)));
}

QString HelpWindow::currentPage() const
{
    return m_browser->source().adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery).fileName();
}

void HelpWindow::followCurrentPage(const QUrl &)
{
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Справка")
                                   : QStringLiteral("Справка — %1").arg(title));
    const QString page = currentPage();
    const QSignalBlocker quiet(m_contents);
    for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == page) {
            m_contents->setCurrentItem(*it);
            return;
        }
    }
    m_contents->clearSelection();
}

const HelpWindow::Searched &HelpWindow::searched(const QString &page)
{
    auto it = m_searched.constFind(page);
    if (it == m_searched.cend()) {
        const QString html = readPage(m_folder + page);
        it = m_searched.insert(page, {pageTitle(html, page), folded(plainText(html))});
    }
    return *it;
}

QStringList HelpWindow::search(const QString &words)
{
    const QStringList wanted = folded(words).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList found;
    if (wanted.isEmpty())
        return found;
    for (const QString &page : std::as_const(m_pages)) {
        const QString &text = searched(page).text;
        if (std::all_of(wanted.cbegin(), wanted.cend(),
                        [&text](const QString &word) { return text.contains(word); }))
            found.append(page);
    }
    return found;
}

void HelpWindow::runSearch()
{
    const QString words = m_searchBox->text().simplified();
    m_results->clear();
    if (words.isEmpty()) {
        m_left->setCurrentWidget(m_contents);
        return;
    }
    const QStringList pages = search(words);
    for (const QString &page : pages) {
        auto *item = new QListWidgetItem(searched(page).title, m_results);
        item->setData(Qt::UserRole, page);
    }
    m_left->setCurrentIndex(pages.isEmpty() ? 2 : 1);
}
