// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/filedialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFileDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filtersAsQtWantsThem_data();
    void filtersAsQtWantsThem();
    void defaultSuffix_data();
    void defaultSuffix();
    void nextNameAnswersTheDialog();
};

void TestFileDialogs::filtersAsQtWantsThem_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::newRow("description naming its pattern")
        << QStringLiteral("Фаилы характеристики (*.har)|*.har")
        << QStringLiteral("Фаилы характеристики (*.har)");
    QTest::newRow("bare description") << QStringLiteral("Все|*.*") << QStringLiteral("Все (*.*)");
    QTest::newRow("two filters, several patterns")
        << QStringLiteral("Тексты|*.txt;*.ini|Все|*")
        << QStringLiteral("Тексты (*.txt *.ini);;Все (*)");
}

void TestFileDialogs::filtersAsQtWantsThem()
{
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(FileDialogs::qtFilter(filter), qt);
}

void TestFileDialogs::defaultSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");
    QTest::newRow("no extension") << "/home/u/Петров"
                                  << "/home/u/Петров.har";
    QTest::newRow("its own extension") << "/home/u/Петров.txt"
                                       << "/home/u/Петров.txt";
    QTest::newRow("the extension") << "/home/u/p.har"
                                   << "/home/u/p.har";
    QTest::newRow("a point in the folder only") << "/home/u.v/p"
                                                << "/home/u.v/p.har";
    QTest::newRow("cancelled") << ""
                               << "";
}

void TestFileDialogs::defaultSuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, result);
    QCOMPARE(FileDialogs::withDefaultSuffix(name, QStringLiteral("har")), result);
}

void TestFileDialogs::nextNameAnswersTheDialog()
{
    const QString filter = QStringLiteral("Фаилы характеристики (*.har)|*.har");
    FileDialogs::setNextFileName(QStringLiteral("/tmp/a"));
    QCOMPARE(FileDialogs::saveFileName(nullptr, filter, QStringLiteral("har")),
             QStringLiteral("/tmp/a.har"));
    QCOMPARE(FileDialogs::lastFilter(), QStringLiteral("Фаилы характеристики (*.har)"));
    FileDialogs::setNextFileName(QString());
    QCOMPARE(FileDialogs::openFileName(nullptr, filter, QStringLiteral("har")), QString());

    // An existing file without an extension is opened as it is; a missing one is the
    // name typed, with the extension.
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("старый"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    FileDialogs::setNextFileName(existing);
    QCOMPARE(FileDialogs::openFileName(nullptr, filter, QStringLiteral("har")), existing);
    FileDialogs::setNextFileName(dir.filePath(QStringLiteral("новый")));
    QCOMPARE(FileDialogs::openFileName(nullptr, filter, QStringLiteral("har")),
             dir.filePath(QStringLiteral("новый.har")));
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
