// SPDX-License-Identifier: GPL-3.0-or-later
#include "case/casedata.h"

QString punishmentText(PunishmentKind kind)
{
    switch (kind) {
    case PunishmentKind::Fine: return QStringLiteral("штраф");
    case PunishmentKind::Disqualification:
        return QStringLiteral("лишение права занимать определённые должности или заниматься "
                              "определённой деятельностью");
    case PunishmentKind::CompulsoryWorks: return QStringLiteral("обязательные работы");
    case PunishmentKind::CorrectiveLabour: return QStringLiteral("исправительные работы");
    case PunishmentKind::MilitaryRestriction: return QStringLiteral("ограничение по военной службе");
    case PunishmentKind::RestrictionOfLiberty: return QStringLiteral("ограничение свободы");
    case PunishmentKind::ForcedLabour: return QStringLiteral("принудительные работы");
    case PunishmentKind::Arrest: return QStringLiteral("арест");
    case PunishmentKind::DisciplinaryUnit:
        return QStringLiteral("содержание в дисциплинарной воинской части");
    case PunishmentKind::Imprisonment: return QStringLiteral("лишение свободы на определённый срок");
    case PunishmentKind::LifeImprisonment: return QStringLiteral("пожизненное лишение свободы");
    case PunishmentKind::Death: return QStringLiteral("смертная казнь");
    }
    return QString();
}

QString regimeText(Regime regime)
{
    switch (regime) {
    case Regime::Settlement: return QStringLiteral("колония-поселение");
    case Regime::General: return QStringLiteral("колония общего режима");
    case Regime::Strict: return QStringLiteral("колония строгого режима");
    case Regime::Special: return QStringLiteral("колония особого режима");
    case Regime::Prison: return QStringLiteral("тюрьма");
    case Regime::Educational: return QStringLiteral("воспитательная колония");
    }
    return QString();
}

QString measureKindText(MeasureKind kind)
{
    switch (kind) {
    case MeasureKind::Detention: return QStringLiteral("задержание");
    case MeasureKind::Custody: return QStringLiteral("заключение под стражу");
    case MeasureKind::HouseArrest: return QStringLiteral("домашний арест");
    case MeasureKind::Ban: return QStringLiteral("запрет определённых действий");
    }
    return QString();
}

QString evasionKindText(EvasionKind kind)
{
    switch (kind) {
    case EvasionKind::Investigation: return QStringLiteral("от следствия или суда");
    case EvasionKind::Serving: return QStringLiteral("от отбывания наказания");
    }
    return QString();
}

QString guiltText(law::Guilt guilt)
{
    return guilt == law::Guilt::Careless ? QStringLiteral("неосторожная")
                                         : QStringLiteral("умышленная");
}

bool hasCalendarTerm(PunishmentKind kind)
{
    switch (kind) {
    case PunishmentKind::Disqualification:
    case PunishmentKind::CorrectiveLabour:
    case PunishmentKind::MilitaryRestriction:
    case PunishmentKind::RestrictionOfLiberty:
    case PunishmentKind::ForcedLabour:
    case PunishmentKind::Arrest:
    case PunishmentKind::DisciplinaryUnit:
    case PunishmentKind::Imprisonment:
        return true;
    default:
        return false;
    }
}
