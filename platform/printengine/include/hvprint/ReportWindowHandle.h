#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace hvprint {

// The engine's handle of a job's preview window. It stays safe to hold after the window is
// gone: it is a window only while the window exists and has not been closed.
class ReportWindowHandle
{
public:
    ReportWindowHandle() = default;
    explicit ReportWindowHandle(QObject *window) : m_window(window) {}

    bool isWindow() const;
    // The window while it is one; nullptr otherwise.
    QWidget *widget() const;
    bool operator==(const ReportWindowHandle &o) const { return m_window == o.m_window; }

private:
    QPointer<QObject> m_window;
};

// Dispatches events in a nested event loop until the window is closed or destroyed; returns at
// once when the handle is no window. Other reports may start and end inside; each waits in a
// loop of its own, and the loops end innermost first.
void waitForWindow(const ReportWindowHandle &handle);

} // namespace hvprint
