// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

// The Code as it stands in data/: articles, their parts and the sanctions.
struct SanctionText {
    QString kind; // a name from sankc_type.txt
    QString condition;
    QString punishment;
};

struct PartText {
    QString number;
    QString text;
    QList<SanctionText> sanctions;
};

struct ArticleText {
    QString number;
    QString title;
    QDate date;
    QString text;
    QString withoutSanctions;      // why an article punishes nothing (ст. 331 defines a term)
    QList<SanctionText> sanctions; // own sanctions of an article without parts
    QList<PartText> parts;
};

// All throw AppError naming the file and line of the first fault. The forms with bytes
// read a file's contents already in memory; `path` only names it in the errors.
QMap<int, QString> readSanctionKinds(const QString &path);
QMap<int, QString> readSanctionKinds(const QByteArray &bytes, const QString &path);
ArticleText readArticle(const QString &path);
ArticleText readArticle(const QByteArray &bytes, const QString &path);
