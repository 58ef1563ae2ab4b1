#include "hvprint/ReportWindowHandle.h"

#include "ReportPreviewWindow.h"

#include <QEventLoop>

namespace hvprint {

bool ReportWindowHandle::isWindow() const
{
    if (!m_window)
        return false;
    const auto *preview = qobject_cast<const ReportPreviewWindow *>(m_window.data());
    return !preview || !preview->isClosed();
}

QWidget *ReportWindowHandle::widget() const
{
    return isWindow() ? qobject_cast<QWidget *>(m_window.data()) : nullptr;
}

// A QEventLoop per wait, not a bare processEvents() loop: deferred deletes (a closed window is
// deleted later) run only when control is back in an event loop of the right level.
void waitForWindow(const ReportWindowHandle &handle)
{
    while (handle.isWindow()) {
        QEventLoop loop;
        QObject *window = handle.widget();
        if (auto *preview = qobject_cast<ReportPreviewWindow *>(window))
            QObject::connect(preview, &ReportPreviewWindow::closed, &loop, &QEventLoop::quit);
        else
            QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        // Not 0: the application is quitting and no loop will run any more.
        if (loop.exec() != 0)
            break;
    }
}

} // namespace hvprint
