// SPDX-License-Identifier: GPL-3.0-or-later
// The data module over a small Code file: opening, keys and owner links of new
// records, the category written when a sanction is saved, and the files it refuses.

#include "db/dm.h"
#include "platform/data/apperror.h"
#include "platform/data/appfolder.h"
#include "platform/widgets/messages.h"
#include "support/codefixture.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Matches a braced key of 8-4-4-4-12 uppercase hex digits, 38 characters in all (32 digits, 4
// hyphens, 2 braces); a lowercase digit or a missing brace fails it.
const QRegularExpression registryKey(QStringLiteral(
    "^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
// The expected Cyrillic texts are UTF-8 literals, so they are converted from UTF-8; QLatin1String
// would turn each byte into a separate character and no comparison would match.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }
} // namespace

// Each test function gets a fresh copy of the Code in its own temporary folder, set as AppFolder,
// and a new data module over it. init builds them and cleanup destroys the module, so one test's
// saves never show in the next.
class DataModuleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Recording starts before the module is built so any message from opening the file is
    // captured, and AppFolder is set first because the module reads the file from there.
    void init();
    // The module is destroyed here, before the next init replaces the temporary folder and its
    // file.
    void cleanup();
    void opensEveryDatasetFromAppFolder();
    void newKeysAreRegistryGuids();
    void sanctionsOfAnOwnerInTheirOrder();
    void newRecordsGetKeysAndOwners();
    void savingSanctionDerivesPointSeverity();
    void savingSanctionDerivesArticleSeverity();
    void derivationPostsPendingOwnerEdit();
    void deletingSanctionRederivesOwner_data();
    void deletingSanctionRederivesOwner();
    void sanctionAndItsOwnersCategoryAreOneChange_data();
    void sanctionAndItsOwnersCategoryAreOneChange();
    void editsOfTheCodeAreAnnounced();
    void unusableFileLeavesListsEmpty_data();
    void unusableFileLeavesListsEmpty();
    void fileLockedByAnotherProgramIsReported();

private:
    // Reads through its own connection, so the answer is what the file holds and not what the
    // module's datasets show. The table name can't be bound as a parameter and is spliced into the
    // SQL, while the key is bound; with no matching row the result is an empty string.
    QString storedSeverity(const char *table, const char *guid) const
    {
        SqliteConnection check;
        check.open(path);
        return check
            .query(QStringLiteral("select Tyajest from %1 where GUID = ?").arg(QLatin1String(table)),
                   {QLatin1String(guid)})
            .rows.value(0)
            .value(0)
            .toString();
    }
    // Mirrors the article editor: sanctions follow the current point, or the article itself when
    // it has no points.
    void moveArticleTo(const char *guid)
    {
        QVERIFY(dm->adsmain->locate(QStringLiteral("GUID"), QLatin1String(guid)));
        dm->linkSanctionsTo(dm->adspunkt->recordCount() > 0 ? dm->adspunkt : dm->adsmain);
    }

    // Held by pointer so init can replace it for each test.
    std::unique_ptr<QTemporaryDir> dir;
    QString path;
    std::unique_ptr<TDM> dm;
};

void DataModuleTest::init()
{
    Messages::startRecording();
    dir = std::make_unique<QTemporaryDir>();
    path = CodeFixture::write(dir->path());
    setAppFolder(dir->path());
    dm = std::make_unique<TDM>();
}

void DataModuleTest::cleanup()
{
    dm.reset();
    Messages::stopRecording();
}

void DataModuleTest::opensEveryDatasetFromAppFolder()
{
    // Started from elsewhere, the module still reads the file beside the program.
    dm.reset();
    QTemporaryDir elsewhere;
    // The working folder is moved before the module is built, so a path taken relative to it would
    // miss the file.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    dm = std::make_unique<TDM>();
    QCOMPARE(Messages::recorded(), QStringList());

    const QList<Dataset *> all = dm->findChildren<Dataset *>();
    // Counts every Dataset child of the module, so adding or removing a dataset changes this
    // number.
    QCOMPARE(all.size(), 14);
    for (const Dataset *d : all)
        QVERIFY2(d->isActive(), qPrintable(d->objectName()));

    // With 8 articles and 6 in each picker, the fixture has 2 articles lacking a number or a
    // title.
    QCOMPARE(dm->adsmain->recordCount(), 8); // every article, the incomplete ones too
    QCOMPARE(dm->adspunkt->recordCount(), 2);
    QCOMPARE(dm->adsSankciy->recordCount(), 0); // 105 keeps its sanctions on its points
    QCOMPARE(dm->adstypesanck->recordCount(), 6);
    // The pickers leave out articles without a number or a title.
    for (Dataset *picker : {dm->ADODataSet1, dm->ADODataSet3, dm->ADODataSet5, dm->ADODataSet7,
                            dm->ADODataSet9})
        QCOMPARE(picker->recordCount(), 6);
    // Locating C in ADODataSet5 puts ADODataSet6 on C1, and ADODataSet2, left alone, shows A1.
    dm->ADODataSet5->locate(QStringLiteral("GUID"), QStringLiteral("C"));
    QCOMPARE(dm->ADODataSet6->value(QStringLiteral("GUID")), QVariant(QStringLiteral("C1")));
    QCOMPARE(dm->ADODataSet2->value(QStringLiteral("GUID")), QVariant(QStringLiteral("A1")));
}

void DataModuleTest::sanctionsOfAnOwnerInTheirOrder()
{
    // Sanctions come back in their stored order: for A2, kind 10 first and kind 11 second.
    const QList<SanctionTerms> a2 = dm->sanctionsOf(QStringLiteral("A2"));
    QCOMPARE(a2.size(), 2);
    QCOMPARE(a2[0].type.toInt(), 10);
    QCOMPARE(a2[0].punishment, s("лишение свободы на срок от восьми до двадцати лет"));
    QCOMPARE(a2[1].type.toInt(), 11);
    // An article without points keeps its own sanctions under its key.
    QCOMPARE(dm->sanctionsOf(QStringLiteral("B")).size(), 2);
    // An unknown key and an empty key both give an empty list.
    QCOMPARE(dm->sanctionsOf(QStringLiteral("no such key")).size(), 0);
    QCOMPARE(dm->sanctionsOf(QString()).size(), 0);
}

void DataModuleTest::newKeysAreRegistryGuids()
{
    const QString a = TDM::NewGUID();
    QVERIFY2(registryKey.match(a).hasMatch(), qPrintable(a));
    QCOMPARE(a.size(), 38);
    QVERIFY(a != TDM::NewGUID());
}

void DataModuleTest::newRecordsGetKeysAndOwners()
{
    // A new article gets its key as soon as the insert starts, while its number stays null; cancel
    // keeps anything from being saved.
    dm->adsmain->insert();
    QVERIFY(registryKey.match(dm->adsmain->value(QStringLiteral("GUID")).toString()).hasMatch());
    QVERIFY(dm->adsmain->value(QStringLiteral("NumberSt")).isNull());
    dm->adsmain->cancel();

    // A point added to an article without points, in the reference page's set or a picker's.
    moveArticleTo("B");
    // The new point takes the current article B as its owner in ref_main.
    dm->adspunkt->insert();
    QVERIFY(registryKey.match(dm->adspunkt->value(QStringLiteral("guid")).toString()).hasMatch());
    QCOMPARE(dm->adspunkt->value(QStringLiteral("ref_main")), QVariant(QStringLiteral("B")));
    dm->adspunkt->cancel();
    // The owner comes from the reference page's current article B, not from the article this set
    // stands at.
    dm->ADODataSet2->insert(); // its own article set stands at 105, the reference page at 116.1
    QCOMPARE(dm->ADODataSet2->value(QStringLiteral("ref_main")), QVariant(QStringLiteral("B")));
    dm->ADODataSet2->cancel();

    // A sanction goes to the article while it has no points ...
    dm->adsSankciy->insert();
    QVERIFY(registryKey.match(dm->adsSankciy->value(QStringLiteral("ID")).toString()).hasMatch());
    QCOMPARE(dm->adsSankciy->value(QStringLiteral("ref_punkt")), QVariant(QStringLiteral("B")));
    dm->adsSankciy->cancel();
    // ... and to the current point once it has some.
    moveArticleTo("C");
    dm->adspunkt->next();
    dm->adsSankciy->insert();
    QCOMPARE(dm->adsSankciy->value(QStringLiteral("ref_punkt")), QVariant(QStringLiteral("C2")));
    dm->adsSankciy->cancel();
}

void DataModuleTest::savingSanctionDerivesPointSeverity()
{
    // C1 holds two sanctions in the fixture.
    moveArticleTo("C");
    QCOMPARE(dm->adsSankciy->recordCount(), 2);
    dm->adsSankciy->insert();
    dm->adsSankciy->setValue(QStringLiteral("type_sankc"), 10);
    dm->adsSankciy->setValue(QStringLiteral("nakazanie"), s("от шести месяцев до трех лет"));
    dm->adsSankciy->post();

    // The derived category is written to the file and to the current point record alike.
    QCOMPARE(storedSeverity("Punkt", "C1"), s("средняя тяжесть"));
    QCOMPARE(dm->adspunkt->value(QStringLiteral("Tyajest")), QVariant(s("средняя тяжесть")));
    QCOMPARE(storedSeverity("Punkt", "C2"), s("средняя тяжесть")); // untouched
    // An article with points gets no category of its own from its points' sanctions.
    QVERIFY(storedSeverity("main", "C").isEmpty());
    QCOMPARE(dm->adsSankciy->recNo(), 2); // the saved sanction stays current

    // A milder term on another sanction does not lower the category.
    dm->adsSankciy->first();
    dm->adsSankciy->edit();
    dm->adsSankciy->setValue(QStringLiteral("type_sankc"), 10);
    dm->adsSankciy->setValue(QStringLiteral("nakazanie"), s("до двенадцати лет"));
    dm->adsSankciy->post();
    // With one sanction now up to twelve years and the new one up to three, the stored category is
    // the one the twelve-year term gives.
    QCOMPARE(storedSeverity("Punkt", "C1"), s("особо тяжкое"));
}

void DataModuleTest::savingSanctionDerivesArticleSeverity()
{
    moveArticleTo("B");
    QCOMPARE(dm->adsSankciy->recordCount(), 2);
    dm->adsSankciy->insert();
    dm->adsSankciy->setValue(QStringLiteral("type_sankc"), 10);
    dm->adsSankciy->setValue(QStringLiteral("nakazanie"), s("лишение свободы на срок до десяти лет"));
    dm->adsSankciy->post();
    // Kind 10 with a term up to ten years gives this category, stored on the article row because B
    // has no points.
    QCOMPARE(storedSeverity("main", "B"), s("тяжкое"));

    dm->adsSankciy->edit();
    // Only the kind changes, term kept, and the category drops; so the kind weighs in, and the
    // category can go down when the changed sanction was the one that set it.
    dm->adsSankciy->setValue(QStringLiteral("type_sankc"), 5);
    dm->adsSankciy->post();
    QCOMPARE(storedSeverity("main", "B"), s("небольшая тяжесть"));
    QCOMPARE(Messages::recorded(), QStringList());
}

void DataModuleTest::derivationPostsPendingOwnerEdit()
{
    moveArticleTo("C");
    // The point is left in edit with an unsaved Notes change while its sanction is saved.
    dm->adspunkt->edit();
    dm->adspunkt->setValue(QStringLiteral("Notes"), s("Кража (новая редакция)"));
    // Saving a sanction while the point is being edited stores both.
    dm->adsSankciy->moveTo(1);
    dm->adsSankciy->edit();
    dm->adsSankciy->setValue(QStringLiteral("nakazanie"), s("лишение свободы на срок до четырех лет"));
    dm->adsSankciy->post();
    SqliteConnection check;
    check.open(path);
    // A separate connection confirms the pending Notes and the derived category both reached the
    // file.
    const QueryResult r = check.query(QStringLiteral("select Notes, Tyajest from Punkt where GUID = 'C1'"));
    QCOMPARE(r.rows.value(0).value(0).toString(), s("Кража (новая редакция)"));
    QCOMPARE(r.rows.value(0).value(1).toString(), s("средняя тяжесть"));
}

void DataModuleTest::deletingSanctionRederivesOwner_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("owner"); // a point, or the article itself
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("before"); // the owner's category before the harsher sanction
    QTest::newRow("point") << s("C") << s("C2") << s("Punkt") << s("средняя тяжесть");
    QTest::newRow("article without points") << s("B") << s("B") << s("main") << s("небольшая тяжесть");
}

void DataModuleTest::deletingSanctionRederivesOwner()
{
    QFETCH(QString, article);
    QFETCH(QString, owner);
    QFETCH(QString, table);
    QFETCH(QString, before);
    // storedSeverity takes char pointers, and the keys and table names here are plain ASCII.
    const auto stored = [&] {
        return storedSeverity(table.toLatin1().constData(), owner.toLatin1().constData());
    };
    moveArticleTo(article.toLatin1().constData());
    // Only the point row needs a point chosen; for B the owner is the article itself.
    if (owner != article)
        QVERIFY(dm->adspunkt->locate(QStringLiteral("GUID"), owner));
    dm->adsSankciy->insert();
    // Kind 12 with no term gives the harshest category here, whatever the others give.
    dm->adsSankciy->setValue(QStringLiteral("type_sankc"), 12);
    dm->adsSankciy->post();
    QCOMPARE(stored(), s("особо тяжкое"));

    // The harsher sanction goes: the owner is what the others make it again.
    dm->adsSankciy->remove();
    QCOMPARE(stored(), before);
    // After the removal the dataset is back in browse, not left in an edit state.
    QCOMPARE(dm->adsSankciy->state(), DatasetState::Browse);

    // With the last sanction gone the owner keeps the category it had.
    while (dm->adsSankciy->recordCount() > 0)
        dm->adsSankciy->remove();
    QCOMPARE(stored(), before);
    QCOMPARE(Messages::recorded(), QStringList());
}

void DataModuleTest::sanctionAndItsOwnersCategoryAreOneChange_data()
{
    QTest::addColumn<QString>("action"); // insert, edit or delete a sanction of point C2
    QTest::addColumn<bool>("reader");    // the obstacle: another program reading the file,
                                         // or else the point refusing its category
    QTest::newRow("a new sanction is not stored when its point refuses the category")
        << s("insert") << false;
    QTest::newRow("an edited sanction is not stored when its point refuses the category")
        << s("edit") << false;
    QTest::newRow("a deleted sanction stays when its point refuses the category")
        << s("delete") << false;
    QTest::newRow("a new sanction is not stored when another program keeps the file from committing")
        << s("insert") << true;
    QTest::newRow("a deleted sanction stays when another program keeps the file from committing")
        << s("delete") << true;
}

void DataModuleTest::sanctionAndItsOwnersCategoryAreOneChange()
{
    QFETCH(QString, action);
    QFETCH(bool, reader);
    // Ordered by ID so two reads of the same rows compare equal.
    const auto sanctionsInFile = [&] {
        SqliteConnection check;
        check.open(path);
        return check
            .query(QStringLiteral("select ID, type_sankc from sankciya where ref_punkt = 'C2' "
                                  "order by ID"))
            .rows;
    };
    moveArticleTo("C");
    QVERIFY(dm->adspunkt->locate(QStringLiteral("GUID"), QStringLiteral("C2")));
    Dataset *sanctions = dm->adsSankciy;
    // A delete needs a sanction whose removal would change C2's category, so a kind 12 one is
    // saved first; it stays current and is the one removed later.
    if (action == s("delete")) {
        sanctions->insert();
        sanctions->setValue(QStringLiteral("type_sankc"), 12);
        sanctions->post();
    }
    // Snapshot of the file and of the dataset before the obstacle is set up.
    const auto fileBefore = sanctionsInFile();
    const QString categoryBefore = storedSeverity("Punkt", "C2");
    const int countBefore = sanctions->recordCount();
    const QVariant deleted = sanctions->value(QStringLiteral("ID"));

    SqliteConnection other;
    other.open(path);
    if (reader) {
        // An open read transaction on another connection; the test expects it to keep the module's
        // save from committing.
        other.exec(QStringLiteral("begin"));
        other.query(QStringLiteral("select count(*) from main"));
    } else {
        // The trigger lets the sanction's own row be written but aborts the update of the point's
        // category, so the whole change has to be undone.
        other.exec(QStringLiteral("create trigger refuse before update of Tyajest on Punkt "
                                  "begin select raise(abort, 'категория не принята'); end"));
    }
    if (action == s("insert"))
        sanctions->insert();
    else if (action == s("edit"))
        sanctions->edit();
    if (action == s("delete")) {
        // The failed delete leaves the sanction in place and current, and the dataset in browse.
        QVERIFY_THROWS_EXCEPTION(AppError, sanctions->remove());
        QCOMPARE(sanctions->state(), DatasetState::Browse);
        QCOMPARE(sanctions->recordCount(), countBefore);
        QCOMPARE(sanctions->value(QStringLiteral("ID")), deleted);
    } else {
        sanctions->setValue(QStringLiteral("type_sankc"), 12);
        // The failed post keeps the record in insert or edit with the value set, so the dialog can
        // retry.
        QVERIFY_THROWS_EXCEPTION(AppError, sanctions->post());
        // Still being edited, for the dialog to save again or give up.
        QCOMPARE(sanctions->state(), action == s("insert") ? DatasetState::Insert
                                                           : DatasetState::Edit);
        QCOMPARE(sanctions->value(QStringLiteral("type_sankc")), QVariant(12));
    }
    // The point shows what the file holds, and is not left half edited.
    QCOMPARE(dm->adspunkt->state(), DatasetState::Browse);
    QCOMPARE(dm->adspunkt->value(QStringLiteral("Tyajest")).toString(), categoryBefore);
    // The failure comes as an exception to the caller; no message is shown from here.
    QCOMPARE(Messages::recorded(), QStringList());

    // Once the obstacle is gone the same change goes through, whole.
    if (reader)
        other.exec(QStringLiteral("commit"));
    else
        other.exec(QStringLiteral("drop trigger refuse"));
    other.close();
    // Nothing of the failed attempt reached the file, neither the sanction nor the category.
    QCOMPARE(sanctionsInFile(), fileBefore);
    QCOMPARE(storedSeverity("Punkt", "C2"), categoryBefore);
    // The same dataset state is saved again and this time goes through.
    if (action == s("delete"))
        sanctions->remove();
    else
        sanctions->post();
    QCOMPARE(sanctionsInFile().size(), fileBefore.size() + (action == s("insert")   ? 1
                                                            : action == s("delete") ? -1
                                                                                    : 0));
    // Removing the kind 12 sanction brings C2 back to its fixture category; adding or editing to
    // kind 12 raises it.
    const QString after = action == s("delete") ? s("средняя тяжесть") : s("особо тяжкое");
    QCOMPARE(storedSeverity("Punkt", "C2"), after);
    QCOMPARE(dm->adspunkt->value(QStringLiteral("Tyajest")).toString(), after);
}

void DataModuleTest::editsOfTheCodeAreAnnounced()
{
    QSignalSpy changed(dm.get(), &TDM::codeChanged);
    // The slot reads the file, so it shows the category was already stored when the signal fired.
    QString seen; // the point's category as the last announcement found it
    const auto look =
        connect(dm.get(), &TDM::codeChanged, this, [&] { seen = storedSeverity("Punkt", "C1"); });
    moveArticleTo("C");
    dm->adsSankciy->insert();
    // Starting an insert alone is not announced.
    QCOMPARE(changed.count(), 0);
    dm->adsSankciy->setValue(QStringLiteral("type_sankc"), 10);
    dm->adsSankciy->setValue(QStringLiteral("nakazanie"), s("до двенадцати лет"));
    dm->adsSankciy->post();
    // One save, one announcement, made when the point carries its new category.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(seen, s("особо тяжкое"));
    changed.clear();
    // The deletion re-derives the point's category from the sanction left, and is
    // announced once, with it.
    dm->adsSankciy->remove();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(seen, s("небольшая тяжесть"));
    changed.clear();
    // Deleting a point is announced once as well.
    dm->adspunkt->remove();
    QCOMPARE(changed.count(), 1);

    // Cancelled inserts and the pickers' own sets change nothing in the Code.
    dm->adsmain->insert();
    dm->adsmain->cancel();
    dm->ADODataSet1->edit();
    dm->ADODataSet1->post();
    QCOMPARE(changed.count(), 1);
    // The lambda captures locals by reference, so it must not run after this function returns.
    disconnect(look);
}

void DataModuleTest::unusableFileLeavesListsEmpty_data()
{
    // An empty array means the file is removed and not written again.
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << QByteArray() << false << s("unable to open database file");
    QTest::newRow("not a database") << QByteArray(4096, 'x') << false
                                    << s("file is not a database");
    // The content is unused for this row; the real fixture is written and then made read-only.
    QTest::newRow("read-only file") << QByteArray("sqlite") << true << s("readonly database");
    // The length is given because the bytes contain zeros; without it the array would stop at the
    // leading zero, come out empty and be taken for a missing file.
    QTest::newRow("old Access file")
        << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) << false << s("старом формате Access");
}

void DataModuleTest::unusableFileLeavesListsEmpty()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readOnly);
    QFETCH(QString, message);
    // The module goes first so the file is released before it is removed.
    dm.reset();
    QFile::remove(path);
    if (readOnly) {
        CodeFixture::write(dir->path());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    } else if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    Messages::startRecording();
    dm = std::make_unique<TDM>();
    const QStringList shown = Messages::recorded();
    // Exactly one message, naming both the reason and the file in native form.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(message), qPrintable(shown.first()));
    QVERIFY2(shown.first().contains(QDir::toNativeSeparators(path)), qPrintable(shown.first()));
    for (const Dataset *d : dm->findChildren<Dataset *>())
        QCOMPARE(d->recordCount(), 0);
    if (readOnly) { // and the file is as it was
        // Write permission is restored so the check can open the file and the folder can be
        // removed; the fixture's category for B shows the file was not changed.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(storedSeverity("main", "B"), s("небольшая тяжесть"));
    }
}

void DataModuleTest::fileLockedByAnotherProgramIsReported()
{
    dm.reset();
    SqliteConnection other;
    other.open(path);
    // An exclusive transaction on another connection keeps the module from reading the file while
    // it opens.
    other.execScript(QStringLiteral("begin exclusive"));
    Messages::startRecording();
    dm = std::make_unique<TDM>();
    QCOMPARE(Messages::recorded().size(), 1);
    QVERIFY2(Messages::recorded().first().contains(QStringLiteral("database is locked")),
             qPrintable(Messages::recorded().first()));
    // The main list is not opened at all.
    QVERIFY(!dm->adsmain->isActive());
    // Releases the lock so cleanup and the next test can use the file.
    other.execScript(QStringLiteral("rollback"));
}

QTEST_GUILESS_MAIN(DataModuleTest)
#include "tst_dm.moc"
