/*
 * Checks when the splash window appears and what makes it go: its time, a key or a mouse button.
 * The window is reached through static calls of CSplashWnd, and Current() is null while none is
 * shown. Because that state is shared by the whole process, the fixture hides and disables the
 * splash after each test.
 */
#include "support/QtPrinters.h"
#include "ui/dialogs/SplashWnd.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

namespace {

class Splash : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&frame);
        edit = new QLineEdit(&frame);
        layout->addWidget(edit);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    void TearDown() override
    {
        CSplashWnd::HideSplash();
        CSplashWnd::EnableSplash(false);
        QCoreApplication::processEvents();
    }

    QWidget frame;
    QLineEdit *edit = nullptr;
};

TEST_F(Splash, NotShownWhileDisabled)
{
    CSplashWnd::EnableSplash(false);
    CSplashWnd::ShowSplash(&frame);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(Splash, ShownCentredOnceAndGoneAfterItsTime)
{
    CSplashWnd::EnableSplash(true);
    QElapsedTimer clock;
    // Started before ShowSplash, so the measured time cannot come out shorter than the time on
    // screen.
    clock.start();
    CSplashWnd::ShowSplash(&frame);
    CSplashWnd *splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(420, 260)) << "the picture's size";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A distance of 2 leaves room for rounding, as the centre of an even width or height falls
    // between two pixels.
    EXPECT_LE((splash->geometry().center() - screen.center()).manhattanLength(), 2);
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);

    CSplashWnd::ShowSplash(&frame); // a second call while shown makes no second splash
    EXPECT_EQ(CSplashWnd::Current(), splash);

    ASSERT_TRUE(QTest::qWaitFor([] { return CSplashWnd::Current() == nullptr; }, 3000));
    // The 2 ms allow for a timer that fires slightly early.
    EXPECT_GE(clock.elapsed(), CSplashWnd::kDisplayMs - 2);
}

TEST_F(Splash, FirstKeyPressHidesItAndIsSwallowed)
{
    CSplashWnd::EnableSplash(true);
    CSplashWnd::ShowSplash(&frame);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_TRUE(edit->text().isEmpty()) << "the key that hid the splash must not be typed";
    // Only the key that hid the splash is lost; the next one must reach the field, which then
    // holds "b" and not "ab".
    QTest::keyClick(edit, Qt::Key_B);
    EXPECT_EQ(edit->text(), QStringLiteral("b"));
}

TEST_F(Splash, MouseButtonPressHidesIt)
{
    CSplashWnd::EnableSplash(true);
    CSplashWnd::ShowSplash(&frame);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    QTest::mousePress(edit, Qt::LeftButton);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    QTest::mouseRelease(edit, Qt::LeftButton);
}

} // namespace
