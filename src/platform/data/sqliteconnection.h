// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

struct sqlite3;

// A long text kept as the engine's UTF-8 bytes until somebody reads it: a snapshot of
// every article holds the whole Code, and most of it is never shown.
struct Utf8Text {
    QByteArray bytes;
    bool operator==(const Utf8Text &other) const { return bytes == other.bytes; }
};
Q_DECLARE_METATYPE(Utf8Text)

// Deferred keeps texts longer than a few hundred bytes as Utf8Text; Bytes keeps every
// text so, for a reader that matches the very bytes the engine's LIKE sees.
enum class LongText { AsString, Deferred, Bytes };

// The rows of one statement: column names as the engine reports them, the declared
// types (so that a DATE column comes back as QDate), and the values.
struct QueryResult {
    QStringList columns;
    QStringList declaredTypes;
    QList<QList<QVariant>> rows;
};

// The one connection to the Code database file. Opens an existing file read-write and
// never creates one; registers a LIKE that folds Cyrillic as well as Latin letters.
class SqliteConnection {
public:
    SqliteConnection();
    // Texts longer than this stay bytes with LongText::Deferred.
    static constexpr int DeferredTextBytes = 256;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // Throws AppError with the engine's text (or a Russian explanation for a Jet file).
    void open(const QString &path);
    // Opens a private in-memory database, for tools and tests that build one.
    void openInMemory();
    // Creates or opens a file for writing, for the tool that builds the sample Code.
    void openForBuild(const QString &path);
    // Opens an existing file that nothing will write, such as the Code installed with the
    // program in a folder the user cannot write to. Throws AppError as open() does.
    void openReadOnly(const QString &path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // Both throw AppError with the engine's text. Parameters bind in order (?1, ?2 ...).
    QueryResult query(const QString &sql, const QVariantList &params = {},
                      LongText longText = LongText::AsString) const;
    void exec(const QString &sql, const QVariantList &params = {}) const;
    // Runs a script of several statements with no parameters.
    void execScript(const QString &sql) const;
    // The rows the last insert, update or delete changed, not counting those of triggers.
    int changes() const;
    // Writes a copy of the open database into the file `path`, which must be absent or
    // empty, page by page through the engine: the copy is what the connection sees, so a
    // transaction in progress that has written nothing yet gives the committed file.
    // Throws AppError with the engine's text.
    void backupTo(const QString &path) const;

    // Moves whenever a row or a table of the file changes, through this connection or another;
    // what is kept in memory from the file stays good while it stands still.
    struct ChangeStamp {
        qint64 own = -1;
        qint64 others = -1;
        qint64 schema = -1; // a table renamed or altered changes no row
        bool operator==(const ChangeStamp &) const = default;
    };
    ChangeStamp changeStamp() const;

    // Every row written through this connection, in order, as the engine reports them:
    // rowsWritten() counts them since the connection opened, and rowsWrittenSince() gives
    // the rowids of one table's rows from the `since`-th on. The engine reports no row
    // of a table emptied at once or of a table without rowids, so a reader compares the
    // count with the stamp's own changes; false when the rows that far back are no
    // longer kept.
    qint64 rowsWritten() const { return m_writtenBase + m_written.size(); }
    bool rowsWrittenSince(qint64 since, const QString &table, QList<qint64> &rowids) const;

    std::function<void()> afterConnect;

    // What is written between its start and commit() is stored all at once or not at
    // all: a transaction of its own, or a savepoint within the one in progress. Left
    // without commit() (an exception on the way) it is rolled back, and so is a
    // committed one inside it when the enclosing one is rolled back. Throws AppError
    // when the engine refuses to begin or to commit.
    class Transaction {
    public:
        explicit Transaction(SqliteConnection &connection);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

    private:
        void rollback() noexcept;
        SqliteConnection &m_connection;
        QByteArray m_savepoint; // empty for a transaction of its own
        bool m_open = true;
    };
    // Runs `undo` if the innermost transaction in progress is rolled back, so that what
    // is held in memory goes back with the file; does nothing outside a transaction.
    // Undos run last registered first.
    void onRollback(std::function<void()> undo);

private:
    void openFile(const QString &path, bool readOnly);
    void install();
    [[noreturn]] void fail(const QString &context) const;

    static void rowWritten(void *self, int op, const char *database, const char *table,
                           long long rowid);

    sqlite3 *m_db = nullptr;
    QString m_path;
    struct WrittenRow {
        QByteArray table;
        qint64 rowid;
    };
    QList<WrittenRow> m_written;
    qint64 m_writtenBase = 0;
    // The undos of each transaction in progress, outermost first.
    QList<QList<std::function<void()>>> m_undos;
    int m_savepoints = 0;
};
