#pragma once

#include <QLineEdit>

#include <functional>

// A text field that can follow the direction of the active keyboard layout:
// while it is empty, choosing an Arabic or Persian layout turns it right to
// left and any other layout left to right. Not every platform reports layout
// changes (X11 without an input method does not), so the first character
// typed into the empty field sets the direction from its script as well.
// Every key press is offered to the key handler first (which may consume
// it), and input-language changes are signalled after the field has taken
// them into account.
class CCEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CCEdit(QWidget* parent = nullptr, bool followLayout = true);

    // Returns true when it consumed the key.
    void SetKeyHandler(std::function<bool(QKeyEvent*)> handler) { m_keyHandler = std::move(handler); }
    // Applies the direction of a keyboard layout's language (the layout change handler).
    void InputLanguageChanged(const QLocale& layout);

Q_SIGNALS:
    void InputLanguageChangedSignal();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FollowDirection(bool rightToLeft);

    bool m_follow;
    std::function<bool(QKeyEvent*)> m_keyHandler;
};

