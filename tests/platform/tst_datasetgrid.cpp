// A list over a dataset: what it does to the dataset when rows come and go under it.

#include "platform/dataset.h"
#include "platform/datasetgrid.h"
#include "platform/datasetmodel.h"

#include <QtTest>

class DatasetGridTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cancelledInsertStoresNothing_data();
    void cancelledInsertStoresNothing();
};

void DatasetGridTest::cancelledInsertStoresNothing_data()
{
    QTest::addColumn<int>("from");
    QTest::newRow("from the first row") << 0;
    QTest::newRow("from the last row") << 2;
}

void DatasetGridTest::cancelledInsertStoresNothing()
{
    QFETCH(int, from);
    SqliteConnection db;
    db.openInMemory();
    db.execScript(QStringLiteral("create table t (k text primary key, v text);"
                                 "insert into t values ('a', '1'), ('b', '2'), ('c', '3');"));
    Dataset set(&db, QStringLiteral("t"), QStringLiteral("k"));
    set.setSql(QStringLiteral("select * from t"));
    set.open();
    DatasetColumn column;
    column.field = QStringLiteral("v");
    DatasetModel model(&set, {column});
    DatasetGrid grid(&model, false);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    set.moveTo(from);
    set.insert();
    set.setValue(QStringLiteral("k"), QStringLiteral("new"));
    QCOMPARE(grid.currentIndex().row(), 3);
    // The list moves its selection off the vanishing row: that is no reason to store it.
    set.cancel();
    QCOMPARE(db.query(QStringLiteral("select count(*) from t")).rows.value(0).value(0).toInt(), 3);
    QCOMPARE(set.recordCount(), 3);
    QCOMPARE(set.state(), DatasetState::Browse);
    QCOMPARE(set.recNo(), from);
    QCOMPARE(grid.currentIndex().row(), from);
}

QTEST_MAIN(DatasetGridTest)
#include "tst_datasetgrid.moc"
