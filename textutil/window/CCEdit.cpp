#include "textutil/window/CCEdit.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>

CCEdit::CCEdit(QWidget* parent, bool followLayout)
    : QLineEdit(parent)
    , m_follow(followLayout)
{
    connect(QGuiApplication::inputMethod(), &QInputMethod::localeChanged, this,
            [this] { InputLanguageChanged(QGuiApplication::inputMethod()->locale()); });
}

void CCEdit::InputLanguageChanged(const QLocale& layout)
{
    FollowDirection(layout.language() == QLocale::Arabic || layout.language() == QLocale::Persian);
    Q_EMIT InputLanguageChangedSignal();
}

void CCEdit::FollowDirection(bool rightToLeft)
{
    if (m_follow && text().isEmpty()) {
        setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        setAlignment(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    }
}

void CCEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_keyHandler && m_keyHandler(event))
        return;
    if (!event->text().isEmpty()) {
        const QChar::Direction direction = event->text().front().direction();
        if (direction == QChar::DirL)
            FollowDirection(false);
        else if (direction == QChar::DirR || direction == QChar::DirAL)
            FollowDirection(true);
    }
    QLineEdit::keyPressEvent(event);
}
