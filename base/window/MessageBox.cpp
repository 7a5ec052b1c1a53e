/*
 * Puts up the program's modal message boxes, with button captions taken from the string table.
 * CMessageBoxReporter turns a reported message into such a box: it maps the kind to an icon, evens
 * out the line breaks and asks its two callbacks for owner and direction anew at each message.
 */
#include "base/window/MessageBox.h"

#include "base/StringTable.h"

#include <QAbstractButton>
#include <QCheckBox>

#include <utility>

QMessageBox::StandardButton VeskMessageBox(QWidget* owner, const QString& text, const QString& caption,
                                           QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                           bool rightToLeft, const QString& checkText, bool* checked)
{
    QMessageBox box(icon, caption, text, buttons, owner);
    // The buttons speak the interface language, not the system's.
    constexpr std::pair<QMessageBox::StandardButton, int> kButtonTexts[] = {
        {QMessageBox::Ok, 7007}, {QMessageBox::Cancel, 7008}, {QMessageBox::Yes, 9424}, {QMessageBox::No, 9425}};
    // box.button() returns null for a button that was not requested, so the loop passes over it; a
    // button outside this table keeps Qt's own caption.
    for (const auto& [button, stringId] : kButtonTexts) {
        if (QAbstractButton* shown = box.button(button))
            shown->setText(LoadString(stringId));
    }
    // Messages carry file names, book titles and parser texts: never markup.
    box.setTextFormat(Qt::PlainText);
    box.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (checked)
        box.setCheckBox(new QCheckBox(checkText, &box));
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (checked)
        *checked = box.checkBox()->isChecked();
    return answer;
}

CMessageBoxReporter::CMessageBoxReporter(std::function<QWidget*()> owner, std::function<bool()> rightToLeft)
    : m_owner(std::move(owner))
    , m_rightToLeft(std::move(rightToLeft))
{
}

void CMessageBoxReporter::ShowMessage(const QString& text, MessageKind kind)
{
    const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                   : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QString shown = text;
    // CR LF goes first: replacing lone CRs before it would turn one break into two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // An empty callback gives no owner, or left to right.
    VeskMessageBox(m_owner ? m_owner() : nullptr, shown, LoadString(57344), icon, QMessageBox::Ok,
                   m_rightToLeft && m_rightToLeft());
}
