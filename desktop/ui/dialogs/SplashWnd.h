#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QEvent;

// The picture shown for a moment while the program starts: centred, without caption, gone
// after 750 ms or at the first key or mouse-button press anywhere in the program, which it
// swallows.
class CSplashWnd : public QWidget
{
    Q_OBJECT
public:
    ~CSplashWnd() override;

    static void EnableSplash(bool bEnable = true);
    static bool IsSplashEnabled();
    // Shows the splash once, owned by the frame; nothing when disabled or already shown.
    static void ShowSplash(QWidget *pParentWnd);
    // True when the event was a key or button press that hid the splash.
    static bool FilterAppMessage(QEvent *event);
    static void HideSplash();
    // The splash while it is shown, else nullptr.
    static CSplashWnd *Current();

    static constexpr int kDisplayMs = 750;

protected:
    void paintEvent(QPaintEvent *event) override;
    // While shown, the splash filters the application's events: it has the first look at every
    // key and mouse press (the application's pre-translation) and keeps keys from shortcuts.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CSplashWnd(QWidget *pParentWnd);
    bool Create();

    QPixmap m_bitmap; // bitmap IDB_SPLASH
    QTimer m_timer;   // timer 1
};
