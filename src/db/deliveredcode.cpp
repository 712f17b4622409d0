// SPDX-License-Identifier: GPL-3.0-or-later
#include "deliveredcode.h"

#include "platform/data/sqliteconnection.h"

#include <QCryptographicHash>
#include <QHash>
#include <QUuid>
#include <QtEndian>

#include <algorithm>

namespace DeliveredCode {

namespace {

// The program's own namespace for name-based keys; never to change, or every delivered
// row would look like a row of somebody else.
const QUuid kKeyNamespace(QStringLiteral("{a6682b95-1ac7-4342-a310-b2acd8dce71c}"));

// Builds a version 5 UUID from the program's namespace and `name`, so the same name gives the same
// key in every build; for example, articleKey("5") hashes "article:5". The key is formatted like
// NewGUID's, in braces and upper case.
QString namedKey(const QString &name)
{
    return QUuid::createUuidV5(kKeyNamespace, name).toString(QUuid::WithBraces).toUpper();
}

// Fields go in with their length, so that no two different articles run together into
// the same bytes.
class Fingerprint {
public:
    // A one-byte tag with no length marks which kind of row follows ('a' article, 'p' part, 's'
    // sanction), so a part's fields cannot hash the same as a sanction's.
    void add(char tag) { m_hash.addData(QByteArrayView(&tag, 1)); }
    void add(const QVariant &value)
    {
        // A null and an empty value both become zero bytes, so an emptied field and a missing one
        // give the same fingerprint.
        const QByteArray bytes = value.isNull() ? QByteArray() : value.toString().toUtf8();
        // The length goes in as four big-endian bytes whatever the machine's byte order; for
        // example, "12" adds 00 00 00 02 and then "12".
        const quint32 size = qToBigEndian(quint32(bytes.size()));
        m_hash.addData(QByteArrayView(reinterpret_cast<const char *>(&size), sizeof size));
        m_hash.addData(bytes);
    }
    // The first 16 bytes of the SHA-256 digest, as 32 lower-case hex characters.
    QString result() const { return QString::fromLatin1(m_hash.result().left(16).toHex()); }

private:
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

using Rows = QList<QList<QVariant>>;

// Rows of a detail table by the key of their owner, each owner's rows in table order.
QHash<QString, Rows> byOwner(const QueryResult &result)
{
    // Each row keeps its owner key in column 0; rows with a null owner are dropped.
    QHash<QString, Rows> owned;
    for (const QList<QVariant> &row : result.rows)
        if (!row.value(0).isNull())
            owned[row.value(0).toString()].append(row);
    return owned;
}

// A null owner adds nothing. Column 0 is the owner key and is skipped, so only the kind, condition
// and punishment of each sanction are hashed.
void addSanctions(Fingerprint &print, const QHash<QString, Rows> &sanctions, const QVariant &owner)
{
    if (owner.isNull())
        return;
    for (const QList<QVariant> &s : sanctions.value(owner.toString())) {
        print.add('s');
        for (int column = 1; column < s.size(); ++column)
            print.add(s[column]);
    }
}

} // namespace

QString articleKey(const QString &article)
{
    return namedKey(QStringLiteral("article:") + article);
}

QString partKey(const QString &article, const QString &part)
{
    return namedKey(QStringLiteral("article:%1/part:%2").arg(article, part));
}

QString sanctionKey(const QString &article, const QString &part, int position)
{
    // An empty `part` selects the article-level form; for example, article "5", part "" and
    // position 2 name "article:5/sanction:2".
    return namedKey(
        part.isEmpty()
            ? QStringLiteral("article:%1/sanction:%2").arg(article).arg(position)
            : QStringLiteral("article:%1/part:%2/sanction:%3").arg(article, part).arg(position));
}

QString stampSchemaSql()
{
    // IF NOT EXISTS lets writeStamp run this on a database that already has the table.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS CodeVersion (Name TEXT PRIMARY KEY, "
                          "Value TEXT);\n");
}

std::optional<Stamp> readStamp(const SqliteConnection &db, const QString &schema)
{
    // Looks in the schema's sqlite_master first, so a database without the table yields no stamp
    // instead of a failing select.
    const QueryResult table =
        db.query(QStringLiteral("select 1 from %1.sqlite_master where type = 'table' and "
                                "name = 'CodeVersion'")
                     .arg(schema));
    if (table.rows.isEmpty())
        return std::nullopt;
    Stamp stamp;
    const QueryResult rows =
        db.query(QStringLiteral("select Name, Value from %1.CodeVersion").arg(schema));
    for (const QList<QVariant> &row : rows.rows) {
        if (row.value(0).toString() == QStringLiteral("version"))
            stamp.version = row.value(1).toString();
        else if (row.value(0).toString() == QStringLiteral("digest"))
            stamp.digest = row.value(1).toString();
    }
    // A stamp with only one of the two values counts as no stamp.
    if (stamp.version.isEmpty() || stamp.digest.isEmpty())
        return std::nullopt;
    return stamp;
}

void writeStamp(const SqliteConnection &db, const Stamp &stamp)
{
    db.execScript(stampSchemaSql());
    // Name is the primary key, so rewriting a stamp replaces the old version and digest in place.
    const QString write =
        QStringLiteral("insert or replace into CodeVersion (Name, Value) values (?, ?)");
    db.exec(write, {QStringLiteral("version"), stamp.version});
    db.exec(write, {QStringLiteral("digest"), stamp.digest});
}

QList<StoredArticle> storedArticles(const SqliteConnection &db, const QString &schema)
{
    const QueryResult articles =
        db.query(QStringLiteral("select rowid, GUID, NumberSt, NameSt, DateSt, TextSt from %1.main "
                                "order by rowid")
                     .arg(schema));
    const QHash<QString, Rows> parts = byOwner(db.query(
        QStringLiteral("select ref_main, GUID, NameSetProof, Notes from %1.Punkt order by rowid")
            .arg(schema)));
    const QHash<QString, Rows> sanctions =
        byOwner(db.query(QStringLiteral("select ref_punkt, type_sankc, uslovie, nakazanie from "
                                        "%1.sankciya order by rowid")
                             .arg(schema)));

    QList<StoredArticle> stored;
    stored.reserve(articles.rows.size());
    for (const QList<QVariant> &a : articles.rows) {
        Fingerprint print;
        print.add('a');
        // Columns 2 to 5 are the number, title, date and text; the rowid and GUID in columns 0 and
        // 1 stay out of the fingerprint.
        for (int column = 2; column < a.size(); ++column)
            print.add(a[column]);
        const QVariant key = a.value(1);
        // The article's own sanctions go in before its parts, because sankciya.ref_punkt can name
        // an article as well as a part.
        addSanctions(print, sanctions, key);
        // An article with a null key gets no parts or sanctions in its fingerprint.
        if (!key.isNull()) {
            for (const QList<QVariant> &p : parts.value(key.toString())) {
                print.add('p');
                print.add(p.value(2));
                print.add(p.value(3));
                // The part's GUID only finds its sanctions; it is never hashed itself.
                addSanctions(print, sanctions, p.value(1));
            }
        }
        stored.append(
            {a.value(0).toLongLong(), key.toString(), a.value(2).toString(), print.result()});
    }
    return stored;
}

QString digest(const QList<StoredArticle> &articles)
{
    QStringList lines;
    lines.reserve(articles.size());
    // A number and its fingerprint are joined by a tab, one line per article.
    for (const StoredArticle &a : articles)
        lines.append(a.number + QLatin1Char('\t') + a.fingerprint);
    // Sorting makes the digest independent of row order: the same articles stored in any order
    // give one digest.
    std::sort(lines.begin(), lines.end());
    return QString::fromLatin1(
        QCryptographicHash::hash(lines.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256)
            .left(16)
            .toHex());
}

} // namespace DeliveredCode
