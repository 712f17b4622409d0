// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/articlepointpicker.h"

#include "db/dm.h"
#include "platform/data/apperror.h"
#include "platform/data/dataset.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>

namespace {

const QString kKey = QStringLiteral("GUID");
const QString kSeverity = QStringLiteral("Tyajest");

// The rows a drop-down offers. Articles are offered only with a number and a title: the
// statement already leaves out missing ones, this also leaves out blank ones, which would
// show as empty rows. Texts sit in the middle of the line, as in any drop-down.
class PickerRows : public QSortFilterProxyModel {
public:
    PickerRows(bool articles, QObject *parent)
        : QSortFilterProxyModel(parent)
        , m_articles(articles)
    {
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QSortFilterProxyModel::data(index, role);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        if (!m_articles)
            return true;
        const QAbstractItemModel *m = sourceModel();
        return !m->index(row, 0, parent).data().toString().trimmed().isEmpty() &&
               !m->index(row, 1, parent).data().toString().trimmed().isEmpty();
    }

private:
    bool m_articles;
};

void setUpList(QComboBox *box, bool growingRows)
{
    auto *view = new QListView(box);
    view->setWordWrap(growingRows);
    view->setUniformItemSizes(!growingRows);
    view->setTextElideMode(growingRows ? Qt::ElideNone : Qt::ElideRight);
    box->setView(view);
    box->setMinimumContentsLength(12);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

} // namespace

ArticlePointPicker::ArticlePointPicker(TDM *dm, Dataset *articles, Dataset *points,
                                       const Options &options, QWidget *owner)
    : QObject(owner)
    , m_dm(dm)
    , m_articles(articles)
    , m_points(points)
    , m_inDialog(options.inDialog)
{
    if (!dm || !articles || !points)
        throw AppError(QStringLiteral("Нет соединения с базой данных кодекса"));

    const auto column = [](const char *field) {
        DatasetColumn c;
        c.field = QString::fromLatin1(field);
        return c;
    };
    m_articleModel = new DatasetModel(articles, {column("NumberSt"), column("NameSt")}, this);
    m_offered = new PickerRows(true, this);
    m_offered->setSourceModel(m_articleModel);
    m_pointModel = new DatasetModel(points, {column("NameSetProof")}, this);

    m_articleBox = new QComboBox(owner);
    m_articleBox->setObjectName(options.articleName);
    setUpList(m_articleBox, options.growingRows);
    m_articleBox->setModel(m_offered);

    m_pointBox = new QComboBox(owner);
    m_pointBox->setObjectName(options.pointName);
    setUpList(m_pointBox, options.growingRows);
    auto *pointRows = new PickerRows(false, this);
    pointRows->setSourceModel(m_pointModel);
    m_pointBox->setModel(pointRows);

    m_articleLabel = new QLabel(QStringLiteral("Статья"), owner);
    m_articleLabel->setObjectName(options.articleName + QStringLiteral("Label"));
    m_pointLabel = new QLabel(QStringLiteral("Пункт"), owner);
    m_pointLabel->setObjectName(options.pointLabelName.isEmpty()
                                    ? options.pointName + QStringLiteral("Label")
                                    : options.pointLabelName);
    m_severityLabel = new QLabel(m_inDialog ? QStringLiteral("Тяжесть преступления :")
                                            : QStringLiteral("Тяжесть преступления"),
                                 owner);
    m_severityLabel->setObjectName(options.displayName + QStringLiteral("Label"));
    if (m_inDialog) {
        m_display = new QLabel(owner);
    } else {
        auto *edit = new QLineEdit(owner);
        edit->setReadOnly(true);
        // Room for the longest category.
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QStringLiteral("небольшая тяжесть")) + 24);
        m_display = edit;
    }
    m_display->setObjectName(options.displayName);
    m_articleLabel->setBuddy(m_articleBox);
    m_pointLabel->setBuddy(m_pointBox);

    connect(m_articleBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_syncing)
            guarded([this, index] { articleChosen(index); });
    });
    connect(m_pointBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_syncing)
            guarded([this, index] { pointChosen(index); });
    });
    for (Dataset *d : {articles, points}) {
        connect(d, &Dataset::scrolled, this, &ArticlePointPicker::showSeverity);
        connect(d, &Dataset::rowChanged, this, &ArticlePointPicker::showSeverity);
        connect(d, &Dataset::reloaded, this, &ArticlePointPicker::showSeverity);
    }
    connect(dm, &TDM::codeChanged, this, &ArticlePointPicker::reload);

    // Nothing is chosen at start: both pickers and the display are empty.
    setBoxIndex(m_articleBox, -1);
    setBoxIndex(m_pointBox, -1);
    m_pointBox->setEnabled(m_inDialog);
    m_pointLabel->setEnabled(m_inDialog);
    showSeverity();
}

void ArticlePointPicker::addRows(QFormLayout *form) const
{
    form->addRow(m_articleLabel, m_articleBox);
    form->addRow(m_pointLabel, m_pointBox);
    form->addRow(m_severityLabel, m_display);
}

QString ArticlePointPicker::severityText() const
{
    if (const auto *edit = qobject_cast<QLineEdit *>(m_display))
        return edit->text();
    return static_cast<QLabel *>(m_display)->text();
}

QString ArticlePointPicker::articleText() const
{
    return m_articleBox->currentText();
}

QString ArticlePointPicker::pointText() const
{
    return m_pointBox->currentText();
}

std::optional<ArticlePointPicker::ChosenCrime> ArticlePointPicker::chosenCrime() const
{
    if (!m_chosen || !m_dm)
        return std::nullopt;
    const Dataset *owner = m_boundToPoints ? m_points.data() : m_articles.data();
    if (!owner || owner->recNo() < 0)
        return std::nullopt;
    ChosenCrime crime;
    crime.sanctions = readSanctions(m_dm->sanctionsOf(owner->value(kKey).toString()));
    crime.text = owner->value(m_boundToPoints ? QStringLiteral("Notes")
                                              : QStringLiteral("TextSt"))
                     .toString();
    return crime;
}

void ArticlePointPicker::setArticleByText(const QString &number)
{
    const int index = m_articleBox->findText(number, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 || number.isEmpty()) {
        clearChoice();
        return;
    }
    setBoxIndex(m_articleBox, index);
    articleChosen(index);
}

void ArticlePointPicker::setPointByText(const QString &number)
{
    const int index = m_pointBox->findText(number, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    setBoxIndex(m_pointBox, index);
    pointChosen(index);
}

void ArticlePointPicker::articleChosen(int boxIndex)
{
    if (boxIndex < 0) {
        clearChoice();
        return;
    }
    const int row = m_offered->mapToSource(m_offered->index(boxIndex, 0)).row();
    m_syncing = true;
    try {
        // The points follow the article as it becomes current; the same article chosen
        // again starts from its first point as well.
        m_articles->moveTo(row);
        m_points->first();
    } catch (...) {
        m_syncing = false;
        throw;
    }
    m_syncing = false;
    m_chosen = true;
    applyArticleRule();
}

void ArticlePointPicker::applyArticleRule()
{
    const int n = m_points->recordCount();
    m_pointBox->setEnabled(n > 0);
    m_pointLabel->setEnabled(n > 0);
    m_boundToPoints = n > 0;
    // The point list stands on the article's first point: the picker shows that point,
    // so picker and display agree.
    setBoxIndex(m_pointBox, n > 0 ? m_points->recNo() : -1);
    showSeverity();
    Q_EMIT articleChanged();
}

void ArticlePointPicker::pointChosen(int boxIndex)
{
    if (boxIndex < 0)
        return;
    m_syncing = true;
    try {
        m_points->moveTo(boxIndex);
    } catch (...) {
        m_syncing = false;
        throw;
    }
    m_syncing = false;
    showSeverity();
    Q_EMIT pointChanged();
}

void ArticlePointPicker::clearChoice()
{
    m_chosen = false;
    m_boundToPoints = true;
    setBoxIndex(m_articleBox, -1);
    setBoxIndex(m_pointBox, -1);
    m_pointBox->setEnabled(m_inDialog);
    m_pointLabel->setEnabled(m_inDialog);
    showSeverity();
    Q_EMIT articleChanged();
}

void ArticlePointPicker::reload()
{
    if (!m_articles || !m_points)
        return;
    const QVariant articleKey = m_chosen ? m_articles->value(kKey) : QVariant();
    const QVariant pointKey = m_chosen && m_boundToPoints ? m_points->value(kKey) : QVariant();
    const QString before = severityText();

    bool lost = false;
    m_syncing = true;
    guarded([&] {
        m_articles->close();
        m_articles->open();
        if (m_chosen) {
            lost = !m_articles->locate(kKey, articleKey) || boxIndexOfCurrentArticle() < 0;
            if (!lost && !pointKey.isNull())
                m_points->locate(kKey, pointKey); // a deleted point leaves the first one
        }
    });
    m_syncing = false;

    if (m_chosen && !lost) {
        const int n = m_points->recordCount();
        setBoxIndex(m_articleBox, boxIndexOfCurrentArticle());
        m_pointBox->setEnabled(n > 0);
        m_pointLabel->setEnabled(n > 0);
        m_boundToPoints = n > 0;
        setBoxIndex(m_pointBox, n > 0 ? m_points->recNo() : -1);
        showSeverity();
        if (severityText() != before)
            Q_EMIT severityRefreshed();
    } else if (m_chosen) {
        // The chosen article was deleted, or lost its number or title.
        clearChoice();
    } else {
        setBoxIndex(m_articleBox, -1);
        setBoxIndex(m_pointBox, -1);
        showSeverity();
    }
}

void ArticlePointPicker::showSeverity()
{
    QString text;
    if (m_chosen) {
        const Dataset *bound = m_boundToPoints ? m_points.data() : m_articles.data();
        if (bound)
            text = bound->value(kSeverity).toString();
    }
    if (auto *edit = qobject_cast<QLineEdit *>(m_display)) {
        edit->setText(text);
        // A display narrower than its text shows the text's beginning, not its end.
        edit->setCursorPosition(0);
    } else
        static_cast<QLabel *>(m_display)->setText(text);
}

int ArticlePointPicker::boxIndexOfCurrentArticle() const
{
    const QModelIndex source = m_articleModel->index(m_articles->recNo(), 0);
    return source.isValid() ? m_offered->mapFromSource(source).row() : -1;
}

void ArticlePointPicker::setBoxIndex(QComboBox *box, int index)
{
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    box->setCurrentIndex(index);
    m_syncing = wasSyncing;
}
