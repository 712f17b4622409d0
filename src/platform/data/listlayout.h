// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>

// How the user arranged one list's columns: their order, widths, which are hidden and
// which one sorts the rows. Columns are addressed by their place in the model and carry
// their caption, so that a file written for an older set of columns leaves a changed
// column at its built-in place instead of giving it a stranger's width.
struct ColumnLayout {
    QString caption;
    int position = -1; // where the column is shown, counted from the left
    int width = 0;     // 0 when not known (a hidden column has no width on screen)
    bool hidden = false;

    bool operator==(const ColumnLayout &other) const = default;
};

struct ListLayout {
    QList<ColumnLayout> columns; // in the model's order
    int sortColumn = -1;         // -1: the rows in the order they come
    bool descending = false;

    bool operator==(const ListLayout &other) const = default;
};

// A small INI file per list, readable and mendable by hand:
//
//   [list]                   [column0]
//   columns=3                caption=№
//   sort_column=0            position=0
//   sort_order=ascending     width=46
//                            hidden=0
namespace ListLayoutFile {

// Nothing when the file does not exist. Only the first `columnCount` columns are read,
// so a damaged count cannot make the reader work for nothing; a value that does not
// convert reads as "not stored" and leaves that part of the built-in layout alone.
std::optional<ListLayout> read(const QString &fileName, int columnCount);
// Replaces the file's whole content. Throws AppError "Cannot create file ...".
void write(const QString &fileName, const ListLayout &layout);

} // namespace ListLayoutFile
