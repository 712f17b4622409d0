// SPDX-License-Identifier: GPL-3.0-or-later
#include "sqliteconnection.h"

#include "apperror.h"
#include "likematch.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

#include <memory>

namespace {

// like(pattern, value[, escape]) with Cyrillic case folding. The compiled pattern is
// kept with the statement, so a search over thousands of rows parses it once.
void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // A NULL in any argument gives NULL, the way the engine's own LIKE does.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    // A null pointer from the engine is read as an empty text.
    auto text = [](sqlite3_value *v) {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return std::string_view(bytes ? bytes : "", size_t(sqlite3_value_bytes(v)));
    };

    std::unique_ptr<Like::Pattern> fresh;
    // The engine calls `X LIKE Y` as like(Y, X), so argv[0] is the pattern. Slot 0 belongs to that
    // argument. The engine may keep the compiled pattern across the rows of one statement or drop
    // it at any time, and a null here only means it is compiled again.
    auto *pattern = static_cast<Like::Pattern *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        fresh = std::make_unique<Like::Pattern>(text(argv[0]),
                                                argc == 3 ? text(argv[2]) : std::string_view{});
        pattern = fresh.get();
    }

    sqlite3_result_int(ctx, pattern->matches(text(argv[1])) ? 1 : 0);

    // Ownership passes to the engine, which runs the deleter when it discards the pattern. This is
    // done after the result is set, so the pattern is still held here while matching.
    if (fresh)
        sqlite3_set_auxdata(ctx, 0, fresh.release(),
                            [](void *p) { delete static_cast<Like::Pattern *>(p); });
}

QString engineText(sqlite3 *db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// An unreadable file counts as not Jet, and the engine reports the problem below.
bool isJetFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(32);
    return head.contains("Standard Jet DB") || head.contains("Standard ACE DB");
}

// Every fail() throw in query() unwinds through this, so the statement is finalized on every path;
// finalizing a null statement does nothing.
struct Statement {
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// params[0] binds to ?1. Integers and bool go as 64-bit integers, a date as ISO yyyy-MM-dd text,
// and any other type as its toString() text. SQLITE_TRANSIENT makes the engine copy the bytes,
// since each QByteArray dies at the end of its case.
void bindAll(sqlite3_stmt *stmt, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        const int at = i + 1;
        if (v.isNull()) {
            sqlite3_bind_null(stmt, at);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool: sqlite3_bind_int64(stmt, at, v.toLongLong()); break;
        case QMetaType::Double: sqlite3_bind_double(stmt, at, v.toDouble()); break;
        case QMetaType::QDate: {
            const QByteArray iso = v.toDate().toString(Qt::ISODate).toUtf8();
            sqlite3_bind_text(stmt, at, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(stmt, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray s = v.toString().toUtf8();
            sqlite3_bind_text(stmt, at, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        }
        }
    }
}

} // namespace

SqliteConnection::SqliteConnection() = default;

SqliteConnection::~SqliteConnection() { close(); }

void SqliteConnection::open(const QString &path)
{
    openFile(path, false);
}

void SqliteConnection::openReadOnly(const QString &path)
{
    openFile(path, true);
}

void SqliteConnection::openFile(const QString &path, bool readOnly)
{
    // Closing first means a failed open leaves no connection open and an empty path().
    close();
    const QString shown = QDir::toNativeSeparators(path);
    auto refuse = [&](const QString &why) {
        throw AppError(QStringLiteral("Не удалось открыть базу данных «%1»: %2").arg(shown, why));
    };
    // This check comes before the engine is called, which would only say the file is not a
    // database.
    if (isJetFile(path))
        throw AppError(QStringLiteral("Файл «%1» — база данных в старом формате Access. Программа "
                                      "работает с базами SQLite: преобразуйте файл в формат SQLite "
                                      "и положите его на то же место под тем же именем")
                           .arg(shown));

    // A file marked read-only stays untouched even for a user the system would let write.
    const QFileInfo info(path);
    // Both the user and the owner write bits must be set. A missing file skips this test and fails
    // in the open below, because its flags carry no SQLITE_OPEN_CREATE.
    if (!readOnly && info.exists() &&
        !(info.permissions() & QFileDevice::WriteUser &&
          info.permissions() & QFileDevice::WriteOwner))
        refuse(QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)));

    sqlite3 *db = nullptr;
    // NOMUTEX lets the engine skip its per-connection lock, so this connection must not be used
    // from two threads at once.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                                       SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may or may not have allocated a handle. Its message is preferred when
        // there is one, and closing a null handle does nothing.
        const QString why = db ? engineText(db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        refuse(why);
    }
    m_db = db;
    m_path = path;
    // The engine may open a file it cannot write in read-only mode without reporting an error.
    // This catches that case, so open() never hands back a connection that cannot save.
    if (!readOnly && sqlite3_db_readonly(m_db, "main") == 1) {
        close();
        refuse(QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)));
    }
    // The connection waits up to one second for another program's lock before reporting the
    // database as busy.
    sqlite3_busy_timeout(m_db, 1000);
    // A save returns once the edit is on the disk, so that it survives a power cut as it
    // survives the program being killed: full syncs of the rollback journal, set here
    // rather than left to the default the library was built with.
    sqlite3_exec(m_db, "pragma synchronous = full", nullptr, nullptr, nullptr);
    // A file that is not a database, or one locked by another program, only shows
    // itself on the first read.
    char *error = nullptr;
    // The engine reads the file lazily, so this count forces the first read while errors can still
    // be reported as an open failure.
    if (const int read = sqlite3_exec(m_db, "select count(*) from sqlite_master", nullptr, nullptr,
                                      &error);
        read != SQLITE_OK) {
        QString why = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
        if (read == SQLITE_CORRUPT)
            why = QStringLiteral("файл повреждён (%1)").arg(why);
        else if (read == SQLITE_NOTADB)
            why = QStringLiteral("это не файл базы данных SQLite (%1)").arg(why);
        sqlite3_free(error);
        close();
        refuse(why);
    }
    // install() runs only after every check has passed, so afterConnect always sees a usable
    // connection.
    install();
}

void SqliteConnection::openInMemory()
{
    close();
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        fail(QStringLiteral(":memory:"));
    m_path = QStringLiteral(":memory:");
    install();
}

void SqliteConnection::openForBuild(const QString &path)
{
    close();
    // Unlike open(), this may create the file and skips the Jet check, the read probe and the
    // synchronous setting.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        fail(path);
    m_path = path;
    install();
}

void SqliteConnection::install()
{
    // Both the two-argument and three-argument forms replace the engine's like(). DETERMINISTIC
    // tells the engine that equal arguments always give an equal result.
    for (int args : {2, 3})
        sqlite3_create_function_v2(m_db, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   nullptr, likeFunction, nullptr, nullptr, nullptr);
    // The write log restarts with each connection, so rowsWritten() counts from zero after every
    // open.
    m_written.clear();
    m_writtenBase = 0;
    // The hook receives `this`, so the object must outlive the handle; the destructor's close()
    // ensures that.
    sqlite3_update_hook(m_db, &SqliteConnection::rowWritten, this);
    if (afterConnect)
        afterConnect();
}

void SqliteConnection::close()
{
    if (m_db) {
        // close_v2 defers the real close while statements are still unfinalized. The write log is
        // left as it is and is cleared by the next install().
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_path.clear();
}

void SqliteConnection::fail(const QString &context) const
{
    const QString why = m_db ? engineText(m_db) : QStringLiteral("нет соединения с базой данных");
    throw AppError(context.isEmpty() ? why : QStringLiteral("%1: %2").arg(context, why));
}

QueryResult SqliteConnection::query(const QString &sql, const QVariantList &params,
                                    LongText longText) const
{
    if (!m_db)
        fail(QString());
    Statement s;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &s.stmt, nullptr) != SQLITE_OK)
        fail(QString());
    // Text holding no statement prepares without error but with a null statement, and gives an
    // empty result.
    if (!s.stmt) // only blanks or comments
        return {};
    bindAll(s.stmt, params);

    QueryResult result;
    const int columns = sqlite3_column_count(s.stmt);
    for (int c = 0; c < columns; ++c) {
        result.columns.append(QString::fromUtf8(sqlite3_column_name(s.stmt, c)));
        const char *decl = sqlite3_column_decltype(s.stmt, c);
        // Declared types are upper-cased so "date" and "DATE" compare the same. An expression
        // column has none and gets an empty string.
        result.declaredTypes.append(decl ? QString::fromUtf8(decl).toUpper() : QString());
    }
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        QList<QVariant> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(s.stmt, c)) {
            case SQLITE_INTEGER: row.append(qlonglong(sqlite3_column_int64(s.stmt, c))); break;
            case SQLITE_FLOAT: row.append(sqlite3_column_double(s.stmt, c)); break;
            case SQLITE_TEXT: {
                const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(s.stmt, c));
                const int size = sqlite3_column_bytes(s.stmt, c);
                // With Deferred, a 256-byte text stays a QString, while a 257-byte one becomes
                // Utf8Text.
                if (longText == LongText::Bytes ||
                    (longText == LongText::Deferred && size > DeferredTextBytes))
                    row.append(QVariant::fromValue(Utf8Text{QByteArray(bytes, size)}));
                else
                    row.append(QString::fromUtf8(bytes, size));
                break;
            }
            case SQLITE_BLOB:
                row.append(QByteArray(static_cast<const char *>(sqlite3_column_blob(s.stmt, c)),
                                      sqlite3_column_bytes(s.stmt, c)));
                break;
            default: row.append(QVariant());
            }
        }
        result.rows.append(std::move(row));
    }
    // An error after some rows have been read throws, and those rows are discarded.
    if (rc != SQLITE_DONE)
        fail(QString());
    return result;
}

void SqliteConnection::rowWritten(void *self, int, const char *database, const char *table,
                                  long long rowid)
{
    // Only writes to the main database are logged; temp or attached schemas are ignored.
    if (qstrcmp(database, "main") != 0)
        return;
    auto *connection = static_cast<SqliteConnection *>(self);
    // Enough for any run of edits between two searches; older rows are let go.
    constexpr qsizetype kKept = 4096;
    // At 4096 entries the oldest 2048 are dropped and the base moves up by 2048, so entry k stays
    // at index k - m_writtenBase. On the 4097th write the base becomes 2048, the list holds 2049
    // entries, and rowsWritten() is 4097.
    if (connection->m_written.size() >= kKept) {
        connection->m_written.remove(0, kKept / 2);
        connection->m_writtenBase += kKept / 2;
    }
    connection->m_written.append({QByteArray(table), qint64(rowid)});
}

bool SqliteConnection::rowsWrittenSince(qint64 since, const QString &table,
                                        QList<qint64> &rowids) const
{
    // `since` equal to rowsWritten() returns true with nothing added. Results are appended to
    // `rowids` without clearing it, and table names match ignoring ASCII case.
    if (since < m_writtenBase || since > rowsWritten())
        return false;
    const QByteArray name = table.toUtf8();
    for (qsizetype i = since - m_writtenBase; i < m_written.size(); ++i)
        if (qstricmp(m_written[i].table.constData(), name.constData()) == 0)
            rowids.append(m_written[i].rowid);
    return true;
}

SqliteConnection::ChangeStamp SqliteConnection::changeStamp() const
{
    ChangeStamp stamp;
    if (!m_db)
        return stamp;
    // Total changes count this connection's own writes. data_version moves only when another
    // connection commits, and schema_version moves on a schema change. If the query fails, both
    // stay -1.
    stamp.own = sqlite3_total_changes64(m_db);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "select (select data_version from pragma_data_version),"
                           " (select schema_version from pragma_schema_version)",
                           -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        stamp.others = sqlite3_column_int64(stmt, 0);
        stamp.schema = sqlite3_column_int64(stmt, 1);
    }
    sqlite3_finalize(stmt);
    return stamp;
}

SqliteConnection::Transaction::Transaction(SqliteConnection &connection)
    : m_connection(connection)
{
    if (!connection.m_db)
        connection.fail(QString());
    // Immediate: the write lock is taken at the start, so a second writer waits for it
    // here instead of failing halfway through.
    if (sqlite3_get_autocommit(connection.m_db)) {
        connection.exec(QStringLiteral("begin immediate"));
    } else {
        m_savepoint = "zorvant_" + QByteArray::number(++connection.m_savepoints);
        connection.exec(QStringLiteral("savepoint ") + QString::fromLatin1(m_savepoint));
    }
    // Each begin pushes one undo list, which commit() or rollback() must pop exactly once.
    connection.m_undos.append(QList<std::function<void()>>());
}

SqliteConnection::Transaction::~Transaction()
{
    if (m_open)
        rollback();
}

void SqliteConnection::Transaction::commit()
{
    if (!m_open)
        return;
    // If this throws, m_open stays true and the undo list stays pushed, so the destructor rolls
    // back and pops it.
    if (m_savepoint.isEmpty())
        m_connection.exec(QStringLiteral("commit"));
    else
        m_connection.exec(QStringLiteral("release ") + QString::fromLatin1(m_savepoint));
    m_open = false;
    // Stored for good only when the enclosing transaction is: until then its undos wait
    // with the enclosing one's.
    QList<std::function<void()>> undos = m_connection.m_undos.takeLast();
    if (!m_connection.m_undos.isEmpty())
        m_connection.m_undos.last().append(std::move(undos));
    // The depth goes down, so the next savepoint at this level reuses the same name.
    if (!m_savepoint.isEmpty())
        --m_connection.m_savepoints;
}

void SqliteConnection::Transaction::rollback() noexcept
{
    m_open = false;
    // The engine may have rolled back by itself already (a full disk, an I/O error);
    // then these fail, and that is as good.
    const QByteArray sql = m_savepoint.isEmpty()
                               ? QByteArray("rollback")
                               : "rollback to " + m_savepoint + "; release " + m_savepoint;
    if (m_connection.m_db)
        sqlite3_exec(m_connection.m_db, sql.constData(), nullptr, nullptr, nullptr);
    if (!m_savepoint.isEmpty())
        --m_connection.m_savepoints;
    const QList<std::function<void()>> undos = m_connection.m_undos.takeLast();
    // Undos run in reverse order, and their exceptions are swallowed because this runs from a
    // destructor and is noexcept.
    for (auto it = undos.crbegin(); it != undos.crend(); ++it) {
        try {
            (*it)();
        } catch (...) {
        }
    }
}

int SqliteConnection::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

void SqliteConnection::onRollback(std::function<void()> undo)
{
    // Outside any transaction the undo is dropped.
    if (!m_undos.isEmpty())
        m_undos.last().append(std::move(undo));
}

void SqliteConnection::exec(const QString &sql, const QVariantList &params) const
{
    // Only the first statement of `sql` is prepared, and its rows are read and discarded; several
    // statements go through execScript().
    query(sql, params);
}

void SqliteConnection::execScript(const QString &sql) const
{
    if (!m_db)
        fail(QString());
    char *error = nullptr;
    // The thrown text is the engine's message alone, with no path or context added.
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString why = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        throw AppError(why);
    }
}

void SqliteConnection::backupTo(const QString &path) const
{
    if (!m_db)
        fail(QString());
    sqlite3 *target = nullptr;
    // The guard closes the target on every path, including throws; closing a null handle does
    // nothing.
    const auto closeTarget = qScopeGuard([&] { sqlite3_close_v2(target); });
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &target,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw AppError(QStringLiteral("%1: %2").arg(
            QDir::toNativeSeparators(path),
            target ? engineText(target) : QStringLiteral("нет памяти")));
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", m_db, "main");
    if (!backup)
        throw AppError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                    engineText(target)));
    // -1 copies all pages in one step. finish() runs before the check, so the backup is released
    // even when the step failed.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        throw AppError(QStringLiteral("%1: %2").arg(
            QDir::toNativeSeparators(path),
            QString::fromUtf8(sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished))));
}
