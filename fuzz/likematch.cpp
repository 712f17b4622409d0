// SPDX-License-Identifier: GPL-3.0-or-later
// The LIKE matcher against a plain reference written here: both read the pattern and
// the text as characters, the reference by the textbook recursion over them. The input
// is the pattern, a zero byte, the text, and optionally a zero byte and the escape.
// Where the bytes are not valid UTF-8 the matcher only has to survive them.

#include "fuzzcheck.h"

#include "platform/data/likematch.h"

#include <QChar>
#include <QList>
#include <QStringConverter>

#include <optional>
#include <vector>

namespace {

using Chars = std::vector<char32_t>;

std::optional<Chars> characters(std::string_view bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError() ||
        text.toUtf8() != QByteArrayView(bytes.data(), qsizetype(bytes.size())))
        return std::nullopt;
    Chars out;
    for (const char32_t c : text.toUcs4())
        out.push_back(c);
    return out;
}

// The letter cases the program folds: a character matches itself, its case folding,
// and the lower and upper forms of either.
bool sameLetter(char32_t pattern, char32_t text)
{
    if (pattern == text)
        return true;
    const char32_t folded = QChar::toCaseFolded(pattern);
    for (const char32_t form :
         {folded, QChar::toLower(pattern), QChar::toUpper(pattern), QChar::toUpper(folded)})
        if (form == text)
            return true;
    return false;
}

struct Item {
    enum Kind { Letter, One, Any } kind;
    char32_t c = 0;
};

std::vector<Item> compile(const Chars &pattern, std::optional<char32_t> escape)
{
    std::vector<Item> items;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern[i];
        // The escape makes the next character literal; as the last one it is itself.
        if (escape && c == *escape && i + 1 < pattern.size())
            items.push_back({Item::Letter, pattern[++i]});
        else if (c == U'%')
            items.push_back({Item::Any});
        else if (c == U'_')
            items.push_back({Item::One});
        else
            items.push_back({Item::Letter, c});
    }
    return items;
}

bool reference(const std::vector<Item> &p, size_t i, const Chars &t, size_t j,
               std::vector<signed char> &memo)
{
    signed char &seen = memo[i * (t.size() + 1) + j];
    if (seen >= 0)
        return seen;
    bool result;
    if (i == p.size())
        result = j == t.size();
    else if (p[i].kind == Item::Any)
        result =
            reference(p, i + 1, t, j, memo) || (j < t.size() && reference(p, i, t, j + 1, memo));
    else
        result = j < t.size() && (p[i].kind == Item::One || sameLetter(p[i].c, t[j])) &&
                 reference(p, i + 1, t, j + 1, memo);
    seen = result ? 1 : 0;
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const size_t cut = input.find('\0');
    if (cut == std::string_view::npos)
        return 0;
    const std::string_view pattern = input.substr(0, cut);
    std::string_view text = input.substr(cut + 1);
    std::string_view escape;
    if (const size_t second = text.find('\0'); second != std::string_view::npos) {
        escape = text.substr(second + 1);
        text = text.substr(0, second);
    }

    const Like::Pattern compiled(pattern, escape);
    const bool matched = compiled.matches(text);
    FUZZ_CHECK(Like::matches(pattern, text, escape) == matched, "two matches disagree");

    const auto p = characters(pattern);
    const auto t = characters(text);
    const auto e = characters(escape);
    if (!p || !t || !e || e->size() > 1)
        return 0;
    const std::vector<Item> items =
        compile(*p, e->empty() ? std::nullopt : std::optional<char32_t>(e->front()));
    std::vector<signed char> memo((items.size() + 1) * (t->size() + 1), -1);
    FUZZ_CHECK(reference(items, 0, *t, 0, memo) == matched,
               "the matcher and the reference disagree");
    if (compiled.matchesEverything())
        FUZZ_CHECK(matched, "a pattern of % alone left a text out");
    return 0;
}
