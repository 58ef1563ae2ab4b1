/*
 * Checks message boxes at two levels. While a CMessageBoxCapture is alive, it records
 * AfxMessageBox and ShowMessageBox calls and answers them, so those tests need no modal driver.
 * The later tests use no capture: they inspect a box built from flags without running it, or run a
 * real one. A running box blocks its caller, so the callback that answers it has to be registered
 * before the call.
 */
#include "desktop_ui/uitest/MessageBoxCapture.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "support/QtPrinters.h"
#include "ui/framework/QtMessageBox.h"

#include "core/MessageBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

TEST(MessageBoxCaptureTest, RecordsTextsAndAnswersFromTheQueueThenTheDefault)
{
    CMessageBoxCapture capture;
    // One answer is queued, so only the first box gets IDNO from it; the boxes after that fall
    // back to their default button.
    capture.Answer(IDNO);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Entry has changed. Save changes?"),
                            MB_YESNO | MB_ICONQUESTION),
              IDNO);
    // The queue is empty by now. MB_YESNO alone defaults to its first button, IDYES, and
    // MB_DEFBUTTON2 on the next call moves the default to IDNO.
    EXPECT_EQ(AfxMessageBox(QStringLiteral("second"), MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("third"), MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(ShowMessageBox(QStringLiteral("There was a problem opening Netscape."),
                             QStringLiteral("Error: Netscape"), MB_ICONEXCLAMATION),
              IDOK);
    // An ASSERT, because the lines below index boxes() up to 3 and must not run on a shorter list.
    ASSERT_EQ(capture.count(), 4u);
    EXPECT_EQ(capture.boxes()[0].text, QStringLiteral("Entry has changed. Save changes?"));
    EXPECT_EQ(capture.boxes()[0].type, unsigned(MB_YESNO | MB_ICONQUESTION));
    // AfxMessageBox takes no caption, so the application's name is recorded; box 3 came through
    // ShowMessageBox with its own.
    EXPECT_EQ(capture.boxes()[0].caption, QStringLiteral("Horavant"));
    EXPECT_EQ(capture.boxes()[3].caption, QStringLiteral("Error: Netscape"));
}

TEST(MessageBoxCaptureTest, NestedCapturesRestoreThePreviousOne)
{
    CMessageBoxCapture outer;
    {
        // The inner capture takes over until its scope ends. Its destructor puts the outer one
        // back, so the outer counts just the second box.
        CMessageBoxCapture inner;
        AfxMessageBox(QStringLiteral("inner"));
        EXPECT_EQ(inner.count(), 1u);
    }
    AfxMessageBox(QStringLiteral("outer"));
    ASSERT_EQ(outer.count(), 1u);
    EXPECT_EQ(outer.lastText(), QStringLiteral("outer"));
}

QStringList buttonTexts(QMessageBox *box)
{
    QStringList texts;
    for (QAbstractButton *b : box->buttons())
        texts << b->text();
    // Sorting makes the result independent of the button order in the box's layout. The ampersand
    // sorts before letters, hence "&No", "&Yes", "Cancel" in the table.
    texts.sort();
    return texts;
}

TEST(QtMessageBoxTest, IconsButtonsAndCaptionFollowTheFlags)
{
    struct Case {
        unsigned type;
        QMessageBox::Icon icon;
        QStringList buttons; // sorted
        int defaultResult;
        int escapeResult; // 0: none
    };
    const Case cases[] = {
        {MB_OK | MB_ICONSTOP, QMessageBox::Critical, {"OK"}, IDOK, IDOK},
        {MB_OK, QMessageBox::NoIcon, {"OK"}, IDOK, IDOK},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, {"&No", "&Yes"}, IDYES, 0},
        {MB_YESNO | MB_DEFBUTTON2, QMessageBox::NoIcon, {"&No", "&Yes"}, IDNO, 0},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, QMessageBox::Warning, {"Cancel", "OK"}, IDOK, IDCANCEL},
        {MB_YESNOCANCEL, QMessageBox::NoIcon, {"&No", "&Yes", "Cancel"}, IDYES, IDCANCEL},
        {MB_RETRYCANCEL, QMessageBox::NoIcon, {"&Retry", "Cancel"}, IDRETRY, IDCANCEL},
    };
    for (const Case &c : cases) {
        // The caller owns the box that CreateMessageBox returns. The text's trailing newline has
        // to survive, and the empty caption has to turn into the application's name.
        std::unique_ptr<QMessageBox> box(
            CreateMessageBox(QStringLiteral("text\n"), QString(), c.type));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Horavant")) << c.type;
        EXPECT_EQ(box->icon(), c.icon) << c.type;
        EXPECT_EQ(box->text(), QStringLiteral("text\n")) << c.type;
        EXPECT_EQ(buttonTexts(box.get()), c.buttons) << c.type;
        ASSERT_TRUE(box->defaultButton()) << c.type;
        // Each default or escape button carries its result code in the hvResult property. An unset
        // property reads as 0, which matches no expected default result.
        EXPECT_EQ(box->defaultButton()->property("hvResult").toInt(), c.defaultResult) << c.type;
        // Yes/No boxes have no Cancel, so their rows hold 0 and the escape button is not looked
        // at.
        if (c.escapeResult) {
            EXPECT_EQ(box->escapeButton()->property("hvResult").toInt(), c.escapeResult) << c.type;
        }
    }
}

TEST(QtMessageBoxTest, AfxMessageBoxShowsARealBoxThatATestCanAnswer)
{
    // Registered first, since AfxMessageBox returns only once the box is closed. The returned
    // object is filled in meanwhile and read afterwards.
    auto answered = hvuitest::ClickInNextModal(IDNO);
    const int result =
        AfxMessageBox(QStringLiteral("Unfamiliar item. Add new?"), MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(answered->done);
    EXPECT_EQ(answered->windowTitle, QStringLiteral("Horavant"));
    EXPECT_EQ(result, IDNO);

    hvuitest::OnNextModal([](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), QStringLiteral("Stop."));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        box->defaultButton()->click();
    });
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Stop."), MB_ICONSTOP), IDOK);
}

TEST(QtMessageBoxTest, EscapeAnswersCancel)
{
    hvuitest::OnNextModal([](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_TRUE(box);
        // reject() ends the box without a click on any button, and the caller must still get
        // IDCANCEL.
        box->reject();
    });
    EXPECT_EQ(ShowMessageBox(QStringLiteral("Go on?"), QString(), MB_OKCANCEL), IDCANCEL);
}

} // namespace
