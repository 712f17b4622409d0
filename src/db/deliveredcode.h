// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>

class SqliteConnection;

// How a Code database tells what the program delivered in it from what its user made of
// it. Every delivered row has a key made from its place in the Code, the same in every
// build and version; the database names the version that delivered it and a digest of
// the delivered Code; and every article has a fingerprint of what the user can see and
// edit of it. A database made before the program kept any of this (version 2.0) has
// random keys and no stamp: there the article number is all that ties a row to the Code.
namespace DeliveredCode {

// Keys in the program's form (braces, upper case), named by the article number, the
// part number and the sanction's place among its owner's sanctions (from 1). `part` is
// empty for the own sanctions of an article without parts.
QString articleKey(const QString &article);
QString partKey(const QString &article, const QString &part);
QString sanctionKey(const QString &article, const QString &part, int position);

// The small table in which a delivered database keeps its stamp. An upgraded database
// gets the stamp of the Code it was brought up to.
QString stampSchemaSql();
struct Stamp {
    QString version; // of the program that delivered the Code: "2.1"
    QString digest;  // of the delivered Code, see digest() below
};
// The stamp of `schema` ("main", or the name of an attached database); none when the
// table or its rows are missing. Throws AppError with the engine's text.
std::optional<Stamp> readStamp(const SqliteConnection &db, const QString &schema);
void writeStamp(const SqliteConnection &db, const Stamp &stamp);

// One article as a database holds it. The fingerprint covers its number, title, date and
// text, its own sanctions, its parts in their order with their numbers and texts, and
// each part's sanctions in their order with their kinds, conditions and punishments:
// everything the editors change. Keys are left out, so that the same article built
// twice has one fingerprint; so are the category and the sanctions' summary of a part,
// which the program derives from the sanctions and the user never types. An empty
// field and a field with no value are one: the editors store an emptied field as none.
struct StoredArticle {
    qint64 rowid = 0;
    QString key;
    QString number;
    QString fingerprint;
};
// Every article of `schema` in the table's order. Throws AppError with the engine's text.
QList<StoredArticle> storedArticles(const SqliteConnection &db, const QString &schema);

// The digest of a whole Code: its articles' numbers and fingerprints, in any order.
QString digest(const QList<StoredArticle> &articles);

} // namespace DeliveredCode
