// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/characteristicslist.h"

#include <QComboBox>
#include <QLineEdit>

CharacteristicsList::CharacteristicsList(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void CharacteristicsList::setRows(const QList<CharacteristicRow> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int CharacteristicsList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CharacteristicsList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CharacteristicsList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const CharacteristicRow &row = m_rows.at(index.row());
    return index.column() == Title ? row.title : row.value;
}

bool CharacteristicsList::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        index.column() != Value || role != Qt::EditRole)
        return false;
    QString &answer = m_rows[index.row()].value;
    const QString text = value.toString();
    if (answer == text)
        return true;
    answer = text;
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant CharacteristicsList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Title:
        return QStringLiteral("Наименование характеристики");
    case Value:
        return QStringLiteral("Как харектиризуется");
    }
    return {};
}

Qt::ItemFlags CharacteristicsList::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == Value)
        flags |= Qt::ItemIsEditable;
    return flags;
}

CharacteristicAnswerDelegate::CharacteristicAnswerDelegate(QComboBox *variants, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_variants(variants)
{
}

QWidget *CharacteristicAnswerDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                    const QModelIndex &) const
{
    auto *editor = new QComboBox(parent);
    editor->setObjectName(QStringLiteral("answerEditor"));
    editor->setEditable(true);
    // A typed answer is the person's own: it must not grow the catalogue's list nor be
    // completed into a variant behind the user's back.
    editor->setInsertPolicy(QComboBox::NoInsert);
    editor->setCompleter(nullptr);
    for (int i = 0; i < m_variants->count(); ++i)
        editor->addItem(m_variants->itemText(i));
    return editor;
}

void CharacteristicAnswerDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    const int position = box->findText(text, Qt::MatchExactly);
    box->setCurrentIndex(position);
    box->setEditText(text);
}

void CharacteristicAnswerDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                                const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
}
