// SPDX-License-Identifier: GPL-3.0-or-later
#include "dm.h"

#include "codefilecheck.h"
#include "severity.h"

#include "platform/data/apperror.h"
#include "platform/data/appfolder.h"
#include "platform/data/errorreport.h"

#include <QDir>
#include <QScopeGuard>
#include <QUuid>

// Every dataset is a child of this object on ADOConnection1; DataModuleCreate then links, wires
// and opens them, so it must run after all of them exist.
TDM::TDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    // The table and the key column that each dataset edits.
    auto make = [this](const char *name, const char *table, const char *key) {
        auto *d = new Dataset(&ADOConnection1, QString::fromLatin1(table),
                              QString::fromLatin1(key), this);
        d->setObjectName(QString::fromLatin1(name));
        return d;
    };
    adsmain = make("adsmain", "main", "GUID");
    adspunkt = make("adspunkt", "Punkt", "GUID");
    adsSankciy = make("adsSankciy", "sankciya", "ID");
    adstypesanck = make("adstypesanck", "sankc_type", "id");
    ADODataSet1 = make("ADODataSet1", "main", "GUID");
    ADODataSet2 = make("ADODataSet2", "Punkt", "GUID");
    ADODataSet3 = make("ADODataSet3", "main", "GUID");
    ADODataSet4 = make("ADODataSet4", "Punkt", "GUID");
    ADODataSet5 = make("ADODataSet5", "main", "GUID");
    ADODataSet6 = make("ADODataSet6", "Punkt", "GUID");
    ADODataSet7 = make("ADODataSet7", "main", "GUID");
    ADODataSet8 = make("ADODataSet8", "Punkt", "GUID");
    ADODataSet9 = make("ADODataSet9", "main", "GUID");
    ADODataSet10 = make("ADODataSet10", "Punkt", "GUID");
    DataModuleCreate();
}

TDM::~TDM() { DataModuleDestroy(); }

QString TDM::pickerQuery()
{
    // The starting text of each article picker; their rows are answered by fromMemory below.
    return QStringLiteral("select *\r\nfrom main \r\nwhere ((NumberSt like '%') and (Namest like '%'))");
}

// A random key in braces and upper case, for rows the user adds.
QString TDM::NewGUID() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

void TDM::DataModuleCreate()
{
    const auto key = QStringLiteral("GUID");
    adsmain->setSql(mainQuery());
    adspunkt->setSql(QStringLiteral("select * from Punkt"));
    // Points follow the current article through Punkt.ref_Main = main.GUID.
    adspunkt->setMaster(adsmain, key, QStringLiteral("ref_Main"));
    adsSankciy->setSql(QStringLiteral("select * from sankciya"));
    // Sanctions start out following the article; linkSanctionsTo moves them to another owner.
    adsSankciy->setMaster(adsmain, key, QStringLiteral("ref_punkt"));
    adstypesanck->setSql(QStringLiteral("select * from sankc_type"));

    // Shared with the pickers below, so a row added in any article or point dataset gets its keys.
    auto articleInsert = [this](Dataset &d) { adsmainAfterInsert(d); };
    auto pointInsert = [this](Dataset &d) { adspunktAfterInsert(d); };
    adsmain->afterInsert = articleInsert;
    adspunkt->afterInsert = pointInsert;
    adsSankciy->afterInsert = [this](Dataset &d) { adsSankciyAfterInsert(d); };
    // The owner's category is written as part of the sanction's save or deletion: one
    // edit of the Code, announced once, when the sanction's post or delete is done.
    const auto deriving = [this](void (TDM::*derive)(Dataset &)) {
        // m_deriving stays raised while the owner's category is written, and the guard lowers it
        // even when derive throws.
        return [this, derive](Dataset &d) {
            ++m_deriving;
            const auto done = qScopeGuard([this] { --m_deriving; });
            (this->*derive)(d);
        };
    };
    // adsmainAfterPost is handed the sanctions dataset, not the article one.
    adsSankciy->afterPost = deriving(&TDM::adsmainAfterPost);
    adsSankciy->afterDelete = deriving(&TDM::adsSankciyAfterDelete);
    for (Dataset *edited : {adsmain, adspunkt, adsSankciy}) {
        // The owner's post while deriving is not announced on its own; the sanction's post
        // announces the edit once. Deletions are always announced.
        connect(edited, &Dataset::posted, this, [this] {
            if (m_deriving == 0)
                Q_EMIT codeChanged();
        });
        connect(edited, &Dataset::deleted, this, &TDM::codeChanged);
    }

    // Five article-and-point pairs; in each, the points follow their own article.
    Dataset *pickers[][2] = {{ADODataSet1, ADODataSet2},
                             {ADODataSet3, ADODataSet4},
                             {ADODataSet5, ADODataSet6},
                             {ADODataSet7, ADODataSet8},
                             {ADODataSet9, ADODataSet10}};
    // adsmain and every article picker take their rows from m_articles instead of querying the
    // file.
    const auto fromMemory = [this](const QString &sql, const QVariantList &params,
                                   QueryResult &result) {
        return m_articles.answer(sql, params, result);
    };
    adsmain->setRowSource(fromMemory);
    for (auto &pair : pickers) {
        pair[0]->setSql(pickerQuery());
        pair[0]->setRowSource(fromMemory);
        pair[0]->afterInsert = articleInsert;
        pair[1]->setSql(QStringLiteral("select * from Punkt"));
        pair[1]->setMaster(pair[0], key, QStringLiteral("ref_Main"));
        pair[1]->afterInsert = pointInsert;
    }

    // The connection is closed before the hook is set, so the open below starts afresh.
    ADOConnection1.close();
    ADOConnection1.afterConnect = [this] { ADOConnection1AfterConnect(); };
    try {
        // An AppError raised while opening lands in the catch below.
        ADOConnection1.open(AppFolder() + databaseFileName());
    } catch (const AppError &e) {
        // The program still starts: every list stays empty, nothing is read from the file
        // or written to it, and the user sees why.
        for (Dataset *d : findChildren<Dataset *>())
            d->close();
        ADOConnection1.close();
        ErrorReport::report(e.text());
    }
}

void TDM::ADOConnection1AfterConnect()
{
    // Rows kept from the file opened before are dropped before anything reads the new one.
    m_articles.clear(); // the rows of the file before
    // The check runs before any dataset opens.
    CodeFileCheck::requireUsable(ADOConnection1);
    try {
        for (Dataset *d : {adsmain, adspunkt, adsSankciy, adstypesanck, ADODataSet1, ADODataSet2,
                           ADODataSet3, ADODataSet4, ADODataSet5, ADODataSet6, ADODataSet7,
                           ADODataSet8, ADODataSet9, ADODataSet10})
            d->open();
    } catch (const AppError &e) {
        // The engine's text is wrapped with the file's path.
        throw AppError(QStringLiteral("Не удалось прочитать базу данных «%1»: %2")
                           .arg(QDir::toNativeSeparators(ADOConnection1.path()), e.text()));
    }
    // A key warning is only reported; the database stays open.
    if (const QString warning = CodeFileCheck::keyWarning(ADOConnection1); !warning.isEmpty())
        ErrorReport::report(warning);
}

void TDM::DataModuleDestroy()
{
    for (Dataset *d : findChildren<Dataset *>())
        d->close();
    ADOConnection1.close();
}

void TDM::linkSanctionsTo(Dataset *owner)
{
    // Reopening after the master changes lists only the sanctions whose ref_punkt is the new
    // owner's GUID.
    adsSankciy->close();
    adsSankciy->setMaster(owner, QStringLiteral("GUID"), QStringLiteral("ref_punkt"));
    adsSankciy->open();
}

void TDM::adsmainAfterInsert(Dataset &dataset)
{
    dataset.setValue(QStringLiteral("GUID"), NewGUID());
}

void TDM::adspunktAfterInsert(Dataset &dataset)
{
    // Always the reference page's article, whichever dataset the point is added in.
    dataset.setValue(QStringLiteral("GUID"), NewGUID());
    // The reference page's current article, even when the point is added in a picker pair.
    dataset.setValue(QStringLiteral("ref_main"), adsmain->value(QStringLiteral("GUID")));
}

QList<SanctionTerms> TDM::sanctionsOf(const QString &ownerKey) const
{
    QList<SanctionTerms> terms;
    // Nothing when the file is closed or the owner has no key.
    if (!ADOConnection1.isOpen() || ownerKey.isEmpty())
        return terms;
    // Ordered by rowid, the same order the fingerprint uses.
    const QueryResult r = ADOConnection1.query(
        QStringLiteral("select type_sankc, nakazanie from sankciya where ref_punkt = ? "
                       "order by rowid"),
        {ownerKey});
    for (const QList<QVariant> &row : r.rows)
        terms.append({row.value(0), row.value(1).toString()});
    return terms;
}

void TDM::adsSankciyAfterInsert(Dataset &dataset)
{
    dataset.setValue(QStringLiteral("ID"), NewGUID());
    // The current point owns the new sanction when the point list has rows; otherwise the article
    // owns it.
    const Dataset *owner = adspunkt->recordCount() > 0 ? adspunkt : adsmain;
    dataset.setValue(QStringLiteral("ref_punkt"), owner->value(QStringLiteral("GUID")));
}

// Recomputed from the sanctions still listed.
void TDM::adsSankciyAfterDelete(Dataset &sanctions)
{
    // Left as it was, a point would keep the category of a sanction it no longer has.
    adsmainAfterPost(sanctions);
}

// Collects the kind and punishment of every listed sanction; when ownerSeverity gives none, the
// owner is left untouched.
void TDM::adsmainAfterPost(Dataset &sanctions)
{
    QList<SanctionTerms> terms;
    for (int row = 0; row < sanctions.recordCount(); ++row)
        terms.append({sanctions.valueAt(row, QStringLiteral("type_sankc")),
                      sanctions.valueAt(row, QStringLiteral("nakazanie")).toString()});
    const std::optional<Severity> severity = ownerSeverity(terms);
    if (!severity)
        return;

    // The owner is the record the sanctions are listed for: the current point while
    // they follow the points, the article while they follow the articles.
    Dataset *owner = sanctions.master();
    // A master other than these two falls back to the same choice adsSankciyAfterInsert makes.
    if (owner != adspunkt && owner != adsmain)
        owner = adspunkt->recordCount() > 0 ? adspunkt : adsmain;
    // With no current owner row there is nothing to write.
    if (owner->recNo() < 0)
        return;

    // Written in the sanction's own transaction: when the owner cannot take its category,
    // the sanction is not stored either, and the error says why.
    const bool wasEditing = owner->state() == DatasetState::Edit;
    // The rollback cancels only an edit this method began; an edit the user already had open is
    // left alone.
    if (!wasEditing)
        ADOConnection1.onRollback([owner = QPointer<Dataset>(owner)] {
            if (owner)
                owner->cancel();
        });
    // On failure the edit begun here is cancelled and the error is rethrown, so the sanction's
    // post fails with it.
    try {
        owner->edit();
        owner->setValue(QStringLiteral("Tyajest"), severityText(*severity));
        owner->post();
    } catch (...) {
        if (!wasEditing)
            owner->cancel();
        throw;
    }
}
