// SPDX-License-Identifier: GPL-3.0-or-later
// The profile file reader, and its round trip: the profile read from any file, written
// into that same file as the program saves it (and into an empty one) and read again,
// is the same profile.

#include "fuzzcheck.h"

#include "platform/data/apperror.h"
#include "platform/data/inifile.h"
#include "profile/profilefile.h"
#include "profile/profilevalues.h"

namespace {

// What a save keeps of a profile, as files of other installations have always kept it:
// the salary with at most 15 significant digits, and texts without blanks at their ends
// (reading takes them off; only a value the file held in quote marks had any).
PersonProfile asSaved(PersonProfile p, const QDate &today)
{
    p.salary = ProfileValues::readMoney(ProfileValues::moneyText(p.salary)).value_or(-1);
    for (QString *text : {&p.name, &p.lastname, &p.patronymic, &p.registrationAddress,
                          &p.resideAddress, &p.bdate})
        *text = text->trimmed();
    for (ConvictionRow &row : p.convictions) {
        row.article = row.article.trimmed();
        row.point = row.point.trimmed();
        row.heaviness = row.heaviness.trimmed();
        row.expunged = !calc_sudimost1(row.heaviness, row.infancy, today, row.date);
    }
    for (CharacteristicRow &row : p.characteristics) {
        row.title = row.title.trimmed();
        row.value = row.value.trimmed();
    }
    return p;
}

PersonProfile readBack(const IniFile &ini, const QDate &today)
{
    return ProfileFile::read(IniFile::fromBytes(ini.fileName(), ini.bytes()), today);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QDate today(2024, 3, 1);
    const QString name = QStringLiteral("fuzz.har");
    const QByteArray bytes = Fuzz::bytes(data, size);
    const PersonProfile read = ProfileFile::read(IniFile::fromBytes(name, bytes), today);
    const PersonProfile expected = asSaved(read, today);

    IniFile same = IniFile::fromBytes(name, bytes);
    IniFile empty = IniFile::fromBytes(name, QByteArray());
    try {
        ProfileFile::write(read, same);
        ProfileFile::write(read, empty);
    } catch (const AppError &) {
        FUZZ_CHECK(false, "a profile as read cannot be written");
    }
    FUZZ_CHECK(readBack(same, today) == expected,
               "the profile written into its own file reads back changed");
    FUZZ_CHECK(readBack(empty, today) == expected,
               "the profile written into an empty file reads back changed");
    return 0;
}
