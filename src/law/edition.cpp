// SPDX-License-Identifier: GPL-3.0-or-later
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
//        ten days after its official publication unless it says otherwise; by its ст. 4
//        as amended by the Federal Law of 21.10.2011 № 289-ФЗ the first placing on the
//        official legal information portal (pravo.gov.ru) is an official publication from
//        10.11.2011 (retold by b-uchet.ru/article/160013.php);
// [СЗ]   the issue and item of Собрание законодательства РФ where the law was published,
//        not the day: later amending laws list the Code's earlier amendments by issue and
//        item in their own official text (the preamble of the Federal Law of 27.12.2018
//        № 540-ФЗ on ст. 53.1 and 80, zknrf.ru; of 28.01.2022 № 3-ФЗ on ст. 57, 131, 132,
//        ealegislation.com), and the item was matched to the law by the articles [Код]
//        says each law changed: an inference, not a reading;
// [Поиск] what was searched for a row still not confirmed, in stored copies of public
//        pages: the law's title and number with «вступает в силу», the wording of its
//        final article, its text on law sites and in translation, its publication in
//        «Российская газета», СЗ РФ and on the portal, and news of prosecutors' offices
//        and of legal reference services that name the day.
// A row marked not confirmed keeps the day the research gives, or the day the law was
// signed when the research gives none; the rules that depend on it say so in a step.
const QList<Edition> kEditions = {
    {LawId::Original, QStringLiteral("63-ФЗ"), d(13, 6, 1996), d(1, 1, 1997), true,
     QStringLiteral("Кодекс в первоначальной редакции"),
     QStringLiteral("ст. 1 Федерального закона от 13.06.1996 № 64-ФЗ «О введении в действие "
                    "Уголовного кодекса Российской Федерации»: «Ввести в действие Уголовный "
                    "кодекс Российской Федерации с 1 января 1997 года, за исключением положений, "
                    "для которых настоящим Федеральным законом установлены иные сроки введения "
                    "в действие» (текст закона: businesspravo.ru, DocumID 57683, в редакции "
                    "Правового управления Аппарата Государственной Думы; zakonbase.ru, "
                    "zakony/64-fz-ot-2002-01-10-o-vvedenii-v); Кодекс опубликован в СЗ РФ 1996 "
                    "№ 25 ст. 2954 (так его называют изменяющие законы, например 48-ФЗ на "
                    "coderf.ru), выпуск от 17.06.1996 (энциклопедическая статья о Кодексе, "
                    "ro.wiki7.org); день назван самим законом и от дня публикации не зависит")},
    {LawId::Fz25of2001, QStringLiteral("25-ФЗ"), d(9, 3, 2001), d(9, 3, 2001), false,
     QStringLiteral("ст. 15 ч. 3, 4; ст. 79 ч. 3 пп. «а»–«в»"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания; [Поиск]: "
                    "перевод закона (global-regulation.com, 2942657) виден только до ст. 56 "
                    "УК, заключительная статья и день публикации не найдены; [СЗ]: 2001 № 11 "
                    "ст. 1002")},
    {LawId::Fz162of2003, QStringLiteral("162-ФЗ"), d(8, 12, 2003), d(11, 12, 2003), true,
     QStringLiteral("ст. 18 (в новой редакции); ст. 86 ч. 3 п. «б»; ст. 93; ст. 79 ч. 5"),
     QStringLiteral("[Иссл]: вступил в силу 11.12.2003 (newukrf.ru, ст. 93)")},
    {LawId::Fz215of2009, QStringLiteral("215-ФЗ"), d(27, 7, 2009), d(27, 7, 2009), false,
     QStringLiteral("ст. 79 ч. 3 п. «г» (три четверти: преступления против половой "
                    "неприкосновенности несовершеннолетних)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания; [Поиск]: "
                    "ни текст закона, ни день его публикации не найдены; [СЗ]: 2009 № 31 "
                    "ст. 3921")},
    {LawId::Fz245of2009, QStringLiteral("245-ФЗ"), d(3, 11, 2009), d(3, 11, 2009), false,
     QStringLiteral("ст. 79 ч. 3 п. «г»; ст. 210 в новой редакции"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания; [Поиск]: "
                    "ни текст закона, ни день его публикации не найдены; [СЗ]: 2009 № 45 "
                    "ст. 5263")},
    {LawId::Fz48of2010, QStringLiteral("48-ФЗ"), d(5, 4, 2010), d(5, 4, 2010), false,
     QStringLiteral("ст. 95 (шесть месяцев после наказания мягче лишения свободы)"),
     QStringLiteral("день вступления в силу не подтверждён: полный текст закона (coderf.ru, "
                    "federalynyyiy_zakon_ot_05042010_n_48_fz: одно предложение о новой "
                    "редакции ст. 95 и подпись) своей оговорки о вступлении в силу не "
                    "содержит, значит действует [5-ФЗ] и закон вступил в силу не раньше "
                    "16.04.2010 (десять дней после дня подписания); день первой официальной "
                    "публикации не найден ([Поиск]; обзор garant.ru/hotlaw/federal/238694 "
                    "датирован 07.04.2010, но официальной публикацией не является); взят день "
                    "подписания")},
    {LawId::Fz352of2010, QStringLiteral("352-ФЗ"), d(9, 12, 2010), d(9, 12, 2010), false,
     QStringLiteral("ст. 79 ч. 3 п. «г»"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания; [Поиск]: "
                    "ни текст закона, ни день его публикации не найдены")},
    {LawId::Fz420of2011, QStringLiteral("420-ФЗ"), d(7, 12, 2011), d(7, 12, 2011), false,
     QStringLiteral("ст. 15 ч. 2, 3 (небольшая тяжесть до трёх лет), ч. 6"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания; [Поиск]: "
                    "текст закона виден только в начале (bazanpa.ru, "
                    "gd-rf-zakon-n420-fz-ot07122011-h1769619; перевод global-regulation.com, "
                    "2945739), заключительная статья и день публикации не найдены; часть "
                    "положений закона (принудительные работы) вступала в силу позже, правила "
                    "этой таблицы их не касаются; [СЗ]: 2011 № 50 ст. 7362")},
    {LawId::Fz14of2012, QStringLiteral("14-ФЗ"), d(29, 2, 2012), d(29, 2, 2012), false,
     QStringLiteral("ст. 79 ч. 3 п. «д» (четыре пятых: потерпевшие до 14 лет)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания; [Поиск]: "
                    "заключительная статья закона не найдена; заметка fondpp.org («Судить "
                    "навсегда») пишет, что «Российская газета» публикует закон 2 марта, но это "
                    "не сама публикация; [СЗ]: 2012 № 10 ст. 1162")},
    {LawId::Fz18of2012, QStringLiteral("18-ФЗ"), d(1, 3, 2012), d(1, 3, 2012), false,
     QStringLiteral("ст. 79 ч. 3 п. «г» (тяжкие и особо тяжкие преступления в сфере "
                    "незаконного оборота наркотиков)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания; [Поиск]: "
                    "ни текст закона, ни день его публикации не найдены; [СЗ]: 2012 № 10 "
                    "ст. 1166")},
    {LawId::Fz218of2013, QStringLiteral("218-ФЗ"), d(23, 7, 2013), d(3, 8, 2013), false,
     QStringLiteral("ст. 86 ч. 3 пп. «г», «д» (восемь и десять лет)"),
     QStringLiteral("[Иссл]: обычно называемый день 03.08.2013 (consultant.ru, "
                    "cons_doc_LAW_76132, редакция от 23.07.2013 вместе с 221-ФЗ); текст "
                    "закона о дне вступления в силу не сверен: [Поиск] нашёл только обзор "
                    "consultant-so.ru от 25.07.2013 с названием закона («О внесении изменений "
                    "в статью 86 Уголовного кодекса Российской Федерации»); если он, как 221-ФЗ "
                    "того же дня, своей оговорки не имеет и размещён на портале 23.07.2013, "
                    "день по [5-ФЗ] — тот же 03.08.2013")},
    {LawId::Fz221of2013, QStringLiteral("221-ФЗ"), d(23, 7, 2013), d(3, 8, 2013), false,
     QStringLiteral("ст. 83 ч. 2.1 (отсрочка отбывания наказания приостанавливает давность)"),
     QStringLiteral("опубликован на официальном интернет-портале правовой информации "
                    "23.07.2013, в «Российской газете» 25.07.2013 № 161 "
                    "(za-nas-zakon.ru, документ Р201303592); портал — первая официальная "
                    "публикация [5-ФЗ]; день 03.08.2013 выведен по [5-ФЗ] (по «Российской "
                    "газете» вышло бы 05.08.2013); перевод закона (global-regulation.com, "
                    "2946713) показывает ст. 1 (ст. 83 УК) и ст. 2 (ст. 399 УПК) без оговорки о "
                    "вступлении в силу, но обрывается внутри ст. 2, так что её отсутствие до "
                    "конца не подтверждено")},
    {LawId::Fz302of2013, QStringLiteral("302-ФЗ"), d(2, 11, 2013), d(2, 11, 2013), false,
     QStringLiteral("ст. 79 ч. 3 п. «г» (статьи 205.3–205.5, введённые этим законом)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания; [Поиск]: "
                    "ни текст закона, ни день его публикации не найдены")},
    {LawId::Fz130of2014, QStringLiteral("130-ФЗ"), d(5, 5, 2014), d(5, 5, 2014), false,
     QStringLiteral("ст. 78 ч. 5; ст. 83 ч. 4 (давность не применяется к "
                    "террористическим преступлениям)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания; [Поиск]: "
                    "ни текст закона, ни день его публикации не найдены")},
    {LawId::Fz323of2016, QStringLiteral("323-ФЗ"), d(3, 7, 2016), d(3, 7, 2016), false,
     QStringLiteral("ст. 78 ч. 3 (уклонение от уплаты судебного штрафа, ст. 76.2)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания; [Поиск]: "
                    "перевод закона (global-regulation.com, 6427828) виден только в начале "
                    "ст. 1, заключительная статья и день публикации не найдены")},
    {LawId::Fz375of2016, QStringLiteral("375-ФЗ"), d(6, 7, 2016), d(6, 7, 2016), false,
     QStringLiteral("ст. 78 ч. 5; ст. 83 ч. 4; ст. 79 ч. 3 п. «г» (ст. 361, введённая "
                    "этим законом)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания; [Поиск]: "
                    "ни текст закона, ни день его публикации не найдены")},
    {LawId::Fz186of2018, QStringLiteral("186-ФЗ"), d(3, 7, 2018), d(14, 7, 2018), true,
     QStringLiteral("ст. 72 ч. 3, 3.1–3.4 (зачёт стражи по виду учреждения, домашний "
                    "арест два дня за один)"),
     QStringLiteral("[Иссл]: вступил в силу 14.07.2018 (vologda.fsin.gov.ru, разъяснение "
                    "закона)")},
    {LawId::Fz569of2018, QStringLiteral("569-ФЗ"), d(27, 12, 2018), d(27, 12, 2018), false,
     QStringLiteral("ст. 72 ч. 3.2 (перечень статей)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания; [Поиск]: "
                    "ни текст закона, ни день его публикации не найдены")},
    {LawId::Fz146of2019, QStringLiteral("146-ФЗ"), d(17, 6, 2019), d(28, 6, 2019), true,
     QStringLiteral("ст. 15 ч. 3, 4 (неосторожные деяния до десяти и до пятнадцати лет)"),
     QStringLiteral("[Иссл]: вступил в силу 28.06.2019 (base.garant.ru/77685871)")},
    {LawId::Fz260of2020, QStringLiteral("260-ФЗ"), d(31, 7, 2020), d(31, 7, 2020), false,
     QStringLiteral("ст. 79 ч. 3.1; ст. 93 (одна четверть для беременной женщины или "
                    "женщины с ребёнком до трёх лет в доме ребёнка)"),
     QStringLiteral("день вступления в силу не подтверждён: взят день подписания; [Поиск]: "
                    "нашлись только новости прокуратур о содержании закона (priozerskvedomosti.ru, "
                    "adm-kamenniki.1c-umi.ru) без дня вступления в силу; текст и публикация "
                    "не найдены")},
    {LawId::Fz591of2023, QStringLiteral("591-ФЗ"), d(12, 12, 2023), d(10, 6, 2024), true,
     QStringLiteral("ст. 79 ч. 3.1 (ребёнок до четырёх лет)"),
     QStringLiteral("[Иссл]: вступил в силу 10.06.2024 (новость прокуратуры субъекта от "
                    "10.06.2024); заметка uristnews.ru о принятии закона Думой пишет, что "
                    "изменения вступят в силу через 180 дней после официального "
                    "опубликования, что при публикации 12.12.2023 и даёт 10.06.2024; сам "
                    "текст закона и день публикации не сверены")},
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
