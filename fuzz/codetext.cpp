// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the Code's article files and of the list of sanction kinds (the format
// of data/FORMAT.md): any file is read or refused with an AppError naming its line, and
// the severity rule takes whatever sanctions a file read gives it, as the database
// builder does.

#include "fuzzcheck.h"

#include "codetext.h"
#include "db/severity.h"
#include "platform/data/apperror.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::bytes(data, size);
    const QString name = QStringLiteral("code/fuzz.txt");
    try {
        const ArticleText article = readArticle(bytes, name);
        FUZZ_CHECK(!article.number.isEmpty() && !article.title.isEmpty() && article.date.isValid(),
                   "an article was read without its number, title or date");
        const auto terms = [](const QList<SanctionText> &sanctions) {
            QList<SanctionTerms> out;
            for (const SanctionText &s : sanctions) {
                FUZZ_CHECK(!s.punishment.isEmpty(), "a sanction was read without its text");
                out.append({QVariant(10), s.punishment});
            }
            return out;
        };
        (void)ownerSeverity(terms(article.sanctions));
        for (const PartText &part : article.parts) {
            FUZZ_CHECK(!part.sanctions.isEmpty(), "a part was read without sanctions");
            (void)ownerSeverity(terms(part.sanctions));
        }
    } catch (const AppError &e) {
        FUZZ_CHECK(e.text().startsWith(name + QLatin1Char(':')),
                   "a refusal does not name the file");
    }
    try {
        (void)readSanctionKinds(bytes, name);
    } catch (const AppError &e) {
        FUZZ_CHECK(e.text().startsWith(name + QLatin1Char(':')),
                   "a refusal does not name the file");
    }
    return 0;
}
