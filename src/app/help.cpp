// SPDX-License-Identifier: GPL-3.0-or-later
#include "help.h"

#include "app/helpwindow.h"
#include "platform/data/appfolder.h"
#include "platform/widgets/messages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>

namespace {

struct TopicPage {
    const char *topic;
    const char *page;
};

// Sections in the order of the section bar, then the dialogs by their object names.
const TopicPage kSectionPages[] = {
    {"reference", "reference.html"},   {"profile", "profile.html"},
    {"parole", "parole.html"},         {"limitation", "limitation.html"},
    {"recidivism", "recidivism.html"}, {"recordexpiry", "recordexpiry.html"},
    {"case", "case.html"},
};
const TopicPage kDialogPages[] = {
    {"addrecstat_frm", "articleeditor.html"}, {"addpunkt_frm", "pointeditor.html"},
    {"addsankc_frm", "sanctioneditor.html"},  {"Form4", "conviction.html"},
    {"twodates_frm", "evasion.html"},         {"Option_frm", "options.html"},
    {"stdate", "partialdate.html"},
};

QPointer<HelpWindow> &instance()
{
    static QPointer<HelpWindow> window;
    return window;
}

bool isDialogTopic(const QString &name)
{
    return std::any_of(std::begin(kDialogPages), std::end(kDialogPages),
                       [&name](const TopicPage &t) { return name == QLatin1String(t.topic); });
}

const char *const kTopicProperty = "helpTopic";

// F1 reaches here only where no "Справка" command of the window took it: the main
// window, the dialogs without a menu, and the partial-date panel, which drops down from
// its box.
class F1Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1 || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (qobject_cast<HelpWindow *>(widget->window()))
            return false;
        // The nearest widget that names its page: a dialog by its object name, or a
        // widget that says it in its "helpTopic" property (the main window names its
        // section's page, the partial-date panel its own wherever it has dropped down).
        QString topic;
        for (QWidget *w = widget; w && topic.isEmpty(); w = w->parentWidget())
            topic = isDialogTopic(w->objectName()) ? w->objectName()
                                                   : w->property(kTopicProperty).toString();
        Help::show(widget->window(), topic);
        return true;
    }
};

} // namespace

namespace Help {

QString pageForTopic(const QString &topic)
{
    for (const TopicPage &t : kSectionPages)
        if (topic == QLatin1String(t.topic))
            return QString::fromLatin1(t.page);
    for (const TopicPage &t : kDialogPages)
        if (topic == QLatin1String(t.topic))
            return QString::fromLatin1(t.page);
    return QStringLiteral("index.html");
}

QString sectionTopic(int index)
{
    if (index < 0 || index >= int(std::size(kSectionPages)))
        return QString();
    return QString::fromLatin1(kSectionPages[index].topic);
}

QStringList topics()
{
    QStringList all;
    for (const TopicPage &t : kSectionPages)
        all.append(QString::fromLatin1(t.topic));
    for (const TopicPage &t : kDialogPages)
        all.append(QString::fromLatin1(t.topic));
    return all;
}

void show(QWidget *parent, const QString &topic)
{
    const QString folder = HelpFolder();
    if (!QFileInfo(folder + QStringLiteral("index.html")).isFile()) {
        Messages::showError(QStringLiteral("Справка не найдена: нет папки \"%1\" или в ней нет "
                                           "страницы index.html")
                                .arg(QDir::toNativeSeparators(folder)),
                            parent);
        return;
    }
    QPointer<HelpWindow> &window = instance();
    if (window && window->folder() != QDir(folder).absolutePath() + QLatin1Char('/'))
        delete window;
    if (!window)
        window = new HelpWindow(folder);

    QString page = pageForTopic(topic);
    if (!QFileInfo(folder + page).isFile())
        page = QStringLiteral("index.html");
    window->open(page);

    // While a dialog holds the program modally, a window beside it could not be used:
    // the help then stands above the dialog until it is closed.
    QWidget *modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted =
        modal && modal != window ? Qt::ApplicationModal : Qt::NonModal;
    if (window->windowModality() != wanted) {
        window->hide();
        window->setWindowModality(wanted);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

HelpWindow *window()
{
    return instance();
}

void closeWindow()
{
    delete instance();
}

void installF1()
{
    static QPointer<F1Filter> filter;
    if (!filter) {
        filter = new F1Filter(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace Help
