// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasetgrid.h"

#include "columnsmenu.h"
#include "datasetmodel.h"
#include "messages.h"
#include "platform/data/dataset.h"
#include "platform/data/naturalorder.h"
#include "rowlistview.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDate>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <memory>

namespace {

class GridSortModel : public QSortFilterProxyModel {
public:
    explicit GridSortModel(DatasetModel *source, QObject *parent)
        : QSortFilterProxyModel(parent)
        , m_source(source)
    {
        setSourceModel(source);
        setSortRole(DatasetModel::SortRole);
        setDynamicSortFilter(true);
    }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const QVariant a = left.data(DatasetModel::SortRole);
        const QVariant b = right.data(DatasetModel::SortRole);
        if (a.isNull() || b.isNull()) // empty values first
            return a.isNull() && !b.isNull();
        if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate)
            return a.toDate() < b.toDate();
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong)
            return a.toLongLong() < b.toLongLong();
        if (m_source->column(left.column()).natural)
            return naturalCompare(a.toString(), b.toString()) < 0;
        return a.toString().localeAwareCompare(b.toString()) < 0;
    }

private:
    DatasetModel *m_source;
};

// Measures a wrapped cell at the width of its column, so that a long title grows its
// row instead of being cut. Laying out a wrapped text is the dearest part of showing a
// list, and a search shows the same titles again and again: each height, and each
// laid-out text that is painted, is kept per column for its text until the column's
// width or the font changes.
class WrappingDelegate : public QStyledItemDelegate {
public:
    WrappingDelegate(QHeaderView *header, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_header(header)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // While the window is still being built the columns change their widths many
        // times over; a row is measured once the list is shown, at the width it shows.
        if (!m_header->parentWidget()->isVisible())
            return QSize(m_header->sectionSize(index.column()), option.fontMetrics.height());
        const int width = m_header->sectionSize(index.column());
        Measured &known = m_measured[index.column()];
        if (known.width != width || known.font != option.font || known.sizes.size() > kMostKept) {
            known.sizes.clear();
            known.width = width;
            known.font = option.font;
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        const auto it = known.sizes.constFind(text);
        if (it != known.sizes.constEnd())
            return *it;

        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.features |= QStyleOptionViewItem::WrapText;
        opt.rect = QRect(0, 0, width, 1);
        const QWidget *view = opt.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), view);
        known.sizes.insert(text, size);
        return size;
    }

    // The style draws the cell without its text, then the text is drawn as the style
    // would lay it out (wrapped at words, in the cell's alignment, clipped to the cell),
    // from a layout kept for the next time the same text is shown at the same width.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (!opt.features.testFlag(QStyleOptionViewItem::WrapText) ||
            opt.textElideMode != Qt::ElideNone || opt.text.isEmpty() ||
            opt.state.testFlag(QStyle::State_Editing)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget *view = opt.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QString text = opt.text;
        // Without its text the style does not measure it: the text's place in a cell
        // is all of the cell that a check box or an icon leaves.
        opt.text.clear();
        opt.features &= ~QStyleOptionViewItem::HasDisplay;
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, view)
                                   .adjusted(margin, 0, -margin, 0);
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);

        const QTextLayout &layout = laidOut(index.column(), text, textRect.width(), opt);
        QPalette::ColorGroup group =
            opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !opt.state.testFlag(QStyle::State_Active))
            group = QPalette::Inactive;
        const qreal height = layout.boundingRect().height();
        qreal top = textRect.top();
        if (opt.displayAlignment & Qt::AlignBottom)
            top = textRect.bottom() + 1 - height;
        else if (opt.displayAlignment & Qt::AlignVCenter)
            top = textRect.top() + (textRect.height() - height) / 2;

        painter->save();
        painter->setClipRect(opt.rect, Qt::IntersectClip);
        painter->setPen(opt.palette.color(group, opt.state.testFlag(QStyle::State_Selected)
                                                     ? QPalette::HighlightedText
                                                     : QPalette::Text));
        layout.draw(painter, QPointF(textRect.left(), top));
        painter->restore();
    }

private:
    const QTextLayout &laidOut(int column, const QString &text, int width,
                               const QStyleOptionViewItem &opt) const
    {
        Painted &kept = m_painted[column];
        if (kept.width != width || kept.font != opt.font || kept.layouts.size() > kMostPainted) {
            kept.layouts.clear();
            kept.width = width;
            kept.font = opt.font;
        }
        std::shared_ptr<QTextLayout> &layout = kept.layouts[text];
        if (!layout) {
            layout = std::make_shared<QTextLayout>(text, opt.font);
            // Keeps the shaped glyphs, which drawing would otherwise shape again.
            layout->setCacheEnabled(true);
            QTextOption textOption;
            textOption.setWrapMode(QTextOption::WordWrap);
            textOption.setTextDirection(opt.direction);
            textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
            layout->setTextOption(textOption);
            layout->beginLayout();
            qreal y = 0;
            for (QTextLine line = layout->createLine(); line.isValid();
                 line = layout->createLine()) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, y));
                y += line.height();
            }
            layout->endLayout();
        }
        return *layout;
    }

    static constexpr qsizetype kMostKept = 100000;
    // A layout weighs far more than a size; the rows a list shows are a few dozen.
    static constexpr qsizetype kMostPainted = 500;
    struct Measured {
        int width = -1;
        QFont font;
        QHash<QString, QSize> sizes;
    };
    struct Painted {
        int width = -1;
        QFont font;
        QHash<QString, std::shared_ptr<QTextLayout>> layouts;
    };
    QHeaderView *m_header;
    mutable QHash<int, Measured> m_measured;
    mutable QHash<int, Painted> m_painted;
};

} // namespace

DatasetGrid::DatasetGrid(DatasetModel *model, bool multiLineRows, QWidget *parent)
    : QTreeView(parent)
    , m_model(model)
    , m_proxy(new GridSortModel(model, this))
    , m_menu(new QMenu(this))
{
    setModel(m_proxy);
    setUpRowView(this);
    setUniformRowHeights(!multiLineRows);
    setWordWrap(multiLineRows);
    setTextElideMode(multiLineRows ? Qt::ElideNone : Qt::ElideRight);
    setAlternatingRowColors(true);

    QHeaderView *h = header();
    h->setStretchLastSection(false);
    h->setSectionsMovable(true);
    h->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int c = 0; c < model->columnCount(); ++c) {
        const int width = model->column(c).width;
        h->setSectionResizeMode(c, width > 0 ? QHeaderView::Interactive : QHeaderView::Stretch);
        if (width > 0)
            h->resizeSection(c, width);
    }
    // Rows come in the order the database gives until the user asks for a sort.
    h->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    connect(h, &QHeaderView::customContextMenuRequested, this, &DatasetGrid::headerMenu);
    // Wrapped rows are measured at the width their column had then; a new width needs
    // new heights.
    if (multiLineRows) {
        setItemDelegate(new WrappingDelegate(h, this));
        connect(h, &QHeaderView::sectionResized, this, [this] { scheduleDelayedItemsLayout(); });
    }

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { recordFromSelection(current); });
    Dataset *d = model->dataset();
    connect(d, &Dataset::scrolled, this, &DatasetGrid::showCurrentRecord);
    connect(d, &Dataset::reloaded, this, &DatasetGrid::showCurrentRecord);
    connect(d, &Dataset::rowAdded, this, &DatasetGrid::showCurrentRecord);
    showCurrentRecord();
}

void DatasetGrid::setCommands(QAction *add, QAction *edit, QAction *remove)
{
    m_menu->clear();
    m_edit = edit;
    const QList<std::pair<QString, QAction *>> items = {
        {QStringLiteral("Добавить"), add},
        {QStringLiteral("Редактировать"), edit},
        {QStringLiteral("Удалить"), remove},
    };
    for (const auto &[caption, target] : items) {
        QAction *a = m_menu->addAction(caption);
        QPointer<QAction> t = target;
        connect(a, &QAction::triggered, this, [t] {
            if (t)
                t->trigger();
        });
    }
}

void DatasetGrid::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex at = indexAt(viewport()->mapFrom(this, event->pos()));
    if (at.isValid())
        setCurrentIndex(at);
    if (!m_menu->isEmpty())
        m_menu->exec(event->globalPos());
}

void DatasetGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (m_editOnDoubleClick && indexAt(event->position().toPoint()).isValid() && m_edit)
        m_edit->trigger();
}

void DatasetGrid::setEmptyText(const QString &text)
{
    if (text == m_emptyText)
        return;
    m_emptyText = text;
    viewport()->update();
}

void DatasetGrid::showEvent(QShowEvent *event)
{
    QTreeView::showEvent(event);
    // Rows were only estimated while hidden (see the delegate); measure them now.
    if (wordWrap())
        scheduleDelayedItemsLayout();
}

void DatasetGrid::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    if (m_emptyText.isEmpty() || m_proxy->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_emptyText);
}

void DatasetGrid::showCurrentRecord()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const int row = m_model->dataset()->recNo();
    const QModelIndex at = m_proxy->mapFromSource(m_model->index(row, 0));
    if (at.isValid()) {
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
        scrollTo(at);
    } else {
        selectionModel()->clear();
    }
    m_syncing = false;
}

void DatasetGrid::recordFromSelection(const QModelIndex &current)
{
    if (m_syncing || !current.isValid())
        return;
    m_syncing = true;
    const int row = m_proxy->mapToSource(current).row();
    guarded([&] { m_model->dataset()->moveTo(row); });
    m_syncing = false;
}

void DatasetGrid::headerMenu(const QPoint &pos)
{
    showColumnsMenu(header(), pos);
}

QList<int> DatasetGrid::rowsInViewOrder() const
{
    QList<int> rows;
    for (int i = 0; i < m_proxy->rowCount(); ++i)
        rows.append(m_proxy->mapToSource(m_proxy->index(i, 0)).row());
    return rows;
}
