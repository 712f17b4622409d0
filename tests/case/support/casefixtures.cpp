// SPDX-License-Identifier: GPL-3.0-or-later
#include "casefixtures.h"

#include "case/casefile.h"

namespace CaseFixtures {

// Builds a crime from plain C strings. fromLatin1 suits the ASCII article and part numbers the
// tests pass. Guilt and lifeOrDeath keep CaseCrime's defaults, unlike in fullCase.
CaseCrime crime(const char *article, const char *part, int maxYears, const QDate &committed)
{
    CaseCrime c;
    c.article = QString::fromLatin1(article);
    c.part = QString::fromLatin1(part);
    c.maxYears = maxYears;
    c.committed = committed;
    return c;
}

// The dates agree with one another: both crimes fall in July 2018, the four measures follow each
// other without gaps, and the custody ends on the day in force, 28.11.2018.
CaseData fullCase()
{
    CaseData d;
    d.birthDate = QDate(1990, 5, 17);
    CaseCrime theft;
    theft.article = QStringLiteral("158");
    theft.part = QStringLiteral("2");
    theft.committed = QDate(2018, 7, 20);
    theft.maxYears = 5;
    CaseCrime death;
    death.article = QStringLiteral("109");
    death.part = QStringLiteral("1");
    death.committed = QDate(2018, 7, 25);
    death.guilt = law::Guilt::Careless;
    death.maxYears = 2;
    death.lifeOrDeath = true;
    d.crimes = {theft, death};
    // A reference, so the assignments below fill d.verdict in place.
    CaseVerdict &v = d.verdict;
    v.pronounced = QDate(2018, 11, 17);
    v.inForce = QDate(2018, 11, 28);
    v.punishment = PunishmentKind::ForcedLabour;
    v.term = {2, 3, 4};
    v.regime = Regime::Strict;
    v.termStart = QDate(2018, 12, 5);
    v.suspended = true;
    v.probation = {1, 6, 0};
    v.deferred = true;
    v.deferredUntil = QDate(2022, 3, 1);
    // Four different kinds with back-to-back periods, so a reader that swapped a kind or a date
    // would produce a difference.
    d.measures = {{MeasureKind::Detention, QDate(2018, 7, 30), QDate(2018, 7, 31)},
                  {MeasureKind::Ban, QDate(2018, 8, 1), QDate(2018, 8, 31)},
                  {MeasureKind::HouseArrest, QDate(2018, 9, 1), QDate(2018, 9, 30)},
                  {MeasureKind::Custody, QDate(2018, 10, 1), QDate(2018, 11, 28)}};
    d.evasions = {{EvasionKind::Investigation, QDate(2018, 7, 21), QDate(2018, 7, 29)},
                  {EvasionKind::Serving, QDate(2019, 1, 10), QDate(2019, 2, 10)}};
    CasePrior p;
    p.conviction.date = QDate(2015, 2, 1);
    p.conviction.article = QStringLiteral("161");
    p.conviction.point = QStringLiteral("1");
    // A Cyrillic text, so a round trip that loses non-Latin characters shows up as a difference.
    p.conviction.heaviness = QStringLiteral("средняя тяжесть");
    p.conviction.deprivation = true;
    p.conviction.infancy = true;
    p.conviction.respite = true;
    p.punishment = PunishmentKind::Arrest;
    p.guilt = law::Guilt::Careless;
    p.committed = QDate(2014, 10, 10);
    p.ended = QDate(2016, 5, 1);
    d.priors = {p};
    return d;
}

namespace {

// Wraps a verdict in a root with the format tag and version 1, so a row differs from a readable
// file only in its verdict. verdictJson must be one complete JSON value, because the appended
// brace closes the root.
QByteArray withVerdict(const char *verdictJson)
{
    return QByteArray(R"({"format": "zorvant-case", "version": 1, "verdict": )") + verdictJson +
           "}";
}

// Opens 5000 arrays and closes them all, so the brackets balance and only the depth can make the
// reader refuse it.
QByteArray deepNesting()
{
    QByteArray b(R"({"format": "zorvant-case", "version": 1, "person": )");
    b += QByteArray(5000, '[');
    b += QByteArray(5000, ']');
    return b + "}";
}

} // namespace

QList<HostileFile> hostileFiles()
{
    const QByteArray whole = writeCase(fullCase());
    // 501 rows, one more than the 500 the expected message names. The ternary puts a comma before
    // every row but the first.
    QByteArray manyRows(R"({"format": "zorvant-case", "version": 1, "measures": [)");
    for (int i = 0; i < 501; ++i)
        manyRows += QByteArray(i ? "," : "") + R"({"kind": "custody"})";
    manyRows += "]}";
    // 100 MiB of spaces whose start is overwritten by the whole case. The size stays the same
    // because the replaced span equals the inserted one. Trailing whitespace is legal JSON, so
    // only the size is left to refuse.
    QByteArray huge(100 * 1024 * 1024, ' ');
    huge.replace(0, whole.size(), whole);
    // Each row gives a sentence, the bytes and a fragment the error must contain, with rows
    // numbered from one as priors[1] shows. The binary row's length of 11 counts four escaped
    // bytes and seven letters. Without it, the leading zero byte would end the literal and leave
    // the array empty.
    return {
        {"An empty file", QByteArray(), QStringLiteral("повреждён или обрезан")},
        {"A file cut in the middle", whole.left(whole.size() / 2),
         QStringLiteral("повреждён или обрезан")},
        {"Bytes that are no text", QByteArray("\x00\xff\xfe\x01garbage", 11),
         QStringLiteral("повреждён или обрезан")},
        {"JSON that is no object", QByteArray("[1, 2, 3]"), QStringLiteral("не файл дела")},
        {"Another program's JSON", QByteArray(R"({"name": "x", "version": 1})"),
         QStringLiteral("не файл дела")},
        {"A version that is a text", QByteArray(R"({"format": "zorvant-case", "version": "1"})"),
         QStringLiteral("номер версии")},
        {"A date that does not exist", withVerdict(R"({"inForce": "31.02.2019"})"),
         QStringLiteral("«verdict.inForce»")},
        {"An absurd year", withVerdict(R"({"inForce": "01.01.9999"})"),
         QStringLiteral("вне 01.01.1900–31.12.2199")},
        {"A number where a date belongs", withVerdict(R"({"inForce": 20190101})"),
         QStringLiteral("«verdict.inForce» должно быть строкой")},
        {"A text where a number belongs", withVerdict(R"({"term": {"years": "два"}})"),
         QStringLiteral("«verdict.term.years» должно быть целым числом от 0 до 99")},
        {"A huge number", withVerdict(R"({"term": {"years": 1e308}})"),
         QStringLiteral("«verdict.term.years»")},
        {"A negative term", withVerdict(R"({"term": {"days": -5}})"),
         QStringLiteral("«verdict.term.days»")},
        {"A fraction of a year", withVerdict(R"({"term": {"years": 1.5}})"),
         QStringLiteral("«verdict.term.years»")},
        {"An unknown punishment", withVerdict(R"({"punishment": "exile"})"),
         QStringLiteral("неизвестное значение «exile»")},
        {"A flag that is a text", withVerdict(R"({"suspended": "да"})"),
         QStringLiteral("«verdict.suspended» должно быть true или false")},
        {"A list that is an object",
         QByteArray(R"({"format": "zorvant-case", "version": 1, "measures": {}})"),
         QStringLiteral("«measures» должно быть списком")},
        {"A row that is a number",
         QByteArray(R"({"format": "zorvant-case", "version": 1, "priors": [1]})"),
         QStringLiteral("«priors[1]»")},
        {"Too many rows", manyRows, QStringLiteral("больше 500 записей")},
        {"A text too long",
         QByteArray(R"({"format": "zorvant-case", "version": 1, "crimes": [{"article": ")") +
             QByteArray(300, 'x') + "\"}]}",
         QStringLiteral("«crimes[1].article» длиннее 200 знаков")},
        {"Deep nesting", deepNesting(), QStringLiteral("повреждён")},
        {"A file of 100 MB", huge, QStringLiteral("не файл дела")},
        {"A file of a newer version",
         QByteArray(R"({"format": "zorvant-case", "version": 2, "crimes": []})"),
         QStringLiteral("более новой версией программы")},
    };
}

} // namespace CaseFixtures
