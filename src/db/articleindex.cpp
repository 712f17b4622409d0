#include "articleindex.h"

#include "platform/apperror.h"
#include "platform/dataset.h"

#include <QRegularExpression>

#include <memory>

namespace {

const char *const kFieldNames[] = {"NumberSt", "NameSt", "TextSt"};

// Every article, or the articles whose number and title (and text) are LIKE a pattern,
// bound or written out between single quotes; blanks and letter case of the words are
// free, as the engine has them.
const QRegularExpression &statementShape()
{
    static const QRegularExpression shape(
        QStringLiteral(
            R"(^\s*select\s+\*\s+from\s+main\s*)"
            R"((?:where\s*\(\s*\(\s*NumberSt\s+like\s+(\?|'[^']*')\s*\)\s*)"
            R"(and\s*\(\s*Namest\s+like\s+(\?|'[^']*')\s*\)\s*)"
            R"((?:and\s*\(\s*TextSt\s+like\s+(\?|'[^']*')\s*\)\s*)?\)\s*)?;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return shape;
}

std::string_view view(const QByteArray &bytes) { return {bytes.constData(), size_t(bytes.size())}; }

} // namespace

ArticleIndex::ArticleIndex(const SqliteConnection *connection) : m_connection(connection) {}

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

bool ArticleIndex::load()
{
    clear();
    m_stamp = m_connection->changeStamp();
    QueryResult all;
    try {
        all = m_connection->query(QStringLiteral("select * from main"), {}, LongText::Bytes);
    } catch (const AppError &) {
        return false; // the engine reports it for the statement itself
    }
    int at[kFields];
    for (int f = 0; f < kFields; ++f) {
        at[f] = -1;
        for (int c = 0; c < all.columns.size(); ++c)
            if (all.columns[c].compare(QLatin1String(kFieldNames[f]), Qt::CaseInsensitive) == 0)
                at[f] = c;
        if (at[f] < 0)
            return false;
    }
    for (auto &field : m_fields)
        field.reserve(all.rows.size());
    for (QList<QVariant> &row : all.rows) {
        for (int f = 0; f < kFields; ++f) {
            const QVariant &v = row.at(at[f]);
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
            m_fields[size_t(f)].append(bytes);
        }
        // The row as the engine's other statements give it to a dataset.
        for (int c = 0; c < row.size(); ++c) {
            QVariant &v = row[c];
            if (v.metaType() == QMetaType::fromType<Utf8Text>()) {
                const QByteArray &bytes = v.value<Utf8Text>().bytes;
                if (bytes.size() <= SqliteConnection::DeferredTextBytes)
                    v = QString::fromUtf8(bytes);
            }
            v = Dataset::fromStorage(v, all.declaredTypes.value(c));
        }
    }
    m_columns = std::move(all.columns);
    m_types = std::move(all.declaredTypes);
    m_rows = std::move(all.rows);
    m_loaded = true;
    return true;
}

bool ArticleIndex::answer(const QString &sql, const QVariantList &params, QueryResult &result)
{
    if (!m_connection->isOpen())
        return false;
    Conditions conditions;
    if (!parse(sql, params, conditions))
        return false;
    if (!m_loaded || m_connection->changeStamp() != m_stamp) {
        if (!load()) {
            clear();
            return false;
        }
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
