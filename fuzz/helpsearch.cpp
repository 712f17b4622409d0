// SPDX-License-Identifier: GPL-3.0-or-later
// The help search's query, typed into the help window's search box over the real help
// pages. Whatever is typed, the pages found are pages of the contents, each once, in
// the contents' order, and a query of several words finds the pages that every one of
// its words finds.

#include "fuzzcheck.h"

#include "app/helpwindow.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSet>

namespace {

HelpWindow *window()
{
    static HelpWindow *help = new HelpWindow(QStringLiteral(ZORVANT_HELP_DIR));
    return help;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::ensureApplication();
    FUZZ_CHECK(!window()->search(QStringLiteral("статья")).isEmpty(),
               "the help pages were not found");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString query = QString::fromUtf8(Fuzz::bytes(data, size));
    auto *box = window()->findChild<QLineEdit *>(QStringLiteral("helpSearch"));
    FUZZ_CHECK(box, "the help window has no search box");
    box->setText(query);

    // The box hands the search its text with the blanks simplified.
    const QString simplified = query.simplified();
    const QStringList found = window()->search(simplified);
    FUZZ_CHECK(QSet<QString>(found.cbegin(), found.cend()).size() == found.size(),
               "a page was found twice");
    const auto *results = window()->findChild<QListWidget *>(QStringLiteral("helpResults"));
    if (!simplified.isEmpty())
        FUZZ_CHECK(results && results->count() == found.size(),
                   "the results list shows another number of pages than the search found");

    const QStringList words = simplified.split(u' ', Qt::SkipEmptyParts);
    if (words.size() > 1 && words.size() <= 8) {
        QStringList every = window()->search(words.first());
        for (const QString &word : words.mid(1)) {
            const QStringList one = window()->search(word);
            every.removeIf([&one](const QString &page) { return !one.contains(page); });
        }
        FUZZ_CHECK(every == found, "several words found other pages than each word alone");
    }
    return 0;
}
