// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "codetext.h"

#include <QStringList>

class SqliteConnection;
struct DeliveredState;

// The Code of one data/ folder: the kinds of punishment and every article file.
struct CodeText {
    QMap<int, QString> kinds;
    QList<ArticleText> articles;
    QStringList files; // each article's file, for the errors
};
// Throws AppError naming the file and line of the first fault.
CodeText readCode(const QString &dataFolder);

// Writes `code` into the empty database `db`: the tables, the kinds of punishment, the
// articles in the Code's order with their parts and sanctions under their delivered
// keys (DeliveredCode), every category computed with the program's own rule, and the
// stamp naming `version` and the Code's digest. Throws AppError.
void buildCode(const SqliteConnection &db, const CodeText &code, const QString &version);

// The database file `target`, built beside it and renamed, so that a failed build never
// leaves half a file. Throws AppError.
void buildCodeFile(const QString &dataFolder, const QString &target, const QString &version);

// The articles of `dataFolder` as a database built from it holds them, named `origin`.
DeliveredState deliveredState(const QString &dataFolder, const QString &version,
                              const QString &origin);
