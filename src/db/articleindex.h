// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/data/likematch.h"
#include "platform/data/sqliteconnection.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

// The article table held in memory for the statements that run on every keystroke of
// the article search: every article, and the articles whose number, title and text are
// LIKE the given patterns. Answering them here instead of in the engine saves walking
// the table and copying every matching text for each letter typed, and the snapshots of
// the article lists share the rows held here instead of holding a copy each.
//
// The rows are read once and read again whenever the file has changed since, so an
// answer is always what the engine would give: the same rows, in the same order (the
// table's own, as a scan without an ordering clause returns them), matched by the same
// LIKE the connection gives the engine.
class ArticleIndex {
public:
    explicit ArticleIndex(const SqliteConnection *connection);

    // The article search over the three fields, with bound patterns; without the text
    // condition when `withText` is false.
    static QString searchStatement(bool withText);

    // Fills `result` and returns true for a statement it knows; false for any other,
    // which the engine is then to answer (and to report, if it is wrong).
    bool answer(const QString &sql, const QVariantList &params, QueryResult &result);

    // Forgets the rows, to read them again on the next answer.
    void clear();

private:
    static constexpr int kFields = 3; // number, title, text
    // One condition per field: none, or a pattern; a NULL pattern matches nothing.
    struct Condition {
        bool set = false;
        std::optional<QByteArray> pattern;
        bool operator==(const Condition &) const = default;
    };
    using Conditions = std::array<Condition, kFields>;

    static bool parse(const QString &sql, const QVariantList &params, Conditions &conditions);
    static bool narrows(const Conditions &wider, const Conditions &narrower);
    bool load();
    // Brings the rows up to the file: only the rows written through this connection when
    // nothing else changed, all of them otherwise.
    bool refresh();
    // Turns a row read from the engine into the row a dataset holds and the bytes each
    // searched field gives LIKE; false when the bytes cannot be told.
    bool prepare(QList<QVariant> &row, std::array<QByteArray, 3> &fields) const;
    void place(qsizetype at, qint64 rowid, QList<QVariant> row, std::array<QByteArray, 3> fields,
               bool replace);

    const SqliteConnection *m_connection;
    SqliteConnection::ChangeStamp m_stamp;
    qint64 m_written = 0; // the connection's rows written when the rows were last brought up
    bool m_loaded = false;
    bool m_byRowid = false; // the table's rowid can be read, so single rows can be re-read
    QStringList m_columns;
    QStringList m_types;
    int m_at[3] = {-1, -1, -1}; // the searched fields among the columns
    QList<QList<QVariant>> m_rows;
    QList<qint64> m_rowids; // ascending: the table's own order
    // The bytes LIKE sees in each searched field of each row; null for a NULL value.
    std::array<QList<QByteArray>, kFields> m_fields;

    // The last answer: when the next one only narrows its conditions (a letter typed at
    // the end of a box), only the rows it found need looking at.
    Conditions m_lastConditions;
    QList<int> m_lastRows;
    bool m_hasLast = false;
};
