// SPDX-License-Identifier: GPL-3.0-or-later
#include "deliveredrecord.h"

#include "platform/data/apperror.h"
#include "platform/data/naturalorder.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QVersionNumber>

#include <algorithm>

namespace {

// The form shared by m_delivered and by format's holders map.
QString entry(const QString &number, const QString &fingerprint)
{
    return number + QLatin1Char('\t') + fingerprint;
}

// "1-7,9" for states 1 to 7 and 9.
QString ranges(const QList<int> &states)
{
    // Expects the states in ascending order. For example, [1,2,3,5]: from i=0, j runs to 2, giving
    // "1-3"; then i=3 gives "5"; the result is "1-3,5". An empty list gives "".
    QStringList out;
    for (qsizetype i = 0; i < states.size();) {
        qsizetype j = i;
        while (j + 1 < states.size() && states[j + 1] == states[j] + 1)
            ++j;
        out.append(j == i ? QString::number(states[i])
                          : QStringLiteral("%1-%2").arg(states[i]).arg(states[j]));
        i = j + 1;
    }
    return out.join(QLatin1Char(','));
}

// Appends to `states` and fails on anything out of range. With count 5, "1-3,5" yields 1,2,3,5;
// "3-2", "0", "6", "1-2-3" and an empty text all return false.
bool parseRanges(const QString &text, int count, QList<int> &states)
{
    for (const QString &range : text.split(QLatin1Char(','))) {
        const QStringList ends = range.split(QLatin1Char('-'));
        bool firstOk = false;
        // Only a lone number starts out valid, because then no second end is parsed.
        bool lastOk = ends.size() == 1;
        const int first = ends.value(0).toInt(&firstOk);
        const int last = ends.size() == 2 ? ends[1].toInt(&lastOk) : first;
        if (!firstOk || !lastOk || ends.size() > 2 || first < 1 || last < first || last > count)
            return false;
        for (int s = first; s <= last; ++s)
            states.append(s);
    }
    return true;
}

} // namespace

DeliveredRecord DeliveredRecord::load(const QString &folder)
{
    const QDir dir(folder);
    // Only regular files match, and a missing folder lists nothing, so the record stays empty.
    QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        // Compares the names as version numbers, so "2.10.txt" sorts after "2.9.txt" instead of
        // before it.
        return QVersionNumber::fromString(a) < QVersionNumber::fromString(b);
    });
    DeliveredRecord record;
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(QStringLiteral("Не удалось прочитать файл «%1»: %2")
                               .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
        // Appended in that order, so the states of older versions come first.
        record.append(parse(file.readAll(), QDir::toNativeSeparators(file.fileName())));
    }
    return record;
}

DeliveredRecord DeliveredRecord::parse(const QByteArray &text, const QString &origin)
{
    DeliveredRecord record;
    QString version;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also drops a trailing '\r', so files with CRLF line endings read the same.
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto fail = [&] {
            throw AppError(QStringLiteral("%1, строка %2: запись о поставленном Кодексе повреждена")
                               .arg(origin)
                               .arg(i + 1));
        };
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The line is not empty here, so there is at least one word.
        const QString &kind = words.first();
        // Exactly one version line is allowed, and it must come before any state; a second one
        // falls through to fail().
        if (kind == QStringLiteral("version") && words.size() == 2 && version.isEmpty()) {
            version = words[1];
        } else if (kind == QStringLiteral("state") && words.size() >= 3 && !version.isEmpty() &&
                   words[1].toInt() == record.m_states.size() + 1) {
            // A state's number must equal its position, 1, 2, 3 in turn; the rest of the line is
            // its origin, with runs of spaces collapsed to one. Its fingerprints are filled in by
            // the article lines.
            record.m_states.append({version, words[2], words.mid(3).join(QLatin1Char(' ')), {}});
        } else if (kind == QStringLiteral("article") && words.size() >= 4) {
            QList<int> states;
            // States are counted as read so far, so an article line can only name states that come
            // above it.
            if (!parseRanges(words[2], int(record.m_states.size()), states))
                fail();
            // The number is the rest of the line, so it may contain spaces.
            const QString number = words.mid(3).join(QLatin1Char(' '));
            for (int s : states)
                record.m_states[s - 1].fingerprints.insert(number, words[1]);
            // Every pair goes in whatever its states, because delivered() asks across all
            // versions.
            record.m_delivered.insert(entry(number, words[1]));
        } else {
            fail();
        }
    }
    return record;
}

// Writes what parse reads. Every header line, including an empty header, becomes a "# " line.
QByteArray DeliveredRecord::format(const QString &version, const QList<DeliveredState> &states,
                                   const QString &header)
{
    QString out;
    for (const QString &line : header.split(QLatin1Char('\n')))
        out += QStringLiteral("# ") + line + QLatin1Char('\n');
    out += QStringLiteral("version ") + version + QLatin1Char('\n');
    // Each article and fingerprint once, with the states that held it.
    QMap<QString, QList<int>> holders;
    for (qsizetype s = 0; s < states.size(); ++s) {
        out +=
            QStringLiteral("state %1 %2 %3\n").arg(s + 1).arg(states[s].digest, states[s].origin);
        for (auto it = states[s].fingerprints.cbegin(); it != states[s].fingerprints.cend(); ++it)
            holders[entry(it.key(), it.value())].append(int(s + 1));
    }
    QStringList entries = holders.keys();
    // Sorts by article number in natural order; for the same number, by the first state that held
    // it.
    std::sort(entries.begin(), entries.end(), [&](const QString &a, const QString &b) {
        const int byNumber =
            naturalCompare(a.section(QLatin1Char('\t'), 0, 0), b.section(QLatin1Char('\t'), 0, 0));
        return byNumber != 0 ? byNumber < 0 : holders.value(a).first() < holders.value(b).first();
    });
    for (const QString &e : entries)
        out += QStringLiteral("article %1 %2 %3\n")
                   .arg(e.section(QLatin1Char('\t'), 1), ranges(holders.value(e)),
                        e.section(QLatin1Char('\t'), 0, 0));
    return out.toUtf8();
}

void DeliveredRecord::append(const DeliveredRecord &other)
{
    // Each file numbers its states from 1, but after appending only their order in m_states
    // counts.
    m_states.append(other.m_states);
    m_delivered.unite(other.m_delivered);
}

bool DeliveredRecord::delivered(const QString &number, const QString &fingerprint) const
{
    return m_delivered.contains(entry(number, fingerprint));
}

// Built from the states' fingerprints only.
QSet<QString> DeliveredRecord::numbers() const
{
    QSet<QString> out;
    for (const DeliveredState &s : m_states)
        for (auto it = s.fingerprints.cbegin(); it != s.fingerprints.cend(); ++it)
            out.insert(it.key());
    return out;
}

// Returns the first match, which belongs to the oldest version. The pointer points into m_states,
// so appending may invalidate it.
const DeliveredState *DeliveredRecord::stateWithDigest(const QString &digest) const
{
    for (const DeliveredState &s : m_states)
        if (s.digest == digest)
            return &s;
    return nullptr;
}
