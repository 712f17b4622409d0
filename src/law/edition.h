// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <utility>

// The editions of the Criminal Code that the rules of this folder know: one row per
// amending law, with the day it came into force and what it changed. A rule never holds
// a date in an `if`; it asks a Parameter for the value in force on a day.
namespace law {

enum class LawId {
    Original,   // Федеральный закон от 13.06.1996 № 63-ФЗ, the Code as enacted
    Fz25of2001, // от 09.03.2001 № 25-ФЗ
    Fz162of2003,
    Fz215of2009,
    Fz245of2009,
    Fz48of2010,
    Fz352of2010,
    Fz420of2011,
    Fz14of2012,
    Fz18of2012,
    Fz218of2013,
    Fz221of2013,
    Fz302of2013,
    Fz130of2014,
    Fz323of2016,
    Fz375of2016,
    Fz186of2018,
    Fz569of2018,
    Fz146of2019,
    Fz260of2020,
    Fz591of2023,
};

struct Edition {
    LawId id;
    QString number;  // "218-ФЗ"
    QDate signedOn;  // the date the law bears
    QDate inForce;   // the first day its wording applies
    bool confirmed;  // inForce read from the law's text or an official publication
    QString changes; // the articles, parts and points it changed that the rules use
    QString source;  // where inForce comes from, or why it is not confirmed
};

// Every row, in the order the laws came into force.
const QList<Edition> &editions();
const Edition &edition(LawId id);

// "Федерального закона от 23.07.2013 № 218-ФЗ"
QString lawName(LawId id);
// "в ред. Федерального закона от 23.07.2013 № 218-ФЗ"; the Code as enacted is
// "в первоначальной ред. (Федеральный закон от 13.06.1996 № 63-ФЗ)".
QString editionText(LawId id);
// The same for a value of a Parameter whose laws are `laws`: its first value, when it
// is the Code as enacted, is "в ред., действовавшей до Федерального закона от … № …",
// since laws the rule does not track may have reworded it meanwhile.
QString editionText(LawId id, const QList<LawId> &laws);

// The value a part of a rule takes edition by edition: each value applies from the day
// its law came into force until the next one does.
template <class V> class Parameter {
public:
    using Entry = std::pair<LawId, V>;

    // Entries in the order their laws came into force; the first applies to every day
    // before the second.
    Parameter(std::initializer_list<Entry> entries) : m_entries(entries) {}

    // The entry in force on `day`. A day before the first entry's law is answered by
    // the first entry: see startsAfter().
    const Entry &at(const QDate &day) const
    {
        const Entry *found = &m_entries.front();
        for (const Entry &e : m_entries)
            if (edition(e.first).inForce <= day)
                found = &e;
        return *found;
    }

    // True when `day` precedes the first entry's law: the rule has no value of its own
    // for that day and says so.
    bool startsAfter(const QDate &day) const
    {
        return day < edition(m_entries.front().first).inForce;
    }

    // The entry in force on `from` and every later one in force by `to`: the editions
    // ст. 10 compares for a crime of `from` judged on `to`.
    QList<Entry> between(const QDate &from, const QDate &to) const
    {
        QList<Entry> out;
        const Entry &first = at(from);
        bool on = false;
        for (const Entry &e : m_entries) {
            if (&e == &first)
                on = true;
            else if (on && edition(e.first).inForce > to)
                break;
            if (on)
                out.append(e);
        }
        return out;
    }

    const QList<Entry> &entries() const { return m_entries; }

    QList<LawId> laws() const
    {
        QList<LawId> out;
        for (const Entry &e : m_entries)
            out.append(e.first);
        return out;
    }

private:
    QList<Entry> m_entries;
};

// The days ст. 10 compares for a crime of `from` judged on `to`: `from` itself and
// each later day up to `to` on which one of `laws` came into force.
QList<QDate> comparedDays(const QDate &from, const QDate &to, const QList<LawId> &laws);

// Of `laws`, the one whose wording is in force on `day`: the last to come into force
// by then, or the Code as enacted when none had.
LawId lastInForce(const QList<LawId> &laws, const QDate &day);

} // namespace law
