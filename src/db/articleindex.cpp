// SPDX-License-Identifier: GPL-3.0-or-later
#include "articleindex.h"

#include "platform/data/apperror.h"
#include "platform/data/dataset.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace {

const char *const kFieldNames[] = {"NumberSt", "NameSt", "TextSt"};

// Every article, or the articles whose number and title (and text) are LIKE a pattern,
// bound or written out between single quotes; blanks and letter case of the words are
// free, as the engine has them.
const QRegularExpression &statementShape()
{
    static const QRegularExpression shape(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+main\b\s*)"
                       R"((?:where\s*\(\s*\(\s*NumberSt\s+like\s+(\?|'[^']*')\s*\)\s*)"
                       R"(and\s*\(\s*Namest\s+like\s+(\?|'[^']*')\s*\)\s*)"
                       R"((?:and\s*\(\s*TextSt\s+like\s+(\?|'[^']*')\s*\)\s*)?\)\s*)?;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return shape;
}

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}

} // namespace

ArticleIndex::ArticleIndex(const SqliteConnection *connection)
    : m_connection(connection)
{
}

QString ArticleIndex::searchStatement(bool withText)
{
    return withText ? QStringLiteral("select * from main where ((NumberSt like ?) and (Namest "
                                     "like ?) and (TextSt like ?))")
                    : QStringLiteral("select * from main where ((NumberSt like ?) and (Namest "
                                     "like ?))");
}

void ArticleIndex::clear()
{
    m_loaded = false;
    m_hasLast = false;
    m_rows.clear();
    m_rowids.clear();
    for (auto &field : m_fields)
        field.clear();
    m_lastRows.clear();
}

bool ArticleIndex::parse(const QString &sql, const QVariantList &params, Conditions &conditions)
{
    const QRegularExpressionMatch m = statementShape().match(sql);
    if (!m.hasMatch())
        return false;
    qsizetype bound = 0;
    for (int f = 0; f < kFields; ++f) {
        const QString piece = m.captured(f + 1);
        Condition &c = conditions[size_t(f)];
        c = Condition();
        if (piece.isEmpty())
            continue;
        c.set = true;
        if (piece != QLatin1String("?")) {
            c.pattern = piece.mid(1, piece.size() - 2).toUtf8();
            continue;
        }
        if (bound >= params.size())
            return false;
        const QVariant &p = params.at(bound++);
        if (p.isNull())
            continue; // LIKE with a NULL pattern is NULL: nothing matches
        if (p.typeId() != QMetaType::QString)
            return false; // a number or a date binds as the engine converts it: leave it there
        c.pattern = p.toString().toUtf8();
    }
    return bound == params.size();
}

bool ArticleIndex::narrows(const Conditions &wider, const Conditions &narrower)
{
    for (int f = 0; f < kFields; ++f) {
        const Condition &w = wider[size_t(f)];
        const Condition &n = narrower[size_t(f)];
        if (!w.set)
            continue;
        if (!n.set || !w.pattern || !n.pattern)
            return false;
        // Whatever matches P + R also matches P + "%", whatever R is.
        if (*n.pattern != *w.pattern &&
            !(w.pattern->endsWith('%') && n.pattern->startsWith(w.pattern->chopped(1))))
            return false;
    }
    return true;
}

bool ArticleIndex::prepare(QList<QVariant> &row, std::array<QByteArray, 3> &fields) const
{
    for (int f = 0; f < kFields; ++f) {
        const QVariant &v = row.at(m_at[f]);
        QByteArray bytes;
        if (v.metaType() == QMetaType::fromType<Utf8Text>())
            bytes = v.value<Utf8Text>().bytes;
        else if (v.typeId() == QMetaType::QByteArray)
            bytes = v.toByteArray();
        else if (v.typeId() == QMetaType::LongLong)
            bytes = QByteArray::number(v.toLongLong());
        else if (!v.isNull())
            return false; // a real number reads as the engine prints it: leave it there
        if (!v.isNull() && bytes.isNull())
            bytes = QByteArray(""); // empty, but not NULL
        fields[size_t(f)] = bytes;
    }
    // The row as the engine's other statements give it to a dataset.
    for (int c = 0; c < row.size(); ++c) {
        QVariant &v = row[c];
        if (v.metaType() == QMetaType::fromType<Utf8Text>()) {
            const QByteArray &bytes = v.value<Utf8Text>().bytes;
            if (bytes.size() <= SqliteConnection::DeferredTextBytes)
                v = QString::fromUtf8(bytes);
        }
        v = Dataset::fromStorage(v, m_types.value(c));
    }
    return true;
}

void ArticleIndex::place(qsizetype at, qint64 rowid, QList<QVariant> row,
                         std::array<QByteArray, 3> fields, bool replace)
{
    if (replace) {
        m_rows[at] = std::move(row);
        for (int f = 0; f < kFields; ++f)
            m_fields[size_t(f)][at] = std::move(fields[size_t(f)]);
        return;
    }
    m_rows.insert(at, std::move(row));
    m_rowids.insert(at, rowid);
    for (int f = 0; f < kFields; ++f)
        m_fields[size_t(f)].insert(at, std::move(fields[size_t(f)]));
}

bool ArticleIndex::load()
{
    clear();
    m_stamp = m_connection->changeStamp();
    m_written = m_connection->rowsWritten();
    QueryResult all;
    try {
        all = m_connection->query(QStringLiteral("select rowid, * from main"), {}, LongText::Bytes);
    } catch (const AppError &) {
        return false; // the engine reports it for the statement itself
    }
    if (all.columns.size() < 2)
        return false;
    all.columns.removeFirst();
    all.declaredTypes.removeFirst();
    m_columns = std::move(all.columns);
    m_types = std::move(all.declaredTypes);
    // A column of its own named like the rowid hides it.
    m_byRowid = true;
    for (const QString &c : std::as_const(m_columns))
        for (const char *name : {"rowid", "oid", "_rowid_"})
            if (c.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                m_byRowid = false;
    for (int f = 0; f < kFields; ++f) {
        m_at[f] = -1;
        for (int c = 0; c < m_columns.size(); ++c)
            if (m_columns[c].compare(QLatin1String(kFieldNames[f]), Qt::CaseInsensitive) == 0)
                m_at[f] = c;
        if (m_at[f] < 0)
            return false;
    }
    m_rows.reserve(all.rows.size());
    m_rowids.reserve(all.rows.size());
    for (auto &field : m_fields)
        field.reserve(all.rows.size());
    for (QList<QVariant> &row : all.rows) {
        const qint64 rowid = row.takeFirst().toLongLong();
        std::array<QByteArray, 3> fields;
        if (!prepare(row, fields))
            return false;
        place(m_rows.size(), rowid, std::move(row), std::move(fields), false);
    }
    m_loaded = true;
    return true;
}

bool ArticleIndex::refresh()
{
    const SqliteConnection::ChangeStamp now = m_connection->changeStamp();
    if (m_loaded && now == m_stamp)
        return true;
    const qint64 written = m_connection->rowsWritten();
    QList<qint64> rowids;
    // Another program's writes, a changed table, or writes the engine did not report
    // (a table emptied at once) leave no list of rows: everything is read again.
    if (!m_loaded || !m_byRowid || now.others != m_stamp.others || now.schema != m_stamp.schema ||
        written - m_written < now.own - m_stamp.own ||
        !m_connection->rowsWrittenSince(m_written, QStringLiteral("main"), rowids))
        return load();

    std::sort(rowids.begin(), rowids.end());
    rowids.erase(std::unique(rowids.begin(), rowids.end()), rowids.end());
    try {
        for (qint64 rowid : std::as_const(rowids)) {
            QueryResult r =
                m_connection->query(QStringLiteral("select rowid, * from main where rowid = ?"),
                                    {rowid}, LongText::Bytes);
            const qsizetype at =
                std::lower_bound(m_rowids.begin(), m_rowids.end(), rowid) - m_rowids.begin();
            const bool known = at < m_rowids.size() && m_rowids[at] == rowid;
            if (r.rows.isEmpty()) {
                if (known) {
                    m_rows.removeAt(at);
                    m_rowids.removeAt(at);
                    for (auto &field : m_fields)
                        field.removeAt(at);
                }
                continue;
            }
            QList<QVariant> row = std::move(r.rows.first());
            row.removeFirst();
            std::array<QByteArray, 3> fields;
            if (!prepare(row, fields))
                return load();
            place(at, rowid, std::move(row), std::move(fields), known);
        }
        // A row moved to another rowid leaves its old place behind: the count tells.
        const QueryResult count = m_connection->query(QStringLiteral("select count(*) from main"));
        if (count.rows.value(0).value(0).toLongLong() != m_rows.size())
            return load();
    } catch (const AppError &) {
        return load();
    }
    m_stamp = now;
    m_written = written;
    m_hasLast = false; // the last answer's rows may have moved
    return true;
}

bool ArticleIndex::answer(const QString &sql, const QVariantList &params, QueryResult &result)
{
    if (!m_connection->isOpen())
        return false;
    Conditions conditions;
    if (!parse(sql, params, conditions))
        return false;
    if (!refresh()) {
        clear();
        return false;
    }

    std::unique_ptr<Like::Pattern> patterns[kFields];
    bool nothing = false;
    for (int f = 0; f < kFields; ++f) {
        const Condition &c = conditions[size_t(f)];
        if (!c.set)
            continue;
        if (!c.pattern)
            nothing = true;
        else
            patterns[f] = std::make_unique<Like::Pattern>(view(*c.pattern));
    }

    QList<int> found;
    if (!nothing) {
        const bool narrowing = m_hasLast && narrows(m_lastConditions, conditions);
        const qsizetype candidates = narrowing ? m_lastRows.size() : m_rows.size();
        found.reserve(candidates);
        for (qsizetype i = 0; i < candidates; ++i) {
            const int row = narrowing ? m_lastRows.at(i) : int(i);
            bool match = true;
            for (int f = 0; f < kFields && match; ++f) {
                if (!patterns[f])
                    continue;
                const QByteArray &bytes = m_fields[size_t(f)].at(row);
                match = !bytes.isNull() &&
                        (patterns[f]->matchesEverything() || patterns[f]->matches(view(bytes)));
            }
            if (match)
                found.append(row);
        }
    }

    result.columns = m_columns;
    result.declaredTypes = m_types;
    result.rows.clear();
    result.rows.reserve(found.size());
    for (int row : found)
        result.rows.append(m_rows.at(row));
    m_lastConditions = conditions;
    m_lastRows = std::move(found);
    m_hasLast = !nothing;
    return true;
}
