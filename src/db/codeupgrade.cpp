// SPDX-License-Identifier: GPL-3.0-or-later
#include "codeupgrade.h"

#include "deliveredcode.h"
#include "deliveredrecord.h"

#include "platform/data/apperror.h"
#include "platform/data/sqliteconnection.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>
#include <QVersionNumber>

#include <cerrno>
#include <cstring>
#include <optional>

#include <unistd.h>

using namespace DeliveredCode;

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The tables and columns the program reads and the upgrade writes.
void requireCodeTables(const SqliteConnection &db, const QString &path)
{
    const QList<QPair<QString, QStringList>> tables = {
        {QStringLiteral("main"),
         {QStringLiteral("GUID"), QStringLiteral("NumberSt"), QStringLiteral("NameSt"),
          QStringLiteral("DateSt"), QStringLiteral("TextSt"), QStringLiteral("Tyajest")}},
        {QStringLiteral("Punkt"),
         {QStringLiteral("GUID"), QStringLiteral("ref_main"), QStringLiteral("NameSetProof"),
          QStringLiteral("Notes"), QStringLiteral("Sankcia"), QStringLiteral("Tyajest")}},
        {QStringLiteral("sankciya"),
         {QStringLiteral("ID"), QStringLiteral("ref_punkt"), QStringLiteral("type_sankc"),
          QStringLiteral("uslovie"), QStringLiteral("nakazanie")}},
        {QStringLiteral("sankc_type"), {QStringLiteral("id"), QStringLiteral("sankc_name")}},
    };
    for (const auto &[table, columns] : tables) {
        QSet<QString> present;
        for (const QList<QVariant> &row :
             db.query(QStringLiteral("select name from pragma_table_info(?)"), {table}).rows)
            present.insert(row.value(0).toString().toLower());
        for (const QString &column : columns)
            if (!present.contains(column.toLower()))
                throw AppError(
                    QStringLiteral(
                        "Файл «%1» — не база данных Кодекса этой программы: в нём нет %2")
                        .arg(shown(path),
                             present.isEmpty()
                                 ? QStringLiteral("таблицы «%1»").arg(table)
                                 : QStringLiteral("поля «%1» в таблице «%2»").arg(column, table)));
    }
}

// What becomes of the user's articles, worked out before anything is written.
struct Plan {
    QList<qint64> dropped; // the user's rows that go, with their parts and sanctions
    QList<int> brought;    // delivered articles written into the user's database
    // The articles in their new order: a user's row that stays (its rowid), or a
    // delivered article brought in (its index, as -1 - index).
    QList<qint64> order;
    bool changesArticles() const { return !dropped.isEmpty() || !brought.isEmpty(); }
};

class Planner {
public:
    Planner(const QList<StoredArticle> &user, const QList<StoredArticle> &delivered,
            const DeliveredRecord &record, const std::optional<Stamp> &userStamp)
        : m_user(user)
        , m_delivered(delivered)
        , m_record(record)
    {
        for (const StoredArticle &d : delivered)
            m_deliveredFingerprint.insert(d.number, d.fingerprint);
        m_known = record.numbers();
        for (const StoredArticle &d : delivered)
            m_known.insert(d.number);
        identify(userStamp.has_value());
        m_state = userStamp ? record.stateWithDigest(userStamp->digest) : nullptr;
        if (!m_state)
            m_state = likeliestState();
    }

    Plan plan(CodeUpgrade &counts) const
    {
        Plan plan;
        QSet<qint64> placed;
        QHash<QString, qint64> ownByNumber; // the user's own articles, first of each number
        for (const StoredArticle &u : m_user)
            if (!m_identity.contains(u.rowid) && !ownByNumber.contains(u.number))
                ownByNumber.insert(u.number, u.rowid);

        for (qsizetype i = 0; i < m_delivered.size(); ++i) {
            const StoredArticle &d = m_delivered[i];
            const qint64 bring = -1 - i;
            if (const auto held = m_holder.constFind(d.number); held != m_holder.cend()) {
                const StoredArticle &u = *m_byRowid.value(*held);
                if (asDelivered(u) && (u.fingerprint != d.fingerprint || u.key != d.key)) {
                    if (u.fingerprint != d.fingerprint)
                        ++counts.updated;
                    plan.dropped.append(u.rowid);
                    plan.brought.append(int(i));
                    plan.order.append(bring);
                } else {
                    if (u.fingerprint != d.fingerprint)
                        ++counts.kept;
                    plan.order.append(u.rowid);
                }
                placed.insert(u.rowid);
            } else if (const auto own = ownByNumber.constFind(d.number);
                       own != ownByNumber.cend()) {
                // The user's own article under this number stands in its place.
                if (m_byRowid.value(*own)->fingerprint != d.fingerprint)
                    ++counts.kept;
                plan.order.append(*own);
                placed.insert(*own);
            } else if (m_state && m_state->fingerprints.contains(d.number)) {
                ++counts.notRestored;
            } else {
                ++counts.added;
                plan.brought.append(int(i));
                plan.order.append(bring);
            }
        }
        for (const StoredArticle &u : m_user) {
            if (placed.contains(u.rowid))
                continue;
            if (m_identity.contains(u.rowid) && asDelivered(u)) {
                ++counts.removed;
                plan.dropped.append(u.rowid);
                continue;
            }
            // A delivered article the user changed and the Code no longer has.
            if (m_identity.contains(u.rowid))
                ++counts.kept;
            plan.order.append(u.rowid);
        }
        return plan;
    }

private:
    bool asDelivered(const StoredArticle &u) const
    {
        const QString number = m_identity.value(u.rowid);
        return m_record.delivered(number, u.fingerprint) ||
               m_deliveredFingerprint.value(number) == u.fingerprint;
    }

    // Ties the user's rows to delivered articles: by key when the database was delivered
    // with name-based keys, otherwise by number, a row as delivered winning over another
    // of the same number.
    void identify(bool byKey)
    {
        for (const StoredArticle &u : m_user)
            m_byRowid.insert(u.rowid, &u);
        const auto tie = [this](const StoredArticle &u, const QString &number) {
            if (m_holder.contains(number) || m_identity.contains(u.rowid))
                return;
            m_holder.insert(number, u.rowid);
            m_identity.insert(u.rowid, number);
        };
        if (byKey) {
            QHash<QString, QString> numberOfKey;
            for (const QString &number : std::as_const(m_known))
                numberOfKey.insert(articleKey(number), number);
            for (const StoredArticle &u : m_user)
                if (numberOfKey.contains(u.key))
                    tie(u, numberOfKey.value(u.key));
            return;
        }
        for (int pass = 0; pass < 2; ++pass) {
            for (const StoredArticle &u : m_user) {
                if (!m_known.contains(u.number))
                    continue;
                if (pass == 1 || m_record.delivered(u.number, u.fingerprint) ||
                    m_deliveredFingerprint.value(u.number) == u.fingerprint)
                    tie(u, u.number);
            }
        }
    }

    // The delivered state the database most likely began as: the one most of its
    // articles still match; of those, the one that lacks the fewest articles the database
    // has none of (the user is taken to have deleted as little as can be), then the latest.
    const DeliveredState *likeliestState() const
    {
        const DeliveredState *best = nullptr;
        qsizetype bestScore = -1;
        qsizetype bestMissing = 0;
        for (const DeliveredState &s : m_record.states()) {
            qsizetype score = 0;
            qsizetype missing = 0;
            for (auto it = s.fingerprints.cbegin(); it != s.fingerprints.cend(); ++it) {
                const auto held = m_holder.constFind(it.key());
                if (held == m_holder.cend())
                    ++missing;
                else if (m_byRowid.value(*held)->fingerprint == it.value())
                    ++score;
            }
            if (score > bestScore || (score == bestScore && missing <= bestMissing)) {
                best = &s;
                bestScore = score;
                bestMissing = missing;
            }
        }
        return best;
    }

    const QList<StoredArticle> &m_user;
    const QList<StoredArticle> &m_delivered;
    const DeliveredRecord &m_record;
    QHash<QString, QString> m_deliveredFingerprint; // by number
    QSet<QString> m_known;                          // every number ever delivered
    QHash<qint64, const StoredArticle *> m_byRowid;
    QHash<qint64, QString> m_identity; // the user's row -> the delivered number it is
    QHash<QString, qint64> m_holder;   // and back
    const DeliveredState *m_state = nullptr;
};

// The name of the copy: "Zorvant.mdb.bak-2026-12-14", then "-2", "-3" ... beside it.
QString backupName(const QString &database, const QDate &today, int attempt)
{
    const QString name = database + QStringLiteral(".bak-") + today.toString(Qt::ISODate);
    return attempt == 1 ? name : name + QLatin1Char('-') + QString::number(attempt);
}

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The copy is written by the engine from the open connection, not read from the file
// beside it: closing a second handle on the file would drop the locks the connection
// holds on it, and the engine gives what it sees inside its transaction.
QString writeBackup(const SqliteConnection &db, const QString &database, const QDate &today)
{
    const QString folder = QFileInfo(database).absolutePath();
    const auto failed = [&](const QString &why) {
        return AppError(QStringLiteral("Не удалось сохранить копию базы данных в папке «%1»: %2")
                            .arg(shown(folder), why));
    };
    // A folder marked read-only stays untouched even for a user the system would let write.
    if (!(QFileInfo(folder).permissions() & QFileDevice::WriteOwner))
        throw failed(QStringLiteral("папка защищена от записи"));
    QTemporaryFile part(database + QStringLiteral(".bak.XXXXXX.part"));
    if (!part.open())
        throw failed(part.errorString());
    try {
        db.backupTo(part.fileName());
    } catch (const AppError &e) {
        throw failed(e.text());
    }
    if (::fsync(part.handle()) != 0)
        throw failed(QString::fromLocal8Bit(strerror(errno)));
    part.setAutoRemove(false);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const QString target = backupName(database, today, attempt);
        if (present(target))
            continue;
        if (part.rename(target))
            return target;
        if (!present(target)) {
            const QString why = part.errorString();
            part.remove();
            throw failed(why);
        }
    }
    part.remove();
    throw failed(QStringLiteral("слишком много копий"));
}

void dropArticle(const SqliteConnection &db, const StoredArticle &article)
{
    const QVariant key = article.key.isNull() ? QVariant() : QVariant(article.key);
    db.exec(QStringLiteral("delete from sankciya where ref_punkt = ?1 or ref_punkt in "
                           "(select GUID from Punkt where ref_main = ?1)"),
            {key});
    db.exec(QStringLiteral("delete from Punkt where ref_main = ?"), {key});
    db.exec(QStringLiteral("delete from main where rowid = ?"), {article.rowid});
}

void bringArticle(const SqliteConnection &db, const StoredArticle &article)
{
    db.exec(QStringLiteral("insert into main (GUID, NumberSt, NameSt, DateSt, TextSt, Tyajest) "
                           "select GUID, NumberSt, NameSt, DateSt, TextSt, Tyajest "
                           "from delivered.main where rowid = ?"),
            {article.rowid});
    db.exec(QStringLiteral("insert into Punkt (GUID, ref_main, NameSetProof, Notes, Sankcia, "
                           "Tyajest) select GUID, ref_main, NameSetProof, Notes, Sankcia, Tyajest "
                           "from delivered.Punkt where ref_main = ? order by rowid"),
            {article.key});
    db.exec(QStringLiteral("insert into sankciya (ID, ref_punkt, type_sankc, uslovie, nakazanie) "
                           "select ID, ref_punkt, type_sankc, uslovie, nakazanie "
                           "from delivered.sankciya where ref_punkt = ?1 or ref_punkt in "
                           "(select GUID from delivered.Punkt where ref_main = ?1) order by rowid"),
            {article.key});
}

// The article list shows the table's own order, so the rows are numbered again in the
// order the plan gives.
void arrange(const SqliteConnection &db, const Plan &plan, const QList<StoredArticle> &delivered)
{
    QList<qint64> rowids;
    rowids.reserve(plan.order.size());
    for (qint64 entry : plan.order) {
        if (entry >= 0) {
            rowids.append(entry);
            continue;
        }
        const QueryResult row = db.query(QStringLiteral("select rowid from main where GUID = ?"),
                                         {delivered[-1 - entry].key});
        rowids.append(row.rows.value(0).value(0).toLongLong());
    }
    const qint64 above = db.query(QStringLiteral("select coalesce(max(rowid), 0) + 1 from main"))
                             .rows[0][0]
                             .toLongLong();
    db.exec(QStringLiteral("update main set rowid = rowid + ?"), {above});
    for (qsizetype i = 0; i < rowids.size(); ++i)
        db.exec(QStringLiteral("update main set rowid = ? where rowid = ?"),
                {qint64(i + 1), rowids[i] + above});
}

bool kindsDiffer(const SqliteConnection &db)
{
    return !db.query(QStringLiteral("select 1 from delivered.sankc_type d where not exists "
                                    "(select 1 from sankc_type u where u.id = d.id and "
                                    "u.sankc_name is d.sankc_name)"))
                .rows.isEmpty();
}

QString doneMessage(const CodeUpgrade &done, const QString &version)
{
    QStringList lines = {
        QStringLiteral("Кодекс в базе данных обновлён до версии %1.").arg(version),
        QStringLiteral("Добавлено статей: %1.").arg(done.added),
        QStringLiteral("Обновлено статей: %1.").arg(done.updated),
        QStringLiteral("Оставлено в вашей редакции (вы их изменяли): %1.").arg(done.kept),
    };
    if (done.notRestored > 0)
        lines.append(
            QStringLiteral("Не добавлены статьи, которые вы удалили или перенумеровали: %1.")
                .arg(done.notRestored));
    if (done.removed > 0)
        lines.append(QStringLiteral("Удалены статьи, которых нет в новой редакции Кодекса: %1.")
                         .arg(done.removed));
    if (!done.backup.isEmpty())
        lines.append(
            QStringLiteral("Прежняя база данных сохранена в файле «%1».").arg(shown(done.backup)));
    return lines.join(QLatin1Char('\n'));
}

// A reason ends in a full stop, unless it ends in one already.
QString sentence(const QString &text)
{
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

QString failedMessage(const QString &why, const QString &version, const QString &database,
                      const QString &backup)
{
    QString text =
        (version.isEmpty() ? QStringLiteral("Кодекс не обновлён.")
                           : QStringLiteral("Кодекс не обновлён до версии %1.").arg(version)) +
        QLatin1Char('\n') + sentence(why) +
        QStringLiteral("\nБаза данных «%1» осталась прежней, программа работает с "
                       "прежней редакцией Кодекса.")
            .arg(shown(database));
    if (!backup.isEmpty())
        text += QStringLiteral("\nКопия базы данных сохранена в файле «%1».").arg(shown(backup));
    return text;
}

} // namespace

CodeUpgrade upgradeCode(const QString &userDatabase, const QString &deliveredDatabase,
                        const QString &recordFolder, const QDate &today)
{
    CodeUpgrade result;
    if (!QFileInfo(deliveredDatabase).isFile())
        return result;
    Stamp deliveredStamp;
    try {
        SqliteConnection delivered;
        delivered.openReadOnly(deliveredDatabase);
        const std::optional<Stamp> stamp = readStamp(delivered, QStringLiteral("main"));
        if (!stamp) // a Code without a stamp is nothing to bring anywhere
            return result;
        deliveredStamp = *stamp;
    } catch (const AppError &e) {
        result.outcome = CodeUpgrade::Outcome::Failed;
        result.message = failedMessage(e.text(), QString(), userDatabase, QString());
        return result;
    }

    SqliteConnection db;
    bool inTransaction = false;
    try {
        {
            // Most starts end here, reading nothing but the two stamps.
            SqliteConnection look;
            try {
                look.openReadOnly(userDatabase);
            } catch (const AppError &) {
                // Only a writer rolls back the journal a program that died mid-change left.
                look.open(userDatabase);
            }
            const std::optional<Stamp> stamp = readStamp(look, QStringLiteral("main"));
            if (stamp && (stamp->digest == deliveredStamp.digest ||
                          QVersionNumber::fromString(stamp->version) >
                              QVersionNumber::fromString(deliveredStamp.version)))
                return result;
            requireCodeTables(look, userDatabase);
        }
        const DeliveredRecord record = DeliveredRecord::load(recordFolder);

        db.open(userDatabase);
        db.exec(QStringLiteral("attach database ? as delivered"), {deliveredDatabase});
        // A read transaction first: it keeps every other writer from committing, so the
        // copy below and the change after it start from the same file. (The engine
        // copies nothing from a connection that has begun to write.) A writer that got
        // in first makes the change fail as "locked", with nothing written.
        db.execScript(QStringLiteral("begin"));
        inTransaction = true;
        const std::optional<Stamp> userStamp = readStamp(db, QStringLiteral("main"));
        const QList<StoredArticle> user = storedArticles(db, QStringLiteral("main"));
        const QList<StoredArticle> delivered = storedArticles(db, QStringLiteral("delivered"));
        const Plan plan = Planner(user, delivered, record, userStamp).plan(result);

        if (plan.changesArticles()) {
            result.backup = writeBackup(db, userDatabase, today);
            QHash<qint64, const StoredArticle *> byRowid;
            for (const StoredArticle &u : user)
                byRowid.insert(u.rowid, &u);
            for (qint64 rowid : plan.dropped)
                dropArticle(db, *byRowid.value(rowid));
            for (int i : plan.brought)
                bringArticle(db, delivered[i]);
            arrange(db, plan, delivered);
        }
        if (kindsDiffer(db))
            db.exec(QStringLiteral("insert into sankc_type (id, sankc_name) select id, sankc_name "
                                   "from delivered.sankc_type where true on conflict (id) do "
                                   "update set sankc_name = excluded.sankc_name"));
        writeStamp(db, deliveredStamp);
        db.execScript(QStringLiteral("commit"));
        inTransaction = false;
    } catch (const AppError &e) {
        if (inTransaction) {
            try {
                db.execScript(QStringLiteral("rollback"));
            } catch (const AppError &) {
                // Closing the connection rolls back what is left.
            }
        }
        CodeUpgrade failed;
        failed.outcome = CodeUpgrade::Outcome::Failed;
        failed.backup = result.backup;
        failed.message =
            failedMessage(e.text(), deliveredStamp.version, userDatabase, failed.backup);
        return failed;
    }

    result.outcome = CodeUpgrade::Outcome::Upgraded;
    if (result.added + result.updated + result.kept + result.removed > 0 ||
        !result.backup.isEmpty())
        result.message = doneMessage(result, deliveredStamp.version);
    return result;
}
