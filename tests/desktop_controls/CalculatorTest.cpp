// The calculator drop-down: its left-to-right arithmetic, and the popup worked with the keyboard
// and the mouse from its combo box.

#include "desktop_controls/ControlsFixture.h"

#include "resources/ControlIds.h"
#include "ui/controls/CalcComboBox.h"
#include "ui/controls/CalcPopupWnd.h"
#include "ui/controls/CalcState.h"

#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace {

using controlstest::HostDialog;

struct CalcCase {
    const char *keys;
    const char *result; // what Equals writes
    bool beep;
};

TEST(CalcState, ComputesStrictlyFromLeftToRight)
{
    const CalcCase cases[] = {
        {"2+3*4=", "     20.00", false},
        {"5=", "5", false},           // the accumulator as typed
        {"5+=", "      5.00", false}, // an empty entry reads 0
        {"7/0=", "7", true},          // refused; Equals still writes the accumulator
        {"1+2++3=", "      6.00", false},
        {"3-5=", "     -2.00", false},
        {"1/3=", "      0.33", false},
        {"12345678901=", "1234567890", false}, // the eleventh character is ignored
        {"1234567.8901=", "1234567.89", false},
        {"1.2.3=", "1.23", false},              // a second point is ignored
        {"9C5=", "5", false},                   // C clears everything
        {"9+5E2=", "     11.00", false},        // CE only the entry
        {"99999999*2=", "199999998.00", false}, // longer than ten characters: kept whole
        {"7/0+3=", "     10.00", true},         // the operator after the refusal applies
        {"=", "", false},
    };
    for (const CalcCase &c : cases) {
        CCalcState calc;
        bool beep = false;
        CCalcState::Outcome last;
        for (const char *k = c.keys; *k; ++k) {
            last = calc.Key(*k);
            beep = beep || last.beep;
        }
        EXPECT_TRUE(last.finished) << c.keys;
        EXPECT_EQ(calc.Result(), QString::fromLatin1(c.result)) << c.keys;
        EXPECT_EQ(beep, c.beep) << c.keys;
    }
}

TEST(CalcState, TheDisplayShowsTheEntryThenTheLastResult)
{
    CCalcState calc;
    for (char k : {'2', '+', '3'})
        calc.Key(k);
    EXPECT_EQ(calc.Display(), QStringLiteral("3"));
    EXPECT_TRUE(calc.Key('*').redraw);
    EXPECT_EQ(calc.Display(), QStringLiteral("      5.00"));
    EXPECT_EQ(calc.Entry(), QString()); // emptied, the display keeps the result
    EXPECT_EQ(calc.Key('4').redraw, true);
    EXPECT_EQ(calc.Display(), QStringLiteral("4"));
    EXPECT_TRUE(calc.Key('E').redraw);
    EXPECT_EQ(calc.Display(), QString());
    EXPECT_FALSE(calc.Key('x').redraw); // no key
}

class CalculatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        combo = m_host.add(new CCalcComboBox(1067));
        combo->setEditText(QStringLiteral("42"));
        other = m_host.add(new QLineEdit);
        controlstest::showActive(&m_host);
    }
    void TearDown() override { QApplication::closeAllWindows(); }
    CCalcPopupWnd *open()
    {
        combo->setFocus();
        combo->showPopup();
        EXPECT_EQ(combo->Popup(), nullptr); // posted: it opens from the event loop
        QApplication::processEvents();
        CCalcPopupWnd *popup = combo->Popup();
        if (popup) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
        }
        return popup;
    }
    QPushButton *key(CCalcPopupWnd *popup, int id)
    {
        return popup->findChild<QPushButton *>(QString::number(id));
    }

    HostDialog m_host;
    CCalcComboBox *combo = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(CalculatorTest, TheKeyboardComputesAndEqualsWritesTheResultAndCloses)
{
    QPointer<CCalcPopupWnd> popup = open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->State().Display(), QString()); // the box's text is not taken over
    QTest::keyClicks(popup, QStringLiteral("2+3*4"));
    EXPECT_EQ(popup->State().Display(), QStringLiteral("4"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("42")); // nothing written before Equals
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), QStringLiteral("     20.00"));
    QApplication::processEvents();
    EXPECT_FALSE(popup); // closed and deleted

    // The other keys of the keyboard map: c clears, e clears the entry, "=" is Equals.
    popup = open();
    QTest::keyClicks(popup, QStringLiteral("9c8+7e6="));
    EXPECT_EQ(combo->currentText(), QStringLiteral("     14.00"));
}

TEST_F(CalculatorTest, TheKeysWorkWithTheMouseAndADivisionByZeroBeeps)
{
    QPointer<CCalcPopupWnd> popup = open();
    ASSERT_TRUE(popup);
    int beeps = 0;
    QObject::connect(popup, &CCalcPopupWnd::beeped, [&beeps] { ++beeps; });
    for (int id :
         {int(IDC_CALC_0) + 7, int(IDC_CALC_DIVIDE), int(IDC_CALC_0), int(IDC_CALC_EQUALS)}) {
        ASSERT_TRUE(key(popup, id)) << id;
        QTest::mouseClick(key(popup, id), Qt::LeftButton);
    }
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("7"));
    QApplication::processEvents();
    EXPECT_FALSE(popup);
}

TEST_F(CalculatorTest, ItSitsBelowTheBoxWithEighteenNamedKeysInsideIt)
{
    CCalcPopupWnd *popup = open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->geometry().topLeft(), combo->mapToGlobal(QPoint(0, combo->height())));
    EXPECT_TRUE(popup->isWindow());
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::Popup));
    QStringList names;
    for (int id = IDC_CALC_0; id <= IDC_CALC_CLEAR_ENTRY; ++id) {
        QPushButton *b = key(popup, id);
        ASSERT_TRUE(b) << id;
        EXPECT_TRUE(popup->rect().contains(b->geometry())) << id;
        EXPECT_FALSE(b->accessibleName().isEmpty()) << id;
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        names << b->text();
    }
    EXPECT_EQ(names,
              (QStringList{"&0", "&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9", "&.",
                           "&=", "&+", "&-", "&*", "&/", "&C", "C&E"}));
    // Keys do not overlap, and the display row above them is free.
    const QRect plus = key(popup, IDC_CALC_PLUS)->geometry();
    const QRect three = key(popup, IDC_CALC_0 + 3)->geometry();
    EXPECT_EQ(plus.left(), three.right() + 1);
    EXPECT_GE(key(popup, IDC_CALC_0 + 1)->geometry().top(), plus.height());
}

TEST_F(CalculatorTest, AClickOutsideOrEscapeClosesWithoutWriting)
{
    QPointer<CCalcPopupWnd> popup = open();
    ASSERT_TRUE(popup);
    QTest::keyClicks(popup, QStringLiteral("5+5"));
    // Qt closes a popup on a press outside it (here above the box, in the dialog's corner); the
    // press must come through the window, as the window system delivers it.
    ASSERT_FALSE(popup->geometry().contains(m_host.mapToGlobal(QPoint(1, 1))));
    QTest::mouseClick(m_host.windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
    QApplication::processEvents();
    EXPECT_FALSE(popup);
    EXPECT_EQ(combo->currentText(), QStringLiteral("42"));

    popup = open();
    ASSERT_TRUE(popup);
    QTest::keyClicks(popup, QStringLiteral("8"));
    QTest::keyClick(popup, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(popup);
    EXPECT_EQ(combo->currentText(), QStringLiteral("42"));
}

TEST_F(CalculatorTest, TheDropDownKeysOpenItToo)
{
    for (const auto &[key, modifiers] :
         {std::pair{Qt::Key_F4, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::AltModifier}}) {
        controlstest::showActive(&m_host);
        combo->setFocus();
        QTest::keyClick(combo, key, modifiers);
        QApplication::processEvents();
        QPointer<CCalcPopupWnd> popup = combo->Popup();
        ASSERT_TRUE(popup) << key;
        popup->close();
        QApplication::processEvents();
    }
}

} // namespace
