// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiledocument.h"

#include "calc/calculatordocument.h"
#include "platform/widgets/documentbuilder.h"

#include <QLocale>
#include <QRegularExpression>

PrintDocument profileDocument(const PersonProfile &p, const QStringList &convictionCaptions)
{
    const QString name = QStringList{p.lastname.trimmed(), p.name.trimmed(), p.patronymic.trimmed()}
                             .filter(QRegularExpression(QStringLiteral("\\S")))
                             .join(QLatin1Char(' '));
    QString fileName = QStringLiteral("Характеристика личности");
    if (!name.isEmpty())
        fileName += QLatin1Char(' ') + name;
    DocumentBuilder builder(QStringLiteral("Характеристика личности"), fileName);

    const QLocale russian(QLocale::Russian, QLocale::Russia);
    builder.heading(QStringLiteral("Личные данные"));
    builder.fields({
        {QStringLiteral("Фамилия"), p.lastname},
        {QStringLiteral("Имя"), p.name},
        {QStringLiteral("Отчество"), p.patronymic},
        {QStringLiteral("Дата рождения"), p.bdate},
        {QStringLiteral("Пол"), p.sex},
    });
    builder.heading(QStringLiteral("Регистрация и проживание"));
    builder.fields({
        {QStringLiteral("Дата регистрации"), dateText(p.registrationDate)},
        {QStringLiteral("Адрес регистрации"), p.registrationAddress},
        {QStringLiteral("Дата начала проживания"), dateText(p.resideDate)},
        {QStringLiteral("Адрес проживания"), p.resideAddress},
    });
    builder.heading(QStringLiteral("Семья и работа"));
    builder.fields({
        {QStringLiteral("Сожительствует"), yesNo(p.liveTogether)},
        {QStringLiteral("Состоит в браке"), yesNo(p.inMarriage)},
        {QStringLiteral("Сколько лет в браке"), p.inMarriage ? p.inMarriageYears : QString()},
        {QStringLiteral("Работает"), yesNo(p.working)},
        {QStringLiteral("Размер зарплаты"),
         p.working ? russian.toString(p.salary, 'f', 2) : QString()},
    });
    builder.heading(QStringLiteral("Ответственность"));
    builder.fields({
        {QStringLiteral("Привлекался ранее к административной ответственности"),
         yesNo(p.administrativeOnus)},
        {QStringLiteral("Привлекался ранее к уголовной ответственности"), yesNo(p.criminalOnus)},
    });

    builder.heading(QStringLiteral("Характеристики"));
    QList<DocumentField> characteristics;
    for (const CharacteristicRow &row : p.characteristics)
        characteristics.append({row.title, row.value});
    if (characteristics.isEmpty())
        builder.paragraph(QStringLiteral("Характеристик нет."));
    else
        builder.fields(characteristics);

    builder.heading(QStringLiteral("Судимости"));
    if (p.convictions.isEmpty())
        builder.paragraph(QStringLiteral("Судимостей нет."));
    else {
        const ConvictionTable table = convictionTable(convictionCaptions, p.convictions);
        builder.table(table.header, table.rows, table.widths);
    }
    return builder.take();
}
