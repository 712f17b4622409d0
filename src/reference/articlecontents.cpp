// SPDX-License-Identifier: GPL-3.0-or-later
#include "articlecontents.h"

#include "platform/data/apperror.h"
#include "platform/data/dataset.h"
#include "platform/data/sqliteconnection.h"

namespace {

QList<ArticleSanction> readSanctions(const SqliteConnection &db, const QString &owner)
{
    const QueryResult rows =
        db.query(QStringLiteral("select t.sankc_name, s.uslovie, s.nakazanie from sankciya s"
                                " left join sankc_type t on t.id = s.type_sankc"
                                " where s.ref_punkt = ?1 order by s.rowid"),
                 {owner});
    QList<ArticleSanction> sanctions;
    for (const QList<QVariant> &row : rows.rows)
        sanctions.append({row.at(0).toString(), row.at(1).toString(), row.at(2).toString()});
    return sanctions;
}

} // namespace

ArticleContents readArticle(const SqliteConnection &db, const QString &guid)
{
    const QueryResult main =
        db.query(QStringLiteral(
                     "select NumberSt, NameSt, DateSt, TextSt, Tyajest from main where GUID = ?1"),
                 {guid});
    if (main.rows.isEmpty())
        throw AppError(QStringLiteral("Статья не найдена в базе данных"));
    const QList<QVariant> &row = main.rows.first();
    ArticleContents article;
    article.number = row.at(0).toString();
    article.title = row.at(1).toString();
    article.date = Dataset::fromStorage(row.at(2), main.declaredTypes.value(2)).toDate();
    article.text = row.at(3).toString();
    article.category = row.at(4).toString();

    const QueryResult parts =
        db.query(QStringLiteral("select GUID, NameSetProof, Notes, Tyajest from Punkt"
                                " where ref_main = ?1 order by rowid"),
                 {guid});
    for (const QList<QVariant> &p : parts.rows)
        article.parts.append({p.at(1).toString(), p.at(2).toString(), p.at(3).toString(),
                              readSanctions(db, p.at(0).toString())});
    if (article.parts.isEmpty())
        article.sanctions = readSanctions(db, guid);
    return article;
}
