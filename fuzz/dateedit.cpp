// SPDX-License-Identifier: GPL-3.0-or-later
// The date box's reading of typed text. Whatever is typed, the box's date is what the
// reader makes of the text; a date read is shown in a form that reads as the same date,
// and leaving the box keeps that date.

#include "fuzzcheck.h"

#include "platform/widgets/dateedit.h"

#include <QLineEdit>
#include <QValidator>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString typed = QString::fromUtf8(Fuzz::bytes(data, size));
    const QDate date = DateEdit::parse(typed);
    FUZZ_CHECK(date.isNull() || date.isValid(), "an invalid date was read");
    if (date.isValid())
        FUZZ_CHECK(DateEdit::parse(DateEdit::format(date)) == date,
                   "the form a date is shown in reads as another date");

    // Only what its validator lets a person type or paste reaches the box.
    static DateEdit *box = new DateEdit;
    QString acceptable = typed;
    int at = 0;
    if (box->lineEdit()->validator()->validate(acceptable, at) == QValidator::Invalid)
        return 0;
    box->clear();
    box->lineEdit()->setText(typed);
    const QDate read = DateEdit::parse(box->lineEdit()->text());
    FUZZ_CHECK(box->date() == read, "the box holds another date than its text reads as");
    Q_EMIT box->lineEdit()->editingFinished();
    FUZZ_CHECK(box->date() == read, "leaving the box changed its date");
    FUZZ_CHECK(box->text() == (read.isValid() ? DateEdit::format(read) : QString()),
               "leaving the box left a text that is not the form of its date");
    return 0;
}
