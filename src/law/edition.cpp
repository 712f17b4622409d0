#include "law/edition.h"

namespace law {

namespace {

QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

// Sources quoted below:
// [Код]  the official text of the Code of 04.08.2023 (pravo.gov.ru, document 102041891),
//        whose amendment notes name the law that gave each part and point its wording;
// [Иссл] the project's research page on the General Part by edition, which names the
//        pages where a day in force was seen;
// [5-ФЗ] ст. 6 of the Federal Law of 14.06.1994 № 5-ФЗ: a federal law comes into force
//        ten days after its official publication unless it says otherwise.
// A row marked not confirmed keeps the day the research gives, or the day the law was
// signed when the research gives none; the rules that depend on it say so in a step.
const QList<Edition> kEditions = {
    {LawId::Original, QStringLiteral("63-ФЗ"), d(13, 6, 1996), d(1, 1, 1997), false,
     QStringLiteral("Кодекс в первоначальной редакции"),
     QStringLiteral("[Иссл]: Кодекс вступил в силу 01.01.1997; текст закона о введении "
                    "в действие не сверен")},
    {LawId::Fz25of2001, QStringLiteral("25-ФЗ"), d(9, 3, 2001), d(9, 3, 2001), false,
     QStringLiteral("ст. 15 ч. 3, 4; ст. 79 ч. 3 пп. «а»–«в»"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания")},
    {LawId::Fz162of2003, QStringLiteral("162-ФЗ"), d(8, 12, 2003), d(11, 12, 2003), true,
     QStringLiteral("ст. 18 (в новой редакции); ст. 86 ч. 3 п. «б»; ст. 93; ст. 79 ч. 5"),
     QStringLiteral("[Иссл]: вступил в силу 11.12.2003 (newukrf.ru, ст. 93)")},
    {LawId::Fz215of2009, QStringLiteral("215-ФЗ"), d(27, 7, 2009), d(27, 7, 2009), false,
     QStringLiteral("ст. 79 ч. 3 п. «г» (три четверти: преступления против половой "
                    "неприкосновенности несовершеннолетних)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания")},
    {LawId::Fz245of2009, QStringLiteral("245-ФЗ"), d(3, 11, 2009), d(3, 11, 2009), false,
     QStringLiteral("ст. 79 ч. 3 п. «г»; ст. 210 в новой редакции"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания")},
    {LawId::Fz48of2010, QStringLiteral("48-ФЗ"), d(5, 4, 2010), d(5, 4, 2010), false,
     QStringLiteral("ст. 95 (шесть месяцев после наказания мягче лишения свободы)"),
     QStringLiteral("день вступления в силу не подтверждён: текст закона (coderf.ru, "
                    "federalynyyiy_zakon_ot_05042010_n_48_fz) своей оговорки о вступлении в силу "
                    "не содержит, то есть действует [5-ФЗ], но день публикации не найден "
                    "(обзор garant.ru/hotlaw/federal/238694 вышел 07.04.2010); взят день "
                    "подписания")},
    {LawId::Fz352of2010, QStringLiteral("352-ФЗ"), d(9, 12, 2010), d(9, 12, 2010), false,
     QStringLiteral("ст. 79 ч. 3 п. «г»"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания")},
    {LawId::Fz420of2011, QStringLiteral("420-ФЗ"), d(7, 12, 2011), d(7, 12, 2011), false,
     QStringLiteral("ст. 15 ч. 2, 3 (небольшая тяжесть до трёх лет), ч. 6"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания")},
    {LawId::Fz14of2012, QStringLiteral("14-ФЗ"), d(29, 2, 2012), d(29, 2, 2012), false,
     QStringLiteral("ст. 79 ч. 3 п. «д» (четыре пятых: потерпевшие до 14 лет)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания")},
    {LawId::Fz18of2012, QStringLiteral("18-ФЗ"), d(1, 3, 2012), d(1, 3, 2012), false,
     QStringLiteral("ст. 79 ч. 3 п. «г» (тяжкие и особо тяжкие преступления в сфере "
                    "незаконного оборота наркотиков)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания")},
    {LawId::Fz218of2013, QStringLiteral("218-ФЗ"), d(23, 7, 2013), d(3, 8, 2013), false,
     QStringLiteral("ст. 86 ч. 3 пп. «г», «д» (восемь и десять лет)"),
     QStringLiteral("[Иссл]: обычно называемый день 03.08.2013 (consultant.ru, "
                    "cons_doc_LAW_76132, редакция от 23.07.2013 вместе с 221-ФЗ); текст "
                    "закона о дне вступления в силу не сверен")},
    {LawId::Fz221of2013, QStringLiteral("221-ФЗ"), d(23, 7, 2013), d(3, 8, 2013), false,
     QStringLiteral("ст. 83 ч. 2.1 (отсрочка отбывания наказания приостанавливает давность)"),
     QStringLiteral("опубликован на официальном интернет-портале правовой информации "
                    "23.07.2013, в «Российской газете» 25.07.2013 № 161 "
                    "(za-nas-zakon.ru, документ Р201303592); день 03.08.2013 выведен по "
                    "[5-ФЗ], собственной оговорки закона о вступлении в силу не видно")},
    {LawId::Fz302of2013, QStringLiteral("302-ФЗ"), d(2, 11, 2013), d(2, 11, 2013), false,
     QStringLiteral("ст. 79 ч. 3 п. «г» (статьи 205.3–205.5, введённые этим законом)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания")},
    {LawId::Fz130of2014, QStringLiteral("130-ФЗ"), d(5, 5, 2014), d(5, 5, 2014), false,
     QStringLiteral("ст. 78 ч. 5; ст. 83 ч. 4 (давность не применяется к "
                    "террористическим преступлениям)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания")},
    {LawId::Fz323of2016, QStringLiteral("323-ФЗ"), d(3, 7, 2016), d(3, 7, 2016), false,
     QStringLiteral("ст. 78 ч. 3 (уклонение от уплаты судебного штрафа, ст. 76.2)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания")},
    {LawId::Fz375of2016, QStringLiteral("375-ФЗ"), d(6, 7, 2016), d(6, 7, 2016), false,
     QStringLiteral("ст. 78 ч. 5; ст. 83 ч. 4; ст. 79 ч. 3 п. «г» (ст. 361, введённая "
                    "этим законом)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания")},
    {LawId::Fz186of2018, QStringLiteral("186-ФЗ"), d(3, 7, 2018), d(14, 7, 2018), true,
     QStringLiteral("ст. 72 ч. 3, 3.1–3.4 (зачёт стражи по виду учреждения, домашний "
                    "арест два дня за один)"),
     QStringLiteral("[Иссл]: вступил в силу 14.07.2018 (vologda.fsin.gov.ru, разъяснение "
                    "закона)")},
    {LawId::Fz569of2018, QStringLiteral("569-ФЗ"), d(27, 12, 2018), d(27, 12, 2018), false,
     QStringLiteral("ст. 72 ч. 3.2 (перечень статей)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания")},
    {LawId::Fz146of2019, QStringLiteral("146-ФЗ"), d(17, 6, 2019), d(28, 6, 2019), true,
     QStringLiteral("ст. 15 ч. 3, 4 (неосторожные деяния до десяти и до пятнадцати лет)"),
     QStringLiteral("[Иссл]: вступил в силу 28.06.2019 (base.garant.ru/77685871)")},
    {LawId::Fz260of2020, QStringLiteral("260-ФЗ"), d(31, 7, 2020), d(31, 7, 2020), false,
     QStringLiteral("ст. 79 ч. 3.1; ст. 93 (одна четверть для беременной женщины или "
                    "женщины с ребёнком до трёх лет в доме ребёнка)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания")},
    {LawId::Fz591of2023, QStringLiteral("591-ФЗ"), d(12, 12, 2023), d(10, 6, 2024), true,
     QStringLiteral("ст. 79 ч. 3.1 (ребёнок до четырёх лет)"),
     QStringLiteral("[Иссл]: вступил в силу 10.06.2024 (новость прокуратуры субъекта от "
                    "10.06.2024)")},
};

} // namespace

const QList<Edition> &editions()
{
    return kEditions;
}

const Edition &edition(LawId id)
{
    for (const Edition &e : kEditions)
        if (e.id == id)
            return e;
    return kEditions.front();
}

QList<QDate> comparedDays(const QDate &from, const QDate &to, const QList<LawId> &laws)
{
    QList<QDate> days{from};
    for (const Edition &e : kEditions)
        if (laws.contains(e.id) && e.inForce > from && e.inForce <= to &&
            !days.contains(e.inForce))
            days.append(e.inForce);
    return days;
}

LawId lastInForce(const QList<LawId> &laws, const QDate &day)
{
    LawId found = LawId::Original;
    for (const Edition &e : kEditions)
        if (laws.contains(e.id) && e.inForce <= day)
            found = e.id;
    return found;
}

QString lawName(LawId id)
{
    const Edition &e = edition(id);
    return QStringLiteral("Федерального закона от ") +
           e.signedOn.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" № ") + e.number;
}

QString editionText(LawId id)
{
    if (id == LawId::Original)
        return QStringLiteral("в первоначальной ред. (Федеральный закон от 13.06.1996 № 63-ФЗ)");
    return QStringLiteral("в ред. ") + lawName(id);
}

QString editionText(LawId id, const QList<LawId> &laws)
{
    if (id == LawId::Original && laws.size() > 1)
        return QStringLiteral("в ред., действовавшей до ") + lawName(laws[1]);
    return editionText(id);
}

} // namespace law
