// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/appfixture.h"
#include "support/codefixture.h"
#include "support/exportedfiles.h"

#include "app/documentexport.h"
#include "app/exportcommands.h"
#include "app/frmmain.h"
#include "app/instances.h"
#include "calc/convictionlist.h"
#include "calc/evasionlist.h"
#include "calc/explanationpanel.h"
#include "calc/limitationgroup.h"
#include "calc/limitationpage.h"
#include "calc/recidivismpage.h"
#include "case/casedocument.h"
#include "case/casepage.h"
#include "case/casereport.h"
#include "case/support/casefixtures.h"
#include "case/timeline.h"
#include "db/dm.h"
#include "platform/widgets/choicedialog.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/documentbuilder.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/mrusearchbox.h"
#include "profile/profilepage.h"
#include "reference/articlecontents.h"
#include "reference/articlepointpicker.h"
#include "reference/referencepage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

enum Section { Code, Profile, Parole, Limitation, Recidivism, RecordExpiry, Case };

QAction *action(const char *name)
{
    return frmMain->findChild<QAction *>(QString::fromLatin1(name));
}

template <typename T> T *control(QWidget *page, const char *name)
{
    T *widget = page->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

void search(const QString &number)
{
    ReferencePage *page = frmMain->referencePage();
    page->cxMRUEdit1->setText(number);
    page->cxMRUEdit1PropertiesChange();
}

ConvictionRow conviction(const QDate &date, const char *article, const char *point,
                         const char *heaviness)
{
    ConvictionRow row;
    row.date = date;
    row.article = QString::fromUtf8(article);
    row.point = QString::fromUtf8(point);
    row.heaviness = QString::fromUtf8(heaviness);
    row.deprivation = true;
    return row;
}

// Every line of every explanation panel of `page`, the lines where the law answers
// otherwise and the steps.
QStringList explanationLines(QWidget *page)
{
    QStringList lines;
    for (const ExplanationPanel *panel : page->findChildren<ExplanationPanel *>())
        if (!panel->explanation().isEmpty())
            lines << law::explanationToText(panel->explanation()).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    if (lines.isEmpty())
        qFatal("the page explains nothing");
    return lines;
}

// The case tests' full case as a sentence to imprisonment: two crimes, four measures
// before the verdict, two evasions and a prior conviction, so that every list of the case
// page has rows and the timeline has spans and days.
CaseData severalCrimesAndPeriods()
{
    CaseData d = CaseFixtures::fullCase();
    d.crimes[1].lifeOrDeath = false;
    d.verdict.punishment = PunishmentKind::Imprisonment;
    d.verdict.suspended = false;
    d.verdict.deferred = false;
    return d;
}

// Fills the section as a user would and returns the texts its printout must hold; the
// page's own result line and its explanation are among them, whatever the rule answered.
// The result line comes last.
QStringList fillSection(int section)
{
    frmMain->dxSideBar1ItemClick(section);
    QWidget *page = frmMain->page(section);
    switch (section) {
    case Code:
        search(QStringLiteral("158"));
        return {QStringLiteral("Статья 158. Кража"),
                QStringLiteral("Кража, то есть \"тайное\" хищение чужого имущества"),
                QStringLiteral("Дата редакции статьи 01.01.2024"),
                QStringLiteral("Часть 1"),
                QStringLiteral("Часть 2"),
                QStringLiteral("Кража группой лиц"),
                QStringLiteral("средняя тяжесть"),
                QStringLiteral("штраф в размере до восьмидесяти тысяч рублей"),
                QStringLiteral("лишение свободы на срок до пяти лет")};
    case Profile: {
        PersonProfile p;
        p.lastname = QStringLiteral("Щукин");
        p.name = QStringLiteral("Пётр");
        p.patronymic = QStringLiteral("Ильич");
        p.bdate = QStringLiteral("?\?/05/1980");
        p.registrationAddress = QStringLiteral("г. Ёлкино, ул. Южная, д. 5");
        p.registrationDate = QDate(2001, 7, 3);
        p.working = true;
        p.salary = 45000.5;
        p.convictions = {conviction(QDate(2010, 2, 1), "158", "2", "средняя тяжесть")};
        p.characteristics = {
            {QStringLiteral("Поведение в быту"), QStringLiteral("удовлетворительное")}};
        frmMain->profilePage()->setProfile(p);
        return {QStringLiteral("Характеристика личности"),
                QStringLiteral("Щукин"),
                QStringLiteral("Пётр"),
                QStringLiteral("Ильич"),
                QStringLiteral("?\?/05/1980"),
                QStringLiteral("г. Ёлкино, ул. Южная, д. 5"),
                QStringLiteral("03.07.2001"),
                QStringLiteral("45 000,50"),
                QStringLiteral("Поведение в быту удовлетворительное"),
                QStringLiteral("01.02.2010"),
                QStringLiteral("средняя тяжесть")};
    }
    case Parole: {
        control<QLineEdit>(page, "cxTextEdit2")->setText(QStringLiteral("6"));
        control<QLineEdit>(page, "cxTextEdit3")->setText(QStringLiteral("4"));
        control<QCheckBox>(page, "cxCheckBox8")->setChecked(true);
        return QStringList{QStringLiteral("Условно-досрочное освобождение"),
                           QStringLiteral("небольшая или средняя тяжесть"),
                           QStringLiteral("Назначенный срок 6"), QStringLiteral("Отбытый срок 4"),
                           QStringLiteral("Как получен результат")} +
               explanationLines(page) + QStringList{control<QLabel>(page, "cxLabel9")->text()};
    }
    case Limitation: {
        auto *limitation = qobject_cast<LimitationPage *>(page);
        limitation->liabilityPicker()->setArticleByText(QStringLiteral("158"));
        limitation->liabilityPicker()->setPointByText(QStringLiteral("2"));
        limitation->liabilityGroup()->evasion()->insertTop({QDate(2021, 1, 1), QDate(2021, 6, 30)});
        limitation->liabilityGroup()->dateEdit()->setDate(QDate(2020, 1, 10));
        return QStringList{QStringLiteral("Сроки давности"),
                           QStringLiteral("Освобождение от уголовной ответственности"),
                           QStringLiteral("Освобождение от отбывания наказания"),
                           QStringLiteral("10.01.2020"),
                           QStringLiteral("01.01.2021 30.06.2021"),
                           QStringLiteral("средняя тяжесть")} +
               explanationLines(page) +
               QStringList{limitation->liabilityGroup()->resultLabel()->text()};
    }
    case Recidivism: {
        auto *recidivism = qobject_cast<RecidivismPage *>(page);
        recidivism->picker()->setArticleByText(QStringLiteral("105"));
        recidivism->picker()->setPointByText(QStringLiteral("1"));
        recidivism->convictions()->insertTop(
            conviction(QDate::currentDate().addYears(-2), "161", "", "тяжкое"));
        recidivism->calc_recid();
        return QStringList{QStringLiteral("Рецидив"), QStringLiteral("особо тяжкое"),
                           QDate::currentDate().addYears(-2).toString(QStringLiteral("dd.MM.yyyy")),
                           QStringLiteral("161")} +
               explanationLines(page) + QStringList{control<QLabel>(page, "cxLabel18")->text()};
    }
    case RecordExpiry:
        control<QComboBox>(page, "cxComboBox6")->setCurrentIndex(3);
        control<DateEdit>(page, "cxDateEdit4")->setDate(QDate(2015, 3, 1));
        return QStringList{QStringLiteral("Погашение судимости"),
                           QStringLiteral("за тяжкие преступления"), QStringLiteral("01.03.2015")} +
               explanationLines(page) + QStringList{control<QLabel>(page, "cxLabel21")->text()};
    case Case: {
        auto *casePage = qobject_cast<CasePage *>(page);
        casePage->setToday([] { return QDate(2020, 6, 1); });
        const CaseData data = severalCrimesAndPeriods();
        casePage->setCaseData(data);
        QStringList texts = {QStringLiteral("Расчёт по делу"),
                             QStringLiteral("Сроки рассчитаны на 01.06.2020"),
                             QStringLiteral("Дата рождения 17.05.1990"),
                             QStringLiteral("158 2 20.07.2018"),
                             QStringLiteral("109 1 25.07.2018"),
                             QStringLiteral("Провозглашён 17.11.2018"),
                             QStringLiteral("Вступил в законную силу 28.11.2018"),
                             QStringLiteral("Вид наказания лишение свободы на определённый срок"),
                             QStringLiteral("Начало срока 05.12.2018"),
                             QStringLiteral("Меры пресечения до вступления приговора в силу"),
                             QStringLiteral("01.10.2018 28.11.2018 59"),
                             QStringLiteral("Уклонение"),
                             QStringLiteral("21.07.2018 29.07.2018 8"),
                             QStringLiteral("Прежние судимости"),
                             QStringLiteral("Судимость 1 дата осуждения 01.02.2015"),
                             QStringLiteral("Отметки Реальное лишение свободы"),
                             QStringLiteral("Дата преступления 10.10.2014"),
                             QStringLiteral("Наказание отбыто 01.05.2016"),
                             QStringLiteral("Шкала времени"),
                             QStringLiteral("Результаты")};
        // Every answer the page lists, and every step of its explanation.
        for (const CaseAnswer &a : caseAnswers(data, casePage->result())) {
            texts << a.question + QStringLiteral(": ") + a.answer;
            for (const law::Step &step : a.steps)
                texts << law::stepLine(step);
        }
        return texts;
    }
    }
    return {};
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void offeredFileNames_data();
    void offeredFileNames();
    void eachSectionGoesToPdfAndOdt_data();
    void eachSectionGoesToPdfAndOdt();
    void longestArticleRunsOverPagesWithoutCuttingARow();
    void foundArticlesAreTheSecondChoice();
    void failedExportIsReportedAndLeavesNothing();
    void replacingAFileIsAskedFirst();
    void caseTimelineIsAPictureInBothFiles();
    void copyResultGivesTextAndHtml_data();
    void copyResultGivesTextAndHtml();
    void commandsFollowWhetherTheSectionHasAnythingToPrint();
    void printGoesToThePrinterWithItsPageRange();
    void previewShowsEveryPage();

private:
    void start(const QString &database);
    QString exportTo(const char *command, const QString &name, int choice = 0);

    std::unique_ptr<QTemporaryDir> m_app;
    std::unique_ptr<QTemporaryDir> m_out;
    std::unique_ptr<RunningProgram> m_program;
};

void TestExport::initTestCase()
{
    AppFixture::initTestCase();
}

void TestExport::start(const QString &database)
{
    m_program.reset();
    m_app = std::make_unique<QTemporaryDir>();
    if (database.isEmpty())
        CodeFixture::write(m_app->path());
    else
        QVERIFY(QFile::copy(database, m_app->filePath(QStringLiteral("Zorvant.mdb"))));
    AppFixture::writeSettingsFolder(m_app->path());
    m_program = std::make_unique<RunningProgram>(m_app->path());
    QVERIFY(frmMain);
}

void TestExport::init()
{
    Messages::startRecording();
    m_out = std::make_unique<QTemporaryDir>();
    start(QString());
}

void TestExport::cleanup()
{
    DocumentExport::setPrintDialog({});
    m_program.reset();
    m_app.reset();
    m_out.reset();
}

// Runs an export command with `name` (no extension) given to its save dialog and
// `choice` to the question of which document, when there is one; returns the file
// written.
QString TestExport::exportTo(const char *command, const QString &name, int choice)
{
    ChoiceDialog::setNextAnswer(choice);
    FileDialogs::setNextFileName(m_out->filePath(name));
    action(command)->trigger();
    const QString suffix = QString::fromLatin1(command) == QLatin1String("actExportPdf")
                               ? QStringLiteral(".pdf")
                               : QStringLiteral(".odt");
    return m_out->filePath(name + suffix);
}

void TestExport::offeredFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("offered");
    QTest::newRow("an article number keeps its point") << "Статья 158.1"
                                                       << "Статья 158.1.pdf";
    QTest::newRow("what no file system takes becomes a stroke") << "Щукин П/И: \"тест\"?"
                                                                << "Щукин П_И_ _тест__.pdf";
    QTest::newRow("blanks and points at the end are dropped") << "Статья 158. "
                                                              << "Статья 158.pdf";
    QTest::newRow("a document without a name") << ""
                                               << "Документ.pdf";
}

void TestExport::offeredFileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, offered);
    PrintDocument document;
    document.fileName = name;
    QCOMPARE(QFileInfo(DocumentExport::suggestedPath(document, QStringLiteral("pdf"))).fileName(),
             offered);
}

void TestExport::eachSectionGoesToPdfAndOdt_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("offeredName");
    QTest::addColumn<int>("mostPages");
    QTest::newRow("the Code's current article") << int(Code) << "Статья 158" << 2;
    QTest::newRow("the profile, a form of one or two pages")
        << int(Profile) << "Характеристика личности Щукин Пётр Ильич" << 2;
    QTest::newRow("parole") << int(Parole) << "Расчет УДО" << 1;
    QTest::newRow("limitation periods, both groups") << int(Limitation) << "Сроки давности" << 1;
    QTest::newRow("recidivism with its prior convictions") << int(Recidivism) << "Рецидив" << 1;
    QTest::newRow("the expiry of a record") << int(RecordExpiry) << "Погашение судимости" << 1;
    QTest::newRow("a case of two crimes with its periods, answers and timeline")
        << int(Case) << "Расчёт по делу (ст. 158, 109)" << 7;
}

void TestExport::eachSectionGoesToPdfAndOdt()
{
    QFETCH(int, section);
    QFETCH(QString, offeredName);
    QFETCH(int, mostPages);
    const QStringList expected = fillSection(section);

    const QString pdf = exportTo("actExportPdf", QStringLiteral("раздел"));
    QCOMPARE(QFileInfo(FileDialogs::lastSuggestion()).fileName(),
             offeredName + QStringLiteral(".pdf"));
    QVERIFY2(Messages::recorded().isEmpty(),
             qPrintable(Messages::recorded().join(QLatin1Char('\n'))));
    const int pages = ExportedFiles::pdfPages(pdf);
    QVERIFY2(pages >= 1 && pages <= mostPages, qPrintable(QString::number(pages)));
    const QString text = ExportedFiles::pdfText(pdf);
    // A paragraph may run on to the next page, and a line may end after a hyphen ("63-"
    // over "ФЗ"): read the body without the pages' headers and with those lines joined.
    QString body = text;
    body.remove(
        QRegularExpression(QStringLiteral("Zorvant стр\\. \\d+ из \\d+ Сформировано \\S+ ")));
    body.replace(QStringLiteral("- "), QStringLiteral("-"));
    for (const QString &t : expected)
        QVERIFY2(body.contains(t), qPrintable(t + QStringLiteral(" not in: ") + body));
    QVERIFY(text.contains(QStringLiteral("Zorvant")));
    QVERIFY(text.contains(QStringLiteral("Сформировано ") + today()));
    QVERIFY(text.contains(QStringLiteral("стр. 1 из %1").arg(pages)));

    const QString odt = exportTo("actExportOdt", QStringLiteral("раздел"));
    QCOMPARE(QFileInfo(FileDialogs::lastSuggestion()).fileName(),
             offeredName + QStringLiteral(".odt"));
    // The folder of the export before.
    QCOMPARE(QFileInfo(FileDialogs::lastSuggestion()).absolutePath(), m_out->path());
    QVERIFY(ExportedFiles::isOdtPackage(odt));
    const QString content = ExportedFiles::odtText(odt);
    QVERIFY2(!content.isEmpty(), "content.xml is missing or not well-formed");
    for (const QString &t : expected)
        QVERIFY2(content.contains(t), qPrintable(t + QStringLiteral(" not in: ") + content));
    QVERIFY(content.contains(QStringLiteral("Zorvant, сформировано ") + today()));
}

// ст. 204 is the longest article of the Code in print: its text and eight parts with
// their sanctions. Its page count was measured on the PDF rendered to pictures and looked
// at page by page (the Code as amended to 29.12.2025, DejaVu Serif, the face
// scripts/setup installs): the text fills three pages and half of the fourth; each part's
// heading, text and category stand over the start of its table, and a table that runs on
// to the next page repeats its header there: twelve pages, none blank, no row cut.
void TestExport::longestArticleRunsOverPagesWithoutCuttingARow()
{
    start(QStringLiteral(ZORVANT_BIN_DIR "/Zorvant.mdb"));
    search(QStringLiteral("204"));
    QCOMPARE(DM->adsmain->value(QStringLiteral("NumberSt")).toString(), QStringLiteral("204"));
    const ArticleContents article =
        readArticle(DM->ADOConnection1, DM->adsmain->value(QStringLiteral("GUID")).toString());
    QCOMPARE(article.parts.size(), 8);

    const QString pdf = exportTo("actExportPdf", QStringLiteral("204"));
    const int pages = ExportedFiles::pdfPages(pdf);
    QStringList pageTexts;
    for (int p = 1; p <= pages; ++p) {
        pageTexts << ExportedFiles::pdfText(pdf, p, p);
        QVERIFY2(pageTexts.last().contains(QStringLiteral("стр. %1 из %2").arg(p).arg(pages)),
                 qPrintable(QString::number(p)));
    }
    QVERIFY(pageTexts.first().contains(QStringLiteral("Статья 204. Коммерческий подкуп")));

    // The cells of a row are drawn one after another, so a row's text reads as one run on
    // its page; a row cut between two pages leaves no page with the whole run. Every
    // sanction of every part is found whole on a page, in order.
    int page = 0;
    for (const ArticlePart &part : article.parts) {
        for (const ArticleSanction &s : part.sanctions) {
            const QString whole =
                QStringList{s.kind, s.condition, s.punishment}.join(QLatin1Char(' ')).simplified();
            while (page < pages && !pageTexts[page].contains(whole))
                ++page;
            QVERIFY2(page < pages, qPrintable(QStringLiteral("ч. %1: %2").arg(part.number, whole)));
        }
    }
    if (QFontInfo(QFont(QStringLiteral("DejaVu Serif"))).family() !=
        DocumentBuilder::bodyFont().family())
        QSKIP("the page count was measured with DejaVu Serif");
    QCOMPARE(pages, 12);
}

void TestExport::foundArticlesAreTheSecondChoice()
{
    search(QStringLiteral("158%"));
    QCOMPARE(DM->adsmain->recordCount(), 2);

    const QString pdf = exportTo("actExportPdf", QStringLiteral("найдено"), 1);
    QCOMPARE(ChoiceDialog::lastChoices(),
             QStringList({QStringLiteral("Текущая статья (ст. 158)"),
                          QStringLiteral("Все найденные статьи (2)")}));
    const QString text = ExportedFiles::pdfText(pdf);
    for (const char *t :
         {"Статьи УК РФ, найденные поиском", "номер «158%»", "Найдено статей 2",
          "Статья 158. Кража", "Статья 158.1. Мелкое хищение", "арест на срок до четырех месяцев"})
        QVERIFY2(text.contains(QString::fromUtf8(t)), t);
    QCOMPARE(QFileInfo(FileDialogs::lastSuggestion()).fileName(),
             QStringLiteral("Найденные статьи УК РФ.pdf"));

    // Cancelling the question asks for no file and writes nothing.
    const QString name = m_out->filePath(QStringLiteral("отмена"));
    exportTo("actExportPdf", QStringLiteral("отмена"), -1);
    QVERIFY(!QFile::exists(name + QStringLiteral(".pdf")));
    QCOMPARE(FileDialogs::exportFileName(nullptr, QString(), QStringLiteral("pdf"), QString()),
             name + QStringLiteral(".pdf"));
}

void TestExport::failedExportIsReportedAndLeavesNothing()
{
    search(QStringLiteral("158"));
    const QString folder = m_out->filePath(QStringLiteral("нет такой папки"));
    exportTo("actExportPdf", QStringLiteral("нет такой папки/Статья"));
    QCOMPARE(
        Messages::recorded(),
        QStringList{QStringLiteral("Не удалось сохранить файл «%1/Статья.pdf»: папки «%1» нет.")
                        .arg(QDir::toNativeSeparators(folder))});
    QVERIFY(QDir(m_out->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(frmMain->isVisible());
}

void TestExport::replacingAFileIsAskedFirst()
{
    search(QStringLiteral("158"));
    const QString file = m_out->filePath(QStringLiteral("Статья.pdf"));
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("прежний");
    old.close();

    Messages::queueConfirm(false);
    exportTo("actExportPdf", QStringLiteral("Статья"));
    QCOMPARE(Messages::recorded(), QStringList{QStringLiteral("Файл «%1» уже есть. Заменить его?")
                                                   .arg(QDir::toNativeSeparators(file))});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("прежний"));
    old.close();

    Messages::queueConfirm(true);
    exportTo("actExportPdf", QStringLiteral("Статья"));
    QVERIFY(ExportedFiles::pdfText(file).contains(QStringLiteral("Статья 158. Кража")));
}

// The timeline goes on paper as the page draws it, a picture as wide as the line at 300
// dpi: in the PDF as an image, in the OpenDocument file as a picture of its package.
void TestExport::caseTimelineIsAPictureInBothFiles()
{
    fillSection(Case);
    const QImage expected = timelinePicture(*frmMain->casePage()->timeline());
    QCOMPARE(expected.width(), 2008); // 170 mm at 300 dpi
    // Drawn across the whole width, not into a corner of the picture.
    int left = expected.width();
    int right = -1;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY2(left < expected.width() / 20 && right > expected.width() * 19 / 20,
             qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));

    const QString pdf = exportTo("actExportPdf", QStringLiteral("дело"));
    const QList<QStringList> images = ExportedFiles::pdfImages(pdf);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().at(3).toInt(), expected.width());
    QCOMPARE(images.first().at(4).toInt(), expected.height());
    QVERIFY2(qAbs(images.first().at(12).toDouble() - 300) < 2,
             qPrintable(images.first().join(QLatin1Char(' '))));

    const QString odt = exportTo("actExportOdt", QStringLiteral("дело"));
    const QString manifest =
        QString::fromUtf8(ExportedFiles::odtEntry(odt, QStringLiteral("META-INF/manifest.xml")));
    const QRegularExpressionMatch picture =
        QRegularExpression(QStringLiteral("full-path=\"(Pictures/[^\"]+)\"")).match(manifest);
    QVERIFY2(picture.hasMatch(), qPrintable(manifest));
    QImage stored;
    QVERIFY(stored.loadFromData(ExportedFiles::odtEntry(odt, picture.captured(1))));
    QCOMPARE(stored.convertToFormat(QImage::Format_RGB32), expected);
}

void TestExport::copyResultGivesTextAndHtml_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("copiedFrom");
    QTest::addColumn<QString>("left");
    QTest::newRow("a calculator copies its answer, not its inputs")
        << int(Parole) << "Как получен результат"
        << "Назначенный срок";
    QTest::newRow("the case copies its answers and their steps, not its lists")
        << int(Case) << "Результаты"
        << "Меры пресечения";
    QTest::newRow("the profile copies the whole form") << int(Profile) << QString() << QString();
}

void TestExport::copyResultGivesTextAndHtml()
{
    QFETCH(int, section);
    QFETCH(QString, copiedFrom);
    QFETCH(QString, left);
    const QStringList expected = fillSection(section);
    QGuiApplication::clipboard()->clear();

    QVERIFY(action("actCopyResult")->isEnabled());
    action("actCopyResult")->trigger();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasText() && copied->hasHtml());
    const QString text = copied->text();
    const QString html = copied->html();
    // A calculator's answer with its explanation, the case's answers; the profile's name.
    const QStringList copiedTexts = copiedFrom.isEmpty()
                                        ? QStringList{expected.at(1)}
                                        : expected.mid(expected.indexOf(copiedFrom));
    for (const QString &t : copiedTexts) {
        QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" not in: ") + text));
        QVERIFY2(html.contains(t.toHtmlEscaped()),
                 qPrintable(t + QStringLiteral(" not in: ") + html));
    }
    QVERIFY(text.startsWith(expected.first()));
    if (!left.isEmpty()) {
        QVERIFY(!text.contains(left));
        QVERIFY(!html.contains(left));
    } else {
        // Labels and values on a line each, and a table in the HTML.
        QVERIFY2(text.contains(QStringLiteral("Фамилия\tЩукин")), qPrintable(text));
        QVERIFY(html.contains(QStringLiteral("<table")));
    }
}

void TestExport::commandsFollowWhetherTheSectionHasAnythingToPrint()
{
    const char *names[] = {"actPrint", "actPrintPreview", "actExportPdf", "actExportOdt",
                           "actCopyResult"};
    QCOMPARE(action("actPrint")->shortcut(), QKeySequence(QKeySequence::Print));
    QCOMPARE(action("actCopyResult")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    QCOMPARE(action("actPrint"), frmMain->printAction());

    frmMain->dxSideBar1ItemClick(Code);
    search(QStringLiteral("нет такой статьи"));
    for (const char *name : names)
        QVERIFY2(!action(name)->isEnabled(), name);
    // Nothing is asked when the command comes anyway.
    const QString name = m_out->filePath(QStringLiteral("пусто"));
    FileDialogs::setNextFileName(name);
    frmMain->exportCommands()->ExportPdfClick();
    QCOMPARE(FileDialogs::exportFileName(nullptr, QString(), QStringLiteral("pdf"), QString()),
             name + QStringLiteral(".pdf"));
    QVERIFY(!QFile::exists(name + QStringLiteral(".pdf")));

    search(QStringLiteral("105"));
    for (const char *name : names)
        QVERIFY2(action(name)->isEnabled(), name);
    search(QStringLiteral("нет такой статьи"));
    frmMain->dxSideBar1ItemClick(Profile);
    for (const char *name : names)
        QVERIFY2(action(name)->isEnabled(), name);
}

void TestExport::printGoesToThePrinterWithItsPageRange()
{
    search(QStringLiteral("%"));
    const QString all = exportTo("actExportPdf", QStringLiteral("все"), 1);
    const int pages = ExportedFiles::pdfPages(all);
    QVERIFY(pages >= 2);

    const QString printed = m_out->filePath(QStringLiteral("напечатано.pdf"));
    DocumentExport::setPrintDialog([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        return true;
    });
    ChoiceDialog::setNextAnswer(1);
    action("actPrint")->trigger();
    QCOMPARE(ExportedFiles::pdfPages(printed), 1);
    QVERIFY(ExportedFiles::pdfText(printed).contains(QStringLiteral("стр. 2 из %1").arg(pages)));

    // A dialog closed without printing prints nothing.
    QFile::remove(printed);
    DocumentExport::setPrintDialog([](QPrinter &) { return false; });
    ChoiceDialog::setNextAnswer(0);
    action("actPrint")->trigger();
    QVERIFY(!QFile::exists(printed));
}

void TestExport::previewShowsEveryPage()
{
    search(QStringLiteral("%"));
    const int pages = ExportedFiles::pdfPages(exportTo("actExportPdf", QStringLiteral("все"), 1));
    int shown = -1;
    QString title;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        if (auto *preview = dialog->findChild<QPrintPreviewWidget *>())
            shown = preview->pageCount();
        dialog->reject();
    });
    ChoiceDialog::setNextAnswer(1);
    action("actPrintPreview")->trigger();
    QCOMPARE(title, QStringLiteral("Предварительный просмотр: Статьи УК РФ, найденные поиском"));
    QCOMPARE(shown, pages);
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
