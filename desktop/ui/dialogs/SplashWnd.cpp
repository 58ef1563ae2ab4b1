/*
 * Shows a splash picture at start-up and takes it down on a timeout or on the first key or mouse
 * press. One global pointer names the live splash, and the static functions and the event filter
 * work through it. ShowSplash does nothing unless EnableSplash has run first. Both the timer and
 * the filter end in HideSplash, which clears the pointer before it takes the window apart.
 */
#include "ui/dialogs/SplashWnd.h"

#include "resources/ControlIds.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>

namespace {
bool g_bShowSplash = false;
CSplashWnd *g_pSplashWnd = nullptr;
} // namespace

CSplashWnd::CSplashWnd(QWidget *pParentWnd)
    : QWidget(pParentWnd, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCursor(Qt::ArrowCursor);
    setObjectName(QStringLiteral("SplashWnd"));
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    // With this as the context object, the connection ends when the splash is destroyed.
    connect(&m_timer, &QTimer::timeout, this, [] { HideSplash(); });
}

CSplashWnd::~CSplashWnd()
{
    if (g_pSplashWnd == this)
        g_pSplashWnd = nullptr;
}

void CSplashWnd::EnableSplash(bool bEnable)
{
    g_bShowSplash = bEnable;
}

bool CSplashWnd::IsSplashEnabled()
{
    return g_bShowSplash;
}

CSplashWnd *CSplashWnd::Current()
{
    return g_pSplashWnd;
}

void CSplashWnd::ShowSplash(QWidget *pParentWnd)
{
    if (!g_bShowSplash || g_pSplashWnd)
        return;
    g_pSplashWnd = new CSplashWnd(pParentWnd);
    if (!g_pSplashWnd->Create()) {
        // The destructor resets g_pSplashWnd, so after a failed load Current() gives nullptr and
        // ShowSplash can try again.
        delete g_pSplashWnd;
        return;
    }
    g_pSplashWnd->update();
}

bool CSplashWnd::Create()
{
    hvres::initResources();
    if (!m_bitmap.load(QStringLiteral(":/images/bitmap%1.png").arg(IDB_SPLASH)))
        return false;
    setFixedSize(m_bitmap.deviceIndependentSize().toSize());
    // Centre on the screen of the owner, or the primary screen.
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    show();
    m_timer.start(kDisplayMs);
    qApp->installEventFilter(this);
    return true;
}

void CSplashWnd::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_bitmap);
}

bool CSplashWnd::eventFilter(QObject *watched, QEvent *event)
{
    // Qt delivers a press to the native window object before the widget, so non-widget receivers
    // are passed over here.
    if (this != g_pSplashWnd || !watched->isWidgetType())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Keep the key away from shortcuts, so that the press itself reaches the splash.
        event->accept();
        return true;
    }
    return FilterAppMessage(event);
}

bool CSplashWnd::FilterAppMessage(QEvent *event)
{
    if (!g_pSplashWnd)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        HideSplash();
        return true;
    default:
        return false;
    }
}

void CSplashWnd::HideSplash()
{
    CSplashWnd *splash = g_pSplashWnd;
    if (!splash)
        return;
    // Cleared first, so that a second call during the teardown returns at once.
    g_pSplashWnd = nullptr;
    qApp->removeEventFilter(splash);
    splash->m_timer.stop();
    splash->hide();
    // HideSplash can run inside this object's own event filter or timer signal, so deletion waits
    // for the event loop.
    splash->deleteLater();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w != splash)
            w->update();
    }
}
