// SPDX-License-Identifier: GPL-3.0-or-later
// A list over a dataset: what it does to the dataset when rows come and go under it.

#include "platform/data/dataset.h"
#include "platform/widgets/datasetgrid.h"
#include "platform/widgets/datasetmodel.h"

#include <QAbstractItemModelTester>
#include <QtTest>

class DatasetGridTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cancelledInsertStoresNothing_data();
    void cancelledInsertStoresNothing();
    void rowIndicatorMarksTheCurrentRecord();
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

void DatasetGridTest::rowIndicatorMarksTheCurrentRecord()
{
    SqliteConnection db;
    db.openInMemory();
    db.execScript(QStringLiteral("create table t (k text primary key, v text);"
                                 "insert into t values ('a', '1'), ('b', '2');"));
    Dataset set(&db, QStringLiteral("t"), QStringLiteral("k"));
    set.setSql(QStringLiteral("select * from t"));
    set.open();
    DatasetColumn indicator;
    indicator.kind = DatasetColumn::Kind::RowIndicator;
    DatasetColumn value;
    value.field = QStringLiteral("v");
    DatasetModel model(&set, {indicator, value});
    QAbstractItemModelTester check(&model);
    const auto marks = [&] {
        QStringList m;
        for (int r = 0; r < model.rowCount(); ++r)
            m.append(model.index(r, 0).data().toString());
        return m.join(QLatin1Char('|'));
    };
    const QString current(QChar(0x25B6));
    QCOMPARE(marks(), current + QStringLiteral("|"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    set.next();
    QVERIFY(changed.count() > 0);
    QCOMPARE(marks(), QStringLiteral("|") + current);
    set.edit();
    QCOMPARE(marks(), QStringLiteral("|I"));
    set.cancel();
    set.insert();
    QCOMPARE(marks(), QStringLiteral("||*"));
    set.cancel();
    QCOMPARE(marks(), QStringLiteral("|") + current);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("1"));
}

QTEST_MAIN(DatasetGridTest)
#include "tst_datasetgrid.moc"
