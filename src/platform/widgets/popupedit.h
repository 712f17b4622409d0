// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QFrame;
class QLineEdit;
class QToolButton;

// A text box with a drop-down panel that belongs to someone else: on aboutToPopup the
// owner puts its panel into popupFrame(), and on closedUp, which follows every closing
// (a click outside, Escape, the button, hidePopup()), it takes the panel back.
class PopupEdit : public QWidget {
    Q_OBJECT
public:
    explicit PopupEdit(QWidget *parent = nullptr);
    ~PopupEdit() override;

    QString text() const;
    void setText(const QString &text);
    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *button() const { return m_button; }

    // The drop-down; it keeps the size given here, whatever its content asks for.
    QFrame *popupFrame() const { return m_popup; }
    void setPopupSize(const QSize &size);

    bool isPopupShown() const;
    // Emits aboutToPopup first; a slot that calls cancelPopup() keeps the panel shut.
    void showPopup();
    void hidePopup();
    // Called from a slot of aboutToPopup: this time the panel stays shut.
    void cancelPopup() { m_cancelled = true; }

Q_SIGNALS:
    void aboutToPopup();
    void closedUp();
    void textChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit;
    QToolButton *m_button;
    QFrame *m_popup;
    bool m_cancelled = false;
};
