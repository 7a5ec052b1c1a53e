/*
 * Keeps a progress dialog alive beside work that occupies the interface thread. The work calls
 * SetPercent, which moves the bar and at intervals processes events; meanwhile an application-wide
 * filter swallows input meant for other objects. Cancel only sets a flag, which the work must
 * collect through TakeCancel and act on. The filter lasts as long as the object, so destroy it
 * when the work ends.
 */
#include "base/window/CProgressWindow.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// The window is shown only for work that lasts longer than this.
constexpr int kShowAfterMs = 400;
// Events are processed at most this often while the work runs.
constexpr int kEventIntervalMs = 40;

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

CProgressWindow::CProgressWindow(QWidget* owner, const QString& caption, const QString& label,
                                 const QString& cancelText, QWidget* stopControl)
    : m_dialog(new QProgressDialog(label, cancelText, 0, 100, owner))
    , m_stopControl(stopControl)
{
    m_dialog->setWindowTitle(caption);
    // A modal dialog would block the stop control, and QProgressDialog processes events in each
    // setValue when modal, defeating the interval.
    m_dialog->setWindowModality(Qt::NonModal);
    m_dialog->setMinimumDuration(kShowAfterMs);
    // With these off, reaching 100 neither hides nor resets the dialog while work goes on.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    if (cancelText.isEmpty())
        m_dialog->setCancelButton(nullptr);
    connect(m_dialog, &QProgressDialog::canceled, this, [this] { m_cancelled = true; });
    m_dialog->setValue(0);
    qApp->installEventFilter(this);
}

CProgressWindow::~CProgressWindow()
{
    qApp->removeEventFilter(this);
    // If the owner died first, it took the dialog with it and the pointer is null.
    delete m_dialog;
}

void CProgressWindow::SetLabel(const QString& label)
{
    m_pendingLabel = label;
}

void CProgressWindow::SetPercent(int percent)
{
    if (m_dialog && m_dialog->value() != percent)
        m_dialog->setValue(percent);
    // The timer is invalid until the first call, which therefore processes events at once.
    if (!m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= kEventIntervalMs) {
        if (m_dialog && m_pendingLabel)
            m_dialog->setLabelText(*m_pendingLabel);
        m_pendingLabel.reset();
        QApplication::processEvents();
        m_sinceEvents.restart();
    }
}

bool CProgressWindow::TakeCancel()
{
    const bool cancelled = m_cancelled;
    m_cancelled = false;
    return cancelled;
}

bool CProgressWindow::MayReceive(QObject* receiver) const
{
    // Climbs the parents, so a button inside the dialog passes too.
    for (QObject* object = receiver; object; object = object->parent()) {
        if (object == m_dialog || (m_stopControl && object == m_stopControl))
            return true;
    }
    return false;
}

bool CProgressWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (IsUserInput(event->type()) && !MayReceive(watched)) {
        // A close event starts out accepted, so swallowing it alone would still let the window
        // close.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
