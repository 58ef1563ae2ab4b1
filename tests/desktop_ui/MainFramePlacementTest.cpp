/*
 * Checks that the frame's placement, maximised state and bar visibility last from one start to the
 * next within a single test process. A test starts a frame through the fixture, lets the event
 * loop settle and closes it, then reads the stored WindowPos string or starts a second frame to
 * see what came back. The profile carries the placement between frames, so some tests write a
 * string there first. Such a string has ten numbers separated by colons, the last four being left,
 * top, right and bottom.
 */
#include "desktop_ui/MainFrameTestFixture.h"

#include <QStatusBar>
#include <QToolBar>

namespace {

using namespace frametest;

class MainFramePlacementTest : public FrameFixture
{
protected:
    QString stored() const
    {
        return hvreg::Profile::GetProfileString(QStringLiteral("Settings"),
                                                QStringLiteral("WindowPos"));
    }
    void closeFrame()
    {
        m_frame->close();
        m_frame.reset();
    }
};

TEST_F(MainFramePlacementTest, NormalPlacementSurvivesARestart)
{
    startFrame()->show();
    m_frame->setGeometry(60, 50, 500, 360);
    QCoreApplication::processEvents();
    // Read back instead of assumed, because the window system may not grant exactly the rectangle
    // asked for.
    const QRect placed = m_frame->geometry();
    closeFrame();
    // Right and bottom are stored as left + width and top + height, one more than QRect::right()
    // and bottom() would give. If 60, 50, 500, 360 is granted as asked, the string ends in
    // 60:50:560:410.
    EXPECT_EQ(stored(),
              QStringLiteral("0:1:-1:-1:-1:-1:%1:%2:%3:%4")
                  .arg(placed.left())
                  .arg(placed.top())
                  .arg(placed.left() + placed.width())
                  .arg(placed.top() + placed.height()));

    startFrame()->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_frame->geometry(), placed);
    EXPECT_FALSE(m_frame->isMaximized());
}

TEST_F(MainFramePlacementTest, AMaximisedWindowIsMaximisedAgainWithItsNormalSizeKept)
{
    startFrame()->show();
    m_frame->setGeometry(70, 40, 520, 380);
    QCoreApplication::processEvents();
    const QRect normal = m_frame->geometry();
    m_frame->showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_frame->isMaximized());
    closeFrame();
    const QStringList parts = stored().split(u':');
    ASSERT_EQ(parts.size(), 10);
    // A maximised close sets bit 2 of the first number and makes the second one 3, where a normal
    // close leaves 0 and 1. The rectangle is still that of the normal window.
    EXPECT_EQ(parts[0].toInt() & 2, 2);
    EXPECT_EQ(parts[1].toInt(), 3);
    EXPECT_EQ(parts[6].toInt(), normal.left());
    EXPECT_EQ(parts[8].toInt(), normal.left() + normal.width());

    startFrame()->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_frame->isMaximized());
    m_frame->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_frame->geometry().size(), normal.size());
}

TEST_F(MainFramePlacementTest, StoredPlacementsThatDoNotParseAreIgnored)
{
    startFrame();
    // The size with no stored placement, as SetUp() cleared it; each bad string must lead to this
    // same size.
    const QSize framework = m_frame->size();
    m_frame.reset();
    const char *const bad[] = {"0:1:-1:-1:-1:-1:10:10:500",       // nine numbers
                               "0:1:-1:-1:-1:-1:10:10:500:400:7", // eleven
                               "0:1:-1:-1:-1:-1:10:x:500:400",    // not a number
                               "0:1:-1:-1:-1:-1:500:400:10:10"};  // empty rectangle
    for (const char *text : bad) {
        hvreg::Profile::WriteProfileString(QStringLiteral("Settings"), QStringLiteral("WindowPos"),
                                           QString::fromLatin1(text));
        startFrame();
        EXPECT_EQ(m_frame->size(), framework) << text;
        m_frame.reset();
    }
}

TEST_F(MainFramePlacementTest, APlacementOffTheScreenComesBackOntoIt)
{
    // The rectangle is 9600 - 9000 = 600 wide and 9400 - 9000 = 400 high, so the frame has to move
    // but not shrink.
    hvreg::Profile::WriteProfileString(QStringLiteral("Settings"), QStringLiteral("WindowPos"),
                                       QStringLiteral("0:1:-1:-1:-1:-1:9000:9000:9600:9400"));
    startFrame()->show();
    QCoreApplication::processEvents();
    const QRect avail = m_frame->screen()->availableGeometry();
    EXPECT_TRUE(avail.contains(m_frame->geometry())) << m_frame->geometry().x();
    EXPECT_EQ(m_frame->geometry().size(), QSize(600, 400));
}

TEST_F(MainFramePlacementTest, AWindowThatWasNeverShownKeepsTheStoredPlacement)
{
    const QString placement = QStringLiteral("0:1:-1:-1:-1:-1:30:40:530:440");
    hvreg::Profile::WriteProfileString(QStringLiteral("Settings"), QStringLiteral("WindowPos"),
                                       placement);
    startFrame(); // hidden, as for automation
    closeFrame();
    EXPECT_EQ(stored(), placement);
}

TEST_F(MainFramePlacementTest, HiddenBarsStayHiddenAtTheNextStart)
{
    startFrame()->show();
    // Both commands toggle, so the one that hides the tool bar here shows it again after the
    // restart.
    m_frame->SendCommand(ID_VIEW_TOOLBAR);
    m_frame->SendCommand(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(m_frame->GetToolBar()->isVisible());
    EXPECT_FALSE(m_frame->statusBar()->isVisible());
    closeFrame();

    startFrame()->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_frame->GetToolBar()->isVisible());
    EXPECT_FALSE(m_frame->statusBar()->isVisible());
    EXPECT_FALSE(checked(ID_VIEW_TOOLBAR));
    m_frame->SendCommand(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(m_frame->GetToolBar()->isVisible());
    EXPECT_TRUE(checked(ID_VIEW_TOOLBAR));
}

} // namespace
