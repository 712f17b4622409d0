// SPDX-License-Identifier: GPL-3.0-or-later
#include "case/casefile.h"

#include "platform/data/apperror.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>

namespace {

const QString kFormat = QStringLiteral("zorvant-case");
const QString kDate = QStringLiteral("dd.MM.yyyy");
const QDate kEarliest(1900, 1, 1);
const QDate kLatest(2199, 12, 31);
constexpr int kMaxText = 200;
constexpr int kMaxRows = 500;
constexpr int kMaxCrimes = 50;

template <class E> struct Names {
    E value;
    const char *name;
};

const Names<PunishmentKind> kPunishments[] = {
    {PunishmentKind::Fine, "fine"},
    {PunishmentKind::Disqualification, "disqualification"},
    {PunishmentKind::CompulsoryWorks, "compulsoryWorks"},
    {PunishmentKind::CorrectiveLabour, "correctiveLabour"},
    {PunishmentKind::MilitaryRestriction, "militaryRestriction"},
    {PunishmentKind::RestrictionOfLiberty, "restrictionOfLiberty"},
    {PunishmentKind::ForcedLabour, "forcedLabour"},
    {PunishmentKind::Arrest, "arrest"},
    {PunishmentKind::DisciplinaryUnit, "disciplinaryUnit"},
    {PunishmentKind::Imprisonment, "imprisonment"},
    {PunishmentKind::LifeImprisonment, "life"},
    {PunishmentKind::Death, "death"},
};
const Names<Regime> kRegimes[] = {
    {Regime::Settlement, "settlement"}, {Regime::General, "general"},
    {Regime::Strict, "strict"},         {Regime::Special, "special"},
    {Regime::Prison, "prison"},         {Regime::Educational, "educational"},
};
const Names<MeasureKind> kMeasures[] = {
    {MeasureKind::Detention, "detention"},
    {MeasureKind::Custody, "custody"},
    {MeasureKind::HouseArrest, "houseArrest"},
    {MeasureKind::Ban, "ban"},
};
const Names<EvasionKind> kEvasions[] = {
    {EvasionKind::Investigation, "investigation"},
    {EvasionKind::Serving, "serving"},
};
const Names<law::Guilt> kGuilts[] = {
    {law::Guilt::Intentional, "intentional"},
    {law::Guilt::Careless, "careless"},
};

template <class E, size_t N> QString nameOf(const Names<E> (&names)[N], E value)
{
    for (const Names<E> &n : names)
        if (n.value == value)
            return QString::fromLatin1(n.name);
    return QString();
}

// ---- writing

QJsonValue date(const QDate &d)
{
    return d.isValid() ? QJsonValue(d.toString(kDate)) : QJsonValue(QJsonValue::Null);
}

QJsonObject term(const law::TermLength &t)
{
    return {{QStringLiteral("years"), t.years},
            {QStringLiteral("months"), t.months},
            {QStringLiteral("days"), t.days}};
}

// ---- reading

struct Bad {
    QString text;
};

// Reads one object, every value checked, naming the field it stopped at.
class Reader {
public:
    Reader(const QJsonObject &object, QString path) : m_object(object), m_path(std::move(path)) {}

    QJsonValue value(const char *key) const { return m_object.value(QLatin1String(key)); }

    [[noreturn]] void fail(const char *key, const QString &what) const
    {
        throw Bad{QStringLiteral("Файл дела повреждён: поле «%1» %2.").arg(field(key), what)};
    }

    QString field(const char *key) const
    {
        return m_path.isEmpty() ? QString::fromLatin1(key)
                                : m_path + QLatin1Char('.') + QLatin1String(key);
    }

    Reader object(const char *key) const
    {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull())
            return Reader(QJsonObject(), field(key));
        if (!v.isObject())
            fail(key, QStringLiteral("должно быть объектом"));
        return Reader(v.toObject(), field(key));
    }

    QJsonArray array(const char *key, int maxRows) const
    {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isArray())
            fail(key, QStringLiteral("должно быть списком"));
        const QJsonArray a = v.toArray();
        if (a.size() > maxRows)
            fail(key, QStringLiteral("содержит больше %1 записей").arg(maxRows));
        return a;
    }

    Reader row(const char *key, const QJsonArray &rows, qsizetype i) const
    {
        const QString at = QStringLiteral("%1[%2]").arg(field(key)).arg(i + 1);
        if (!rows.at(i).isObject())
            throw Bad{QStringLiteral("Файл дела повреждён: запись «%1» должна быть объектом.")
                          .arg(at)};
        return Reader(rows.at(i).toObject(), at);
    }

    QString text(const char *key) const
    {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull())
            return QString();
        if (!v.isString())
            fail(key, QStringLiteral("должно быть строкой"));
        const QString s = v.toString();
        if (s.size() > kMaxText)
            fail(key, QStringLiteral("длиннее %1 знаков").arg(kMaxText));
        return s;
    }

    bool flag(const char *key) const
    {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull())
            return false;
        if (!v.isBool())
            fail(key, QStringLiteral("должно быть true или false"));
        return v.toBool();
    }

    std::optional<int> number(const char *key, int low, int high) const
    {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || !(d >= low && d <= high) || std::floor(d) != d)
            fail(key, QStringLiteral("должно быть целым числом от %1 до %2").arg(low).arg(high));
        return int(d);
    }

    QDate day(const char *key) const
    {
        const QString s = text(key);
        if (s.isEmpty())
            return QDate();
        const QDate d = QDate::fromString(s, kDate);
        if (!d.isValid())
            fail(key, QStringLiteral("должно быть датой вида ДД.ММ.ГГГГ, а не «%1»").arg(s));
        if (d < kEarliest || d > kLatest)
            fail(key, QStringLiteral("содержит дату вне %1–%2")
                          .arg(kEarliest.toString(kDate), kLatest.toString(kDate)));
        return d;
    }

    template <class E, size_t N> E choice(const char *key, const Names<E> (&names)[N], E byDefault) const
    {
        const QString s = text(key);
        if (s.isEmpty())
            return byDefault;
        for (const Names<E> &n : names)
            if (s == QLatin1String(n.name))
                return n.value;
        fail(key, QStringLiteral("содержит неизвестное значение «%1»").arg(s));
    }

    law::TermLength termLength(const char *key) const
    {
        const Reader t = object(key);
        return {t.number("years", 0, 99).value_or(0), t.number("months", 0, 11).value_or(0),
                t.number("days", 0, 31).value_or(0)};
    }

private:
    QJsonObject m_object;
    QString m_path;
};

CaseData readData(const QJsonObject &root)
{
    CaseData data;
    const Reader top(root, QString());
    data.birthDate = top.object("person").day("birthDate");

    const QJsonArray crimes = top.array("crimes", kMaxCrimes);
    for (qsizetype i = 0; i < crimes.size(); ++i) {
        const Reader r = top.row("crimes", crimes, i);
        CaseCrime c;
        c.article = r.text("article");
        c.part = r.text("part");
        c.committed = r.day("committed");
        c.guilt = r.choice("guilt", kGuilts, law::Guilt::Intentional);
        c.maxYears = r.number("maxYears", 0, 100);
        c.lifeOrDeath = r.flag("lifeOrDeath");
        data.crimes.append(c);
    }

    const Reader v = top.object("verdict");
    CaseVerdict &verdict = data.verdict;
    verdict.pronounced = v.day("pronounced");
    verdict.inForce = v.day("inForce");
    verdict.punishment = v.choice("punishment", kPunishments, PunishmentKind::Imprisonment);
    verdict.term = v.termLength("term");
    verdict.regime = v.choice("regime", kRegimes, Regime::General);
    verdict.termStart = v.day("termStart");
    verdict.suspended = v.flag("suspended");
    verdict.probation = v.termLength("probation");
    verdict.deferred = v.flag("deferred");
    verdict.deferredUntil = v.day("deferredUntil");

    const QJsonArray measures = top.array("measures", kMaxRows);
    for (qsizetype i = 0; i < measures.size(); ++i) {
        const Reader r = top.row("measures", measures, i);
        data.measures.append(
            {r.choice("kind", kMeasures, MeasureKind::Custody), r.day("from"), r.day("to")});
    }
    const QJsonArray evasions = top.array("evasions", kMaxRows);
    for (qsizetype i = 0; i < evasions.size(); ++i) {
        const Reader r = top.row("evasions", evasions, i);
        data.evasions.append(
            {r.choice("kind", kEvasions, EvasionKind::Investigation), r.day("from"), r.day("to")});
    }
    const QJsonArray priors = top.array("priors", kMaxRows);
    for (qsizetype i = 0; i < priors.size(); ++i) {
        const Reader r = top.row("priors", priors, i);
        CasePrior p;
        p.conviction.date = r.day("date");
        p.conviction.article = r.text("article");
        p.conviction.point = r.text("point");
        p.conviction.heaviness = r.text("heaviness");
        p.conviction.deprivation = r.flag("deprivation");
        p.conviction.infancy = r.flag("infancy");
        p.conviction.respite = r.flag("respite");
        p.punishment = r.choice("punishment", kPunishments, PunishmentKind::Imprisonment);
        p.guilt = r.choice("guilt", kGuilts, law::Guilt::Intentional);
        p.committed = r.day("committed");
        p.ended = r.day("ended");
        data.priors.append(p);
    }
    return data;
}

} // namespace

QByteArray writeCase(const CaseData &data)
{
    QJsonArray crimes;
    for (const CaseCrime &c : data.crimes)
        crimes.append(QJsonObject{
            {QStringLiteral("article"), c.article},
            {QStringLiteral("part"), c.part},
            {QStringLiteral("committed"), date(c.committed)},
            {QStringLiteral("guilt"), nameOf(kGuilts, c.guilt)},
            {QStringLiteral("maxYears"),
             c.maxYears ? QJsonValue(*c.maxYears) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("lifeOrDeath"), c.lifeOrDeath},
        });
    const CaseVerdict &v = data.verdict;
    const QJsonObject verdict{
        {QStringLiteral("pronounced"), date(v.pronounced)},
        {QStringLiteral("inForce"), date(v.inForce)},
        {QStringLiteral("punishment"), nameOf(kPunishments, v.punishment)},
        {QStringLiteral("term"), term(v.term)},
        {QStringLiteral("regime"), nameOf(kRegimes, v.regime)},
        {QStringLiteral("termStart"), date(v.termStart)},
        {QStringLiteral("suspended"), v.suspended},
        {QStringLiteral("probation"), term(v.probation)},
        {QStringLiteral("deferred"), v.deferred},
        {QStringLiteral("deferredUntil"), date(v.deferredUntil)},
    };
    QJsonArray measures;
    for (const CaseMeasure &m : data.measures)
        measures.append(QJsonObject{{QStringLiteral("kind"), nameOf(kMeasures, m.kind)},
                                    {QStringLiteral("from"), date(m.from)},
                                    {QStringLiteral("to"), date(m.to)}});
    QJsonArray evasions;
    for (const CaseEvasion &e : data.evasions)
        evasions.append(QJsonObject{{QStringLiteral("kind"), nameOf(kEvasions, e.kind)},
                                    {QStringLiteral("from"), date(e.from)},
                                    {QStringLiteral("to"), date(e.to)}});
    QJsonArray priors;
    for (const CasePrior &p : data.priors)
        priors.append(QJsonObject{
            {QStringLiteral("date"), date(p.conviction.date)},
            {QStringLiteral("article"), p.conviction.article},
            {QStringLiteral("point"), p.conviction.point},
            {QStringLiteral("heaviness"), p.conviction.heaviness},
            {QStringLiteral("deprivation"), p.conviction.deprivation},
            {QStringLiteral("infancy"), p.conviction.infancy},
            {QStringLiteral("respite"), p.conviction.respite},
            {QStringLiteral("punishment"), nameOf(kPunishments, p.punishment)},
            {QStringLiteral("guilt"), nameOf(kGuilts, p.guilt)},
            {QStringLiteral("committed"), date(p.committed)},
            {QStringLiteral("ended"), date(p.ended)},
        });
    const QJsonObject root{
        {QStringLiteral("format"), kFormat},
        {QStringLiteral("version"), kCaseFileVersion},
        {QStringLiteral("person"), QJsonObject{{QStringLiteral("birthDate"), date(data.birthDate)}}},
        {QStringLiteral("crimes"), crimes},
        {QStringLiteral("verdict"), verdict},
        {QStringLiteral("measures"), measures},
        {QStringLiteral("evasions"), evasions},
        {QStringLiteral("priors"), priors},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

CaseReadResult readCase(const QByteArray &bytes)
{
    CaseReadResult result;
    if (bytes.size() > kCaseFileMaxBytes) {
        result.error = QStringLiteral("Файл больше %1 КБ: это не файл дела.")
                           .arg(kCaseFileMaxBytes / 1024);
        return result;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError) {
        result.error = parse.error == QJsonParseError::DeepNesting
                           ? QStringLiteral("Файл дела повреждён: слишком глубокая вложенность.")
                           : QStringLiteral("Файл дела повреждён или обрезан: его нельзя прочитать "
                                            "(ошибка в позиции %1).")
                                 .arg(parse.offset);
        return result;
    }
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.value(QStringLiteral("format")).toString() != kFormat) {
        result.error = QStringLiteral("Это не файл дела: в нём нет отметки формата «%1».")
                           .arg(kFormat);
        return result;
    }
    const QJsonValue version = root.value(QStringLiteral("version"));
    const double v = version.toDouble(-1);
    if (!version.isDouble() || v < 1 || std::floor(v) != v) {
        result.error = QStringLiteral("Файл дела повреждён: номер версии формата не указан или "
                                      "неверен.");
        return result;
    }
    if (v > kCaseFileVersion) {
        result.error = QStringLiteral("Файл сохранён более новой версией программы (формат "
                                      "версии %1); эта версия читает файлы дела до версии %2. "
                                      "Откройте его в новой версии программы.")
                           .arg(v, 0, 'f', 0)
                           .arg(kCaseFileVersion);
        return result;
    }
    try {
        result.data = readData(root);
    } catch (const Bad &bad) {
        result.error = bad.text;
    }
    return result;
}

CaseReadResult readCaseFile(const QString &fileName)
{
    CaseReadResult result;
    const QString shown = QDir::toNativeSeparators(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Не удалось открыть файл «%1»: %2")
                           .arg(shown, file.errorString());
        return result;
    }
    // Never more than the limit and one byte: enough to tell a file too large.
    const QByteArray bytes = file.read(kCaseFileMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("Не удалось прочитать файл «%1»: %2")
                           .arg(shown, file.errorString());
        return result;
    }
    result = readCase(bytes);
    if (!result.data)
        result.error = QStringLiteral("Дело из файла «%1» не открыто. %2").arg(shown, result.error);
    return result;
}

void saveCaseFile(const QString &fileName, const CaseData &data,
                  const std::function<bool()> &beforeRename)
{
    const QByteArray bytes = writeCase(data);
    QSaveFile file(fileName);
    const auto failed = [&] {
        return AppError(QStringLiteral("Не удалось сохранить дело в файл «%1»: %2")
                            .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw failed();
    if (beforeRename && !beforeRename()) {
        file.cancelWriting();
        throw AppError(QStringLiteral("Сохранение дела в файл «%1» прервано; прежний файл не "
                                      "изменён.")
                           .arg(QDir::toNativeSeparators(fileName)));
    }
    if (!file.commit())
        throw failed();
}
