// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/data/dataset.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

class DateEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Ties an editor widget to one field of a dataset's current record: the widget shows
// the field whenever the record moves, reloads or changes, and what the user enters is
// written into the record at once, putting the dataset into editing first. Posting or
// cancelling stays with whoever prepared the record. An empty text is stored as NULL.
// The binding belongs to its widget and ends with it.
class FieldBinding : public QObject {
    Q_OBJECT
public:
    static FieldBinding *bind(QLineEdit *edit, Dataset *dataset, const QString &field);
    static FieldBinding *bind(QPlainTextEdit *edit, Dataset *dataset, const QString &field);
    static FieldBinding *bind(DateEdit *edit, Dataset *dataset, const QString &field);
    // A drop-down of the rows of `lookup`, showing `lookupDisplay` and storing
    // `lookupKey`; it follows the lookup set when that reloads.
    static FieldBinding *bind(QComboBox *box, Dataset *dataset, const QString &field,
                              Dataset *lookup, const QString &lookupKey,
                              const QString &lookupDisplay);

    Dataset *dataset() const { return m_dataset; }
    QString field() const { return m_field; }

    // Shows the field of the current record again.
    void refresh();

private:
    FieldBinding(QWidget *widget, Dataset *dataset, QString field);
    void write(const QVariant &value);

    QWidget *m_widget;
    QPointer<Dataset> m_dataset;
    QString m_field;
    std::function<void(const QVariant &)> m_show;
    bool m_showing = false; // the widget's change signals come from refresh(), not the user
    bool m_writing = false;
};
