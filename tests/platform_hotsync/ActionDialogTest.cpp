// The HotSync action dialog: answered by a provider, and the real dialog driven offscreen.

#include "hvhs/HotSyncActionDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

using hvhs::CHotSyncActionDlg;

namespace {

// QApplication keeps references to argc and argv, so they are static. The object is made once and
// never deleted; it serves the later tests of the process too.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_platform_hotsync";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

// The dialog's widgets carry their decimal id as object name. The result is null if no child of
// type W has that name.
template<class W> W *child(QWidget *dialog, int id)
{
    return dialog->findChild<W *>(QString::number(id));
}

// A radio button or check box reacts on its indicator and label, not across its whole stretched
// width, so a click at the centre could miss.
void clickIndicator(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

class ActionDialog : public ::testing::Test
{
protected:
    // The provider is shared by all dialogs and may hold references to a test's locals, so it must
    // not outlive the test.
    void TearDown() override { CHotSyncActionDlg::SetProvider({}); }
};

TEST_F(ActionDialog, AProviderAnswersInsteadOfTheDialog)
{
    std::string seenText;
    int seenAction = -1;
    // The action arrives holding the dialog's current choice and leaves holding the answer, so it
    // is saved before it is overwritten.
    CHotSyncActionDlg::SetProvider([&](const std::string &text, int &action, int &option) {
        seenText = text;
        seenAction = action;
        action = 1;
        option = 1;
        return int(hvhs::IDOK);
    });
    CHotSyncActionDlg dlg;
    dlg.SetText("Pemrik\xAE Horavant\xAE");
    dlg.m_nActionIndex = 2;
    EXPECT_EQ(dlg.DoModal(), hvhs::IDOK);
    EXPECT_EQ(seenText, "Pemrik\xAE Horavant\xAE");
    EXPECT_EQ(seenAction, 2);
    EXPECT_EQ(dlg.m_nActionIndex, 1);
    EXPECT_EQ(dlg.m_nOption, 1);
}

// The provider writes to both references and then cancels. The members keep 3 and 0, so DoModal
// takes the values over only with IDOK.
TEST_F(ActionDialog, ACancelledAnswerLeavesTheChoiceAsItWas)
{
    CHotSyncActionDlg::SetProvider([](const std::string &, int &action, int &option) {
        action = 0;
        option = 1;
        return int(hvhs::IDCANCEL);
    });
    CHotSyncActionDlg dlg;
    dlg.m_nActionIndex = 3;
    EXPECT_EQ(dlg.DoModal(), hvhs::IDCANCEL);
    EXPECT_EQ(dlg.m_nActionIndex, 3);
    EXPECT_EQ(dlg.m_nOption, 0);
}

TEST_F(ActionDialog, TheDialogShowsTheNameAndPreselectionAndReturnsTheClickedChoice)
{
    ensureApplication();
    std::unique_ptr<QWidget> w(hvhs::createActionDialogWidget("Pemrik\xAE Horavant\xAE", 2, 1));
    auto *dialog = static_cast<QDialog *>(w.get());
    dialog->show();
    // The name comes in with the single byte AE for the sign and must be shown as the character
    // U+00AE.
    EXPECT_EQ(child<QLabel>(dialog, hvhs::IDC_CONDUIT_NAME)->text(),
              QString::fromUtf8("Pemrik\u00AE Horavant\u00AE"));
    EXPECT_TRUE(child<QRadioButton>(dialog, hvhs::IDC_ACTION_HH_TO_PC)->isChecked());
    EXPECT_TRUE(child<QCheckBox>(dialog, hvhs::IDC_SET_DEFAULT)->isChecked());

    // Buttons stretched by the layout are clicked on their indicator, at their left edge.
    clickIndicator(child<QRadioButton>(dialog, hvhs::IDC_ACTION_PC_TO_HH));
    // The box started ticked, so this click clears it and the option reads back as 0.
    clickIndicator(child<QCheckBox>(dialog, hvhs::IDC_SET_DEFAULT));
    QTest::mouseClick(child<QPushButton>(dialog, hvhs::IDOK), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), hvhs::IDOK);
    int action = -1;
    int option = -1;
    hvhs::readActionDialogWidget(dialog, action, option);
    EXPECT_EQ(action, 1);
    EXPECT_EQ(option, 0);
}

TEST_F(ActionDialog, DoModalRunsTheDialogWhenNoProviderIsSet)
{
    ensureApplication();
    // DoModal blocks in its own event loop, so the clicks are queued beforehand and run once that
    // loop is going.
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        clickIndicator(child<QRadioButton>(dialog, hvhs::IDC_ACTION_NOTHING));
        QTest::mouseClick(child<QPushButton>(dialog, hvhs::IDOK), Qt::LeftButton);
    });
    CHotSyncActionDlg dlg;
    dlg.m_nActionIndex = 0;
    EXPECT_EQ(dlg.DoModal(), hvhs::IDOK);
    // The radio button for "nothing" stands for action 3.
    EXPECT_EQ(dlg.m_nActionIndex, 3);
    EXPECT_EQ(dlg.m_nOption, 0);
}

} // namespace
