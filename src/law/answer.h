// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// What every rule of this folder returns: its answer and the steps that led to it, so
// that a page shows the answer, its explanation panel the steps, and a printout both.
namespace law {

struct Step {
    enum class Kind {
        Rule,       // a rule of the Code applied to the inputs
        Convention, // how days are counted, as the courts count them
        Assumption, // an input was missing and the rule took a value for it
        Choice,     // ст. 10: which edition was applied and why
        Uncertain,  // a fact the program could not confirm from a source
    };

    QString text;    // a sentence in Russian, the answer of this step
    QString article; // "ст. 86 ч. 3 п. «г» УК РФ"; empty when no article applies
    QString edition; // "в ред. Федерального закона от 23.07.2013 № 218-ФЗ"; may be empty
    Kind kind = Kind::Rule;

    bool operator==(const Step &) const = default;
};

template <class T> struct Answer {
    T value{};
    QList<Step> steps;
};

// "ст. 86 ч. 3 п. «г» УК РФ"; an empty part or point is left out.
QString cite(const QString &article, const QString &part = QString(),
             const QString &point = QString());

} // namespace law
