// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>

class SqliteConnection;

// One sanction as the Code's lists show it: the kind of punishment by name.
struct ArticleSanction {
    QString kind;
    QString condition;
    QString punishment;
};

// A part of an article with its category and sanctions.
struct ArticlePart {
    QString number;
    QString text;
    QString category;
    QList<ArticleSanction> sanctions;
};

// Everything the Code database holds of one article, parts and sanctions in the order
// they were entered, which is the Code's own order.
struct ArticleContents {
    QString number;
    QString title;
    QDate date; // null when the article has none
    QString text;
    QString category; // of an article without parts
    QList<ArticlePart> parts;
    QList<ArticleSanction> sanctions; // of an article without parts
};

// Reads the article with the key `guid`; throws AppError when the database refuses or
// holds no such article.
ArticleContents readArticle(const SqliteConnection &db, const QString &guid);
