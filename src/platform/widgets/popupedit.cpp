// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/popupedit.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

PopupEdit::PopupEdit(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_button(new QToolButton(this))
    , m_popup(new QFrame(this, Qt::Popup))
{
    m_edit->setObjectName(QStringLiteral("text"));
    m_button->setObjectName(QStringLiteral("dropDownButton"));
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_popup->setObjectName(QStringLiteral("popup"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    auto *popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(0, 0, 0, 0);
    m_popup->installEventFilter(this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);

    connect(m_edit, &QLineEdit::textChanged, this, &PopupEdit::textChanged);
    connect(m_button, &QToolButton::clicked, this, [this] {
        if (isPopupShown())
            hidePopup();
        else
            showPopup();
    });
}

PopupEdit::~PopupEdit()
{
    // The owner's panel must not die with the frame, nor hear of a closing while this
    // box is half destroyed.
    m_popup->removeEventFilter(this);
    m_edit->removeEventFilter(this);
}

QString PopupEdit::text() const
{
    return m_edit->text();
}

void PopupEdit::setText(const QString &text)
{
    m_edit->setText(text);
}

void PopupEdit::setPopupSize(const QSize &size)
{
    m_popup->setFixedSize(size);
}

bool PopupEdit::isPopupShown() const
{
    return m_popup->isVisible();
}

void PopupEdit::showPopup()
{
    if (isPopupShown())
        return;
    m_cancelled = false;
    Q_EMIT aboutToPopup();
    if (m_cancelled)
        return;
    QPoint place = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect free = screen->availableGeometry();
        if (place.y() + m_popup->height() > free.bottom())
            place.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        place.setX(qBound(free.left(), place.x(), free.right() - m_popup->width()));
    }
    m_popup->move(place);
    m_popup->show();
}

void PopupEdit::hidePopup()
{
    m_popup->hide();
}

bool PopupEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_popup && event->type() == QEvent::Hide)
        Q_EMIT closedUp();
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier) {
            showPopup();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
