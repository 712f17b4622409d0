// SPDX-License-Identifier: GPL-3.0-or-later
#include "codebuild.h"

#include "db/deliveredcode.h"
#include "db/deliveredrecord.h"
#include "db/schema.h"
#include "db/severity.h"
#include "platform/data/apperror.h"
#include "platform/data/naturalorder.h"
#include "platform/data/sqliteconnection.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <numeric>

namespace {

// Turns each sanction's kind name back into its numeric id through `kinds` and lets ownerSeverity
// decide; a name missing from `kinds` comes through as 0, and a null QVariant stands for no
// severity.
QVariant severityOf(const QList<SanctionText> &sanctions, const QMap<int, QString> &kinds)
{
    QList<SanctionTerms> terms;
    for (const SanctionText &s : sanctions)
        terms.append({kinds.key(s.kind), s.punishment});
    const auto severity = ownerSeverity(terms);
    return severity ? QVariant(severityText(*severity)) : QVariant();
}

// `part` is empty for the own sanctions of an article without parts.
void insertSanctions(const SqliteConnection &db, const QString &article, const QString &part,
                     const QString &owner, const QList<SanctionText> &sanctions,
                     const QMap<int, QString> &kinds, const QString &file)
{
    // Positions count from 1 for each owner: an owner's first sanction gets key position 1, its
    // second 2, and the next call starts again.
    int position = 0;
    for (const SanctionText &s : sanctions) {
        // The default 0 marks a kind name absent from sankc_type.txt, so an id of 0 cannot pass
        // here.
        const int kind = kinds.key(s.kind, 0);
        if (kind == 0)
            throw AppError(QStringLiteral("%1: вид наказания «%2» не назван в sankc_type.txt")
                               .arg(file, s.kind));
        db.exec(QStringLiteral("insert into sankciya (ID, ref_punkt, type_sankc, uslovie, "
                               "nakazanie) values (?, ?, ?, ?, ?)"),
                {DeliveredCode::sanctionKey(article, part, ++position), owner, kind, s.condition,
                 s.punishment});
    }
}

} // namespace

// Each file is appended to `files` next to its article, so the same index finds both when
// buildCode reports an error.
CodeText readCode(const QString &dataFolder)
{
    CodeText code;
    code.kinds = readSanctionKinds(dataFolder + QStringLiteral("/sankc_type.txt"));
    const QDir codeDir(dataFolder + QStringLiteral("/code"));
    for (const QString &f : codeDir.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        code.articles.append(readArticle(codeDir.filePath(f)));
        code.files.append(codeDir.filePath(f));
    }
    return code;
}

void buildCode(const SqliteConnection &db, const CodeText &code, const QString &version)
{
    const QMap<int, QString> &kinds = code.kinds;
    const QList<ArticleText> &articles = code.articles;
    // The article list shows rows in the order they were stored: the Code's order.
    QList<int> order(articles.size());
    // Indexes are sorted rather than the articles, so `articles[i]` and `code.files[i]` stay
    // paired; the stable sort keeps file-list order for numbers naturalCompare finds equal.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return naturalCompare(articles[x].number, articles[y].number) < 0;
    });

    // The schema runs before the transaction opens; every row and the stamp follow inside it.
    db.execScript(codeSchemaSql());
    db.execScript(QStringLiteral("begin"));
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        db.exec(QStringLiteral("insert into sankc_type (id, sankc_name) values (?, ?)"),
                {it.key(), it.value()});
    for (int i : order) {
        const ArticleText &a = articles[i];
        const QString &file = code.files[i];
        const QString key = DeliveredCode::articleKey(a.number);
        // Only an article without parts gets a severity in its own row; with parts, each Punkt row
        // carries one instead.
        db.exec(QStringLiteral("insert into main (GUID, NumberSt, NameSt, DateSt, TextSt, "
                               "Tyajest) values (?, ?, ?, ?, ?, ?)"),
                {key, a.number, a.title, a.date, a.text,
                 a.parts.isEmpty() ? severityOf(a.sanctions, kinds) : QVariant()});
        // Own sanctions go in even when the article also has parts, under the article key with an
        // empty part.
        insertSanctions(db, a.number, QString(), key, a.sanctions, kinds, file);
        for (const PartText &p : a.parts) {
            const QString point = DeliveredCode::partKey(a.number, p.number);
            // Punishments of the part are joined for the Sankcia column: "штраф" and "арест" give
            // "штраф; арест".
            QStringList summary;
            for (const SanctionText &s : p.sanctions)
                summary.append(s.punishment);
            db.exec(QStringLiteral("insert into Punkt (GUID, ref_main, NameSetProof, Notes, "
                                   "Sankcia, Tyajest) values (?, ?, ?, ?, ?, ?)"),
                    {point, key, p.number, p.text, summary.join(QStringLiteral("; ")),
                     severityOf(p.sanctions, kinds)});
            insertSanctions(db, a.number, p.number, point, p.sanctions, kinds, file);
        }
    }
    const QString main = QStringLiteral("main");
    // The digest is read back from the rows just stored in `main`, so the stamp describes what the
    // database holds.
    DeliveredCode::writeStamp(
        db, {version, DeliveredCode::digest(DeliveredCode::storedArticles(db, main))});
    db.execScript(QStringLiteral("commit"));
}

void buildCodeFile(const QString &dataFolder, const QString &target, const QString &version)
{
    const CodeText code = readCode(dataFolder);
    // A leftover `.part` from an earlier run is removed first, so the build starts on an empty
    // file.
    const QString temporary = target + QStringLiteral(".part");
    QFile::remove(temporary);
    {
        // The connection lives in this block so that it is closed before the file is renamed.
        SqliteConnection db;
        db.openForBuild(temporary);
        buildCode(db, code, version);
    }
    // The old target is removed only after a full build; if buildCode throws, the target stays and
    // only the `.part` file is left.
    QFile::remove(target);
    if (!QFile::rename(temporary, target))
        throw AppError(QStringLiteral("не удалось записать %1").arg(target));
}

DeliveredState deliveredState(const QString &dataFolder, const QString &version,
                              const QString &origin)
{
    SqliteConnection db;
    // Building in memory gives the same rows as buildCodeFile without writing a file, and the
    // fingerprints are then keyed by article number.
    db.openInMemory();
    buildCode(db, readCode(dataFolder), version);
    const QList<DeliveredCode::StoredArticle> articles =
        DeliveredCode::storedArticles(db, QStringLiteral("main"));
    DeliveredState state{version, DeliveredCode::digest(articles), origin, {}};
    for (const DeliveredCode::StoredArticle &a : articles)
        state.fingerprints.insert(a.number, a.fingerprint);
    return state;
}
