/*
 * Builds the status bar's controls from the command table and turns slider and button input into
 * one signal, ZoomSliderMoved. The controls sit in a single holder widget that Rebuild deletes and
 * makes again, so pointers to them are good only until the next Rebuild. The note timer belongs to
 * the bar itself and outlives the holder. Enabled states flow the other way, from the commands'
 * actions to the zoom controls.
 */
#include "app/window/CCRibbonStatusBar.h"

#include "base/StringTable.h"
#include "base/window/CommandTable.h"
#include "app/window/ControlCommand.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kSliderMin = 0;
constexpr int kSliderMax = 200;
// A twentieth of the range: (200 - 0) / 20 = 10 positions for a key, page or button step.
constexpr int kSliderStep = (kSliderMax - kSliderMin) / 20;
constexpr int kNoteMs = 5000;

} // namespace

CCRibbonStatusBar::CCRibbonStatusBar(CCommandTable& commands, QWidget* parent)
    : QStatusBar(parent)
    , m_commands(commands)
    , m_noteTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("statusBar"));
    m_noteTimer->setSingleShot(true);
    m_noteTimer->setInterval(kNoteMs);
    // Looks up m_note when the timer fires, so it clears the label of the latest Rebuild, not a
    // deleted one.
    connect(m_noteTimer, &QTimer::timeout, this, [this] { m_note->clear(); });
    Rebuild();
}

void CCRibbonStatusBar::ShowNote(const QString& text)
{
    m_note->setText(text);
    // Starting a running timer restarts it, so a second note gets its full five seconds.
    m_noteTimer->start();
}

QString CCRibbonStatusBar::Note() const
{
    return m_note->text();
}

void CCRibbonStatusBar::Rebuild()
{
    // The zoom shown stays what it was: it belongs to the book, not to the language.
    const int zoomPosition = m_slider ? m_slider->value() : kSliderMin;
    // Both values must be read before the holder is deleted, as it owns the slider and the pane.
    // On the first call both pointers are null and the defaults apply.
    const QString zoomText = m_zoomPane ? m_zoomPane->text() : LoadString(1066);
    if (m_holder) {
        removeWidget(m_holder);
        delete m_holder;
    }
    m_holder = new QWidget(this);
    auto* layout = new QHBoxLayout(m_holder);
    layout->setContentsMargins(0, 0, 0, 0);

    m_date = new QToolButton(m_holder);
    m_date->setObjectName(QStringLiteral("cmd1134"));
    m_date->setDefaultAction(m_commands.Action(1134));
    m_date->setPopupMode(QToolButton::MenuButtonPopup);
    m_date->setAutoRaise(true);
    auto* menu = new QMenu(m_date);
    for (int id : {1136, 1139, 1141}) {
        QAction* action = m_commands.Action(id);
        action->setCheckable(true);
        menu->addAction(action);
    }
    m_date->setMenu(menu);
    layout->addWidget(m_date);
    m_note = new QLabel(m_holder);
    m_note->setObjectName(QStringLiteral("statusNote"));
    layout->addWidget(m_note, 1);

    m_zoomPane = new QLabel(zoomText, m_holder);
    m_zoomPane->setObjectName(QStringLiteral("cmd1066"));
    m_zoomPane->setMinimumWidth(m_zoomPane->fontMetrics().horizontalAdvance(QStringLiteral("0000%")));
    m_zoomPane->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_zoomPane);

    auto* zoomOut = new QToolButton(m_holder);
    zoomOut->setText(QStringLiteral("−"));
    zoomOut->setToolTip(LoadString(7013));
    zoomOut->setAutoRaise(true);
    m_slider = new QSlider(Qt::Horizontal, m_holder);
    m_slider->setObjectName(QStringLiteral("cmd1050"));
    // The range comes before the value: a new slider ends at 99, so restoring 150 first would
    // clamp it.
    m_slider->setRange(kSliderMin, kSliderMax);
    m_slider->setSingleStep(kSliderStep);
    m_slider->setPageStep(kSliderStep);
    m_slider->setFixedWidth(140);
    m_slider->setValue(zoomPosition);
    m_slider->setToolTip(CCommandTable::ToolTip(1050));
    auto* zoomIn = new QToolButton(m_holder);
    zoomIn->setText(QStringLiteral("+"));
    zoomIn->setToolTip(LoadString(7014));
    zoomIn->setAutoRaise(true);
    layout->addWidget(zoomOut);
    layout->addWidget(m_slider);
    layout->addWidget(zoomIn);
    SetControlCommand(m_date, 1134);
    SetControlCommand(m_zoomPane, 1066);
    // The zoom buttons belong to the slider.
    for (QWidget* zoom : {static_cast<QWidget*>(zoomOut), static_cast<QWidget*>(m_slider), static_cast<QWidget*>(zoomIn)})
        SetControlCommand(zoom, 1050);

    QAction* zoomAction = m_commands.Action(1050);
    const auto follow = [this, zoomOut, zoomIn, zoomAction] {
        const bool enabled = zoomAction->isEnabled();
        m_slider->setEnabled(enabled);
        zoomOut->setEnabled(enabled);
        zoomIn->setEnabled(enabled);
        m_zoomPane->setEnabled(m_commands.Action(1066)->isEnabled());
    };
    // With the holder as context, deleting it drops these connections; otherwise the long-lived
    // actions would call into deleted buttons.
    connect(zoomAction, &QAction::changed, m_holder, follow);
    connect(m_commands.Action(1066), &QAction::changed, m_holder, follow);
    // The changed signal reports only later changes, so the first state is set here.
    follow();

    connect(m_slider, &QSlider::sliderMoved, this, &CCRibbonStatusBar::ZoomSliderMoved);
    connect(m_slider, &QSlider::actionTriggered, this, [this](int action) {
        // The slider's value is not updated yet at this point, so the new sliderPosition is sent.
        // Drags are left to sliderMoved.
        if (action != QAbstractSlider::SliderMove)
            Q_EMIT ZoomSliderMoved(m_slider->sliderPosition());
    });
    connect(zoomOut, &QToolButton::clicked, this, [this] {
        // setValue clamps, so 5 - 10 gives 0, and it does not emit sliderMoved; the signal is
        // therefore sent by hand with the clamped value.
        m_slider->setValue(m_slider->value() - kSliderStep);
        Q_EMIT ZoomSliderMoved(m_slider->value());
    });
    connect(zoomIn, &QToolButton::clicked, this, [this] {
        m_slider->setValue(m_slider->value() + kSliderStep);
        Q_EMIT ZoomSliderMoved(m_slider->value());
    });
    addPermanentWidget(m_holder, 1);
}

int CCRibbonStatusBar::HelpHitTest(const QPoint& pos) const
{
    return ControlHelpContext(this, childAt(pos));
}
