// The main frame's interface look: the skin chosen on the ribbon and the
// colour that tints it, kept in the settings.

#include "app/window/CMainFrame.h"

#include "app/window/CCRibbonBar.h"
#include "app/window/CDocumentArea.h"
#include "app/window/CVeskLib3App.h"
#include "app/window/LookPalette.h"
#include "base/UserSettings.h"

#include <QApplication>
#include <QComboBox>

void CMainFrame::RefillSkinsCombo()
{
    QComboBox* looks = m_ribbon->StyleCombo();
    if (!looks)
        return;
    // Clearing and refilling change the current index. With signals on, listeners would take that
    // for a choice of skin by the user.
    looks->blockSignals(true);
    looks->clear();
    for (const auto& [lookId, name] : m_app.Skins())
        looks->addItem(name, lookId);
    // findData gives -1 for a look that is not among the skins, which leaves the box without a
    // selection.
    looks->setCurrentIndex(looks->findData(m_look));
    looks->blockSignals(false);
}

// An id out of range is replaced by the default before it is used, so the default is also what
// gets stored.
void CMainFrame::SetLook(int lookId, bool persist)
{
    if (lookId < kFirstLook || lookId > kLastLook)
        lookId = kDefaultLook;
    m_look = lookId;
    const QPalette palette = LookPalette(lookId, m_lookColor);
    QApplication::setPalette(palette);
    if (m_documents)
        m_documents->SetBackground(palette.color(QPalette::Mid));
    if (m_ribbon) {
        if (QComboBox* looks = m_ribbon->StyleCombo())
            looks->setCurrentIndex(looks->findData(m_look));
    }
    if (persist)
        OpenUserSettings()->setValue(QStringLiteral("Settings/ApplicationLook"), m_look);
}

void CMainFrame::SetLookColor(QColor color)
{
    m_lookColor = color;
    // A valid colour is stored as its RGB number without alpha, pure red as 0xFF0000, and no
    // colour as -1.
    OpenUserSettings()->setValue(QStringLiteral("Settings/ApplicationLookColor"),
                                 color.isValid() ? static_cast<int>(color.rgb() & 0xFFFFFF) : -1);
    // The colour tints the look in force.
    SetLook(m_look, true);
}
