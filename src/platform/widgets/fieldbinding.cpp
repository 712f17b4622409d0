// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldbinding.h"

#include "dateedit.h"
#include "messages.h"
#include "platform/data/dataset.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QVariant textValue(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

FieldBinding::FieldBinding(QWidget *widget, Dataset *dataset, QString field)
    : QObject(widget)
    , m_widget(widget)
    , m_dataset(dataset)
    , m_field(std::move(field))
{
    connect(dataset, &Dataset::scrolled, this, &FieldBinding::refresh);
    connect(dataset, &Dataset::reloaded, this, &FieldBinding::refresh);
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (m_dataset && row == m_dataset->recNo())
            refresh();
    });
}

FieldBinding *FieldBinding::bind(QLineEdit *edit, Dataset *dataset, const QString &field)
{
    auto *b = new FieldBinding(edit, dataset, field);
    b->m_show = [edit](const QVariant &v) {
        if (edit->text() != v.toString()) {
            edit->setText(v.toString());
            edit->setCursorPosition(0); // a long punishment text reads from its start
        }
    };
    connect(edit, &QLineEdit::textEdited, b,
            [b](const QString &text) { b->write(textValue(text)); });
    b->refresh();
    return b;
}

FieldBinding *FieldBinding::bind(QPlainTextEdit *edit, Dataset *dataset, const QString &field)
{
    auto *b = new FieldBinding(edit, dataset, field);
    b->m_show = [edit](const QVariant &v) {
        if (edit->toPlainText() != v.toString())
            edit->setPlainText(v.toString());
    };
    connect(edit, &QPlainTextEdit::textChanged, b,
            [b, edit] { b->write(textValue(edit->toPlainText())); });
    b->refresh();
    return b;
}

FieldBinding *FieldBinding::bind(DateEdit *edit, Dataset *dataset, const QString &field)
{
    auto *b = new FieldBinding(edit, dataset, field);
    b->m_show = [edit](const QVariant &v) {
        const QDate date = v.toDate();
        if (edit->date() != date || (date.isNull() && !edit->text().isEmpty()))
            edit->setDate(date);
    };
    connect(edit, &DateEdit::dateChanged, b,
            [b](const QDate &date) { b->write(date.isValid() ? QVariant(date) : QVariant()); });
    b->refresh();
    return b;
}

FieldBinding *FieldBinding::bind(QComboBox *box, Dataset *dataset, const QString &field,
                                 Dataset *lookup, const QString &lookupKey,
                                 const QString &lookupDisplay)
{
    auto *b = new FieldBinding(box, dataset, field);
    box->setEditable(false);
    // Keys are compared as text: the engine may give an integer where the list holds
    // another integer type.
    b->m_show = [box](const QVariant &v) {
        int at = -1;
        for (int i = 0; !v.isNull() && i < box->count(); ++i)
            if (box->itemData(i).toString() == v.toString())
                at = i;
        if (box->currentIndex() != at)
            box->setCurrentIndex(at);
    };
    const QPointer<Dataset> types = lookup;
    auto fill = [b, box, types, lookupKey, lookupDisplay] {
        b->m_showing = true;
        box->clear();
        for (int r = 0; types && r < types->recordCount(); ++r)
            box->addItem(types->valueAt(r, lookupDisplay).toString(), types->valueAt(r, lookupKey));
        b->m_showing = false;
        b->refresh();
    };
    connect(lookup, &Dataset::reloaded, b, fill);
    connect(lookup, &Dataset::rowAdded, b, fill);
    connect(lookup, &Dataset::rowChanged, b, fill);
    connect(lookup, &Dataset::rowRemoved, b, fill);
    connect(box, &QComboBox::activated, b, [b, box](int index) { b->write(box->itemData(index)); });
    fill();
    return b;
}

void FieldBinding::refresh()
{
    if (!m_show || m_writing)
        return;
    const bool hasRecord = m_dataset && m_dataset->recNo() >= 0;
    // With no record there is nothing to write into.
    m_widget->setEnabled(hasRecord);
    m_showing = true;
    m_show(hasRecord ? m_dataset->value(m_field) : QVariant());
    m_showing = false;
}

void FieldBinding::write(const QVariant &value)
{
    if (m_showing || !m_dataset)
        return;
    // The record's change notice comes back here; the widget already shows the value,
    // and showing it again would reset a half-typed date or the cursor.
    m_writing = true;
    guarded([&] {
        if (m_dataset->state() == DatasetState::Browse)
            m_dataset->edit();
        m_dataset->setValue(m_field, value);
    });
    m_writing = false;
}
