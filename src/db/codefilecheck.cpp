// SPDX-License-Identifier: GPL-3.0-or-later
#include "codefilecheck.h"

#include "schema.h"

#include "platform/data/apperror.h"
#include "platform/data/sqliteconnection.h"

#include <QDir>

namespace {

QString shown(const SqliteConnection &db)
{
    return QDir::toNativeSeparators(db.path());
}

QStringList columnsOf(const SqliteConnection &db, const QString &table)
{
    QStringList columns;
    for (const auto &row :
         db.query(QStringLiteral("select name from pragma_table_info(?1)"), {table}).rows)
        columns.append(row.value(0).toString().toLower());
    return columns;
}

// The tables and fields of the program's own schema, as the engine reads it.
QList<QPair<QString, QStringList>> requiredTables()
{
    SqliteConnection schema;
    schema.openInMemory();
    schema.execScript(codeSchemaSql());
    QList<QPair<QString, QStringList>> tables;
    for (const auto &row :
         schema
             .query(QStringLiteral(
                 "select name from sqlite_master where type = 'table' order by rowid"))
             .rows) {
        const QString table = row.value(0).toString();
        QStringList fields;
        for (const auto &field :
             schema.query(QStringLiteral("select name from pragma_table_info(?1)"), {table}).rows)
            fields.append(field.value(0).toString());
        tables.append({table, fields});
    }
    return tables;
}

} // namespace

namespace CodeFileCheck {

void requireUsable(const SqliteConnection &db)
{
    // A damaged page may lie where no list reads; the pages' own structure is checked.
    QString verdict;
    try {
        verdict =
            db.query(QStringLiteral("pragma quick_check(1)")).rows.value(0).value(0).toString();
    } catch (const AppError &e) {
        verdict = e.text();
    }
    if (verdict != QLatin1String("ok"))
        throw AppError(
            QStringLiteral("Файл базы данных «%1» повреждён: %2").arg(shown(db), verdict));

    static const QList<QPair<QString, QStringList>> tables = requiredTables();
    for (const auto &[table, fields] : tables) {
        const QStringList present = columnsOf(db, table);
        if (present.isEmpty())
            throw AppError(QStringLiteral("В базе данных «%1» нет таблицы «%2»: программа работает "
                                          "только с базой УК РФ своего вида")
                               .arg(shown(db), table));
        for (const QString &field : fields)
            if (!present.contains(field.toLower()))
                throw AppError(QStringLiteral("В базе данных «%1» в таблице «%2» нет поля «%3»: "
                                              "программа работает только с базой УК РФ своего вида")
                                   .arg(shown(db), table, field));
    }
}

QString keyWarning(const SqliteConnection &db)
{
    const QList<QPair<QString, QString>> keys = {
        {QStringLiteral("main"), QStringLiteral("GUID")},
        {QStringLiteral("Punkt"), QStringLiteral("GUID")},
        {QStringLiteral("sankciya"), QStringLiteral("ID")},
        {QStringLiteral("sankc_type"), QStringLiteral("id")}};
    QStringList found;
    for (const auto &[table, key] : keys) {
        const auto counts = db.query(QStringLiteral("select count(*) - count(\"%2\"),"
                                                    " (select count(*) from (select 1 from \"%1\""
                                                    " where \"%2\" is not null group by \"%2\""
                                                    " having count(*) > 1))"
                                                    " from \"%1\"")
                                         .arg(table, key))
                                .rows.value(0);
        const qlonglong missing = counts.value(0).toLongLong();
        const qlonglong repeated = counts.value(1).toLongLong();
        QStringList parts;
        if (missing > 0)
            parts.append(QStringLiteral("записей без ключа %1: %2").arg(key).arg(missing));
        if (repeated > 0)
            parts.append(
                QStringLiteral("повторяется ключ %1 (значений: %2)").arg(key).arg(repeated));
        if (!parts.isEmpty())
            found.append(
                QStringLiteral("в таблице «%1»: %2").arg(table, parts.join(QStringLiteral(", "))));
    }
    if (found.isEmpty())
        return {};
    return QStringLiteral("В базе данных «%1» есть записи, которые программа покажет, но не сможет "
                          "ни изменить, ни удалить: %2")
        .arg(shown(db), found.join(QStringLiteral("; ")));
}

} // namespace CodeFileCheck
