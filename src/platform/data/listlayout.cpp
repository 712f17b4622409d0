// SPDX-License-Identifier: GPL-3.0-or-later
#include "listlayout.h"

#include "apperror.h"
#include "inifile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kList = QStringLiteral("list");

// Sections are numbered from zero in the model's order, so "column0" holds the first model column;
// read() and write() both rely on this numbering.
QString columnSection(int column)
{
    return QStringLiteral("column%1").arg(column);
}

// Falls back when the key is missing or its text is not a whole number: "46px" or an empty value
// gives `fallback`, not 0.
int readInt(const IniFile &ini, const QString &section, const QString &key, int fallback)
{
    bool ok = false;
    const int value = ini.readString(section, key).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

namespace ListLayoutFile {

std::optional<ListLayout> read(const QString &fileName, int columnCount)
{
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    const IniFile ini(fileName);
    ListLayout layout;
    // With a stored count of 9 and `columnCount` 5, only five sections are read. A negative or
    // unreadable count reads none, so the layout may hold fewer columns than the model.
    const int stored = qBound(0, readInt(ini, kList, QStringLiteral("columns"), 0), columnCount);
    for (int c = 0; c < stored; ++c) {
        const QString section = columnSection(c);
        ColumnLayout column;
        column.caption = ini.readString(section, QStringLiteral("caption"));
        // The defaults -1 and 0 match ColumnLayout's own "not known" values, so a missing key
        // reads the same as one never written.
        column.position = readInt(ini, section, QStringLiteral("position"), -1);
        column.width = readInt(ini, section, QStringLiteral("width"), 0);
        column.hidden = readInt(ini, section, QStringLiteral("hidden"), 0) != 0;
        layout.columns.append(column);
    }
    layout.sortColumn = readInt(ini, kList, QStringLiteral("sort_column"), -1);
    // The column is checked against the columns actually read: sort_column=4 with three stored
    // columns becomes -1, meaning unsorted.
    if (layout.sortColumn < 0 || layout.sortColumn >= stored)
        layout.sortColumn = -1;
    // Any other value, including a missing key, reads as ascending.
    layout.descending = ini.readString(kList, QStringLiteral("sort_order"))
                            .compare(QStringLiteral("descending"), Qt::CaseInsensitive) == 0;
    return layout;
}

void write(const QString &fileName, const ListLayout &layout)
{
    // Because writing starts from an empty file, the section of a column beyond the new count is
    // not carried over from the old file.
    IniFile ini = IniFile::empty(fileName);
    ini.writeString(kList, QStringLiteral("columns"), QString::number(layout.columns.size()));
    ini.writeString(kList, QStringLiteral("sort_column"), QString::number(layout.sortColumn));
    ini.writeString(kList, QStringLiteral("sort_order"),
                    layout.descending ? QStringLiteral("descending") : QStringLiteral("ascending"));
    for (int c = 0; c < layout.columns.size(); ++c) {
        const ColumnLayout &column = layout.columns.at(c);
        const QString section = columnSection(c);
        ini.writeString(section, QStringLiteral("caption"), column.caption);
        ini.writeString(section, QStringLiteral("position"), QString::number(column.position));
        ini.writeString(section, QStringLiteral("width"), QString::number(column.width));
        ini.writeString(section, QStringLiteral("hidden"),
                        column.hidden ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // trySave() fills `reason`, and the message shows the path with the platform's separators.
    QString reason;
    if (!ini.trySave(&reason))
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(fileName), reason));
}

} // namespace ListLayoutFile
