// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reference/articlecontents.h"

#include "platform/widgets/printdocument.h"

// The printed article: its number and title, the date of its wording, its text, then
// each part with its category and sanctions (or the article's own category and
// sanctions). Saved as "Статья 158".
PrintDocument articleDocument(const ArticleContents &article);

// The articles a search found, one after another, under a line saying what was
// searched for.
PrintDocument articlesDocument(const QList<ArticleContents> &articles, const QString &search);

// "Статья 158. Кража"; "Статья 158" without a title.
QString articleHeading(const ArticleContents &article);
