// SPDX-License-Identifier: GPL-3.0-or-later
// The INI file reader and writer with the text codecs. The input is a file as it may
// lie on disk, followed by a few writes into it. Whatever the reader makes of the file
// must survive a save unchanged, and every value written must read back, from memory
// and from the saved bytes.

#include "fuzzcheck.h"

#include "platform/data/inifile.h"
#include "platform/data/textcodec.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QHash>

namespace {

QString text(FuzzedDataProvider &in, size_t most)
{
    const std::string s = in.ConsumeRandomLengthString(most);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A section or key name as the program's callers give them: one line without blanks at
// its ends that cannot be read as a header or split at an equals sign.
bool usableName(const QString &name, bool key)
{
    const QString t = name.trimmed();
    if (t.isEmpty() || t != name || name.contains(u'\r') || name.contains(u'\n'))
        return false;
    if (key)
        return !t.contains(u'=') && !t.startsWith(u'[');
    return !t.contains(u']');
}

// What reading gives for a written value.
QString asRead(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return TextCodec::wellFormed(value).trimmed().left(IniFile::MaxValueLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string file = in.ConsumeRandomLengthString(size);
    const QByteArray bytes(file.data(), qsizetype(file.size()));
    const QString name = QStringLiteral("fuzz.ini");

    // Whatever the codec reads, it writes back so that it reads the same again.
    const QString decoded = TextCodec::decode(bytes);
    FUZZ_CHECK(TextCodec::decode(TextCodec::encode(decoded)) == decoded,
               "a decoded text does not survive its own encoding");
    FUZZ_CHECK(TextCodec::wellFormed(decoded) == decoded, "decoding left a lone surrogate");

    IniFile ini = IniFile::fromBytes(name, bytes);
    FUZZ_CHECK(IniFile::fromBytes(name, ini.bytes()).text() == ini.text(),
               "the file as read does not survive its save");

    QHash<QPair<QString, QString>, QString> written;
    while (in.remaining_bytes() > 0) {
        const QString section = text(in, 16);
        const QString key = text(in, 16);
        const QString value = text(in, 4200);
        if (!usableName(section, false) || !usableName(key, true))
            continue;
        ini.writeString(section, key, value);
        written.insert({section.trimmed().toLower(), key.trimmed().toLower()}, value);
        FUZZ_CHECK(ini.readString(section, key, QStringLiteral("\x01")) == asRead(value),
                   "a written value reads back changed");
    }
    const IniFile saved = IniFile::fromBytes(name, ini.bytes());
    if (qEnvironmentVariableIsSet("FUZZ_DEBUG"))
        std::fprintf(stderr, "memory:\n%s\nsaved:\n%s\nbytes: %s\n",
                     ini.text().toUtf8().toHex(' ').constData(),
                     saved.text().toUtf8().toHex(' ').constData(),
                     ini.bytes().toHex(' ').constData());
    FUZZ_CHECK(saved.text() == ini.text(), "the file as written does not survive its save");
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        FUZZ_CHECK(saved.readString(it.key().first, it.key().second) == asRead(it.value()),
                   "a written value reads back changed from the saved file");
    return 0;
}
