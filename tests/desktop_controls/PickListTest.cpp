// The field-entry pick list: filling from a stored query by pattern, letter tabs, the look-up box,
// Select and Cancel, with the mouse and the keyboard.

#include "desktop_controls/ControlsFixture.h"

#include "resources/ControlIds.h"
#include "resources/StringTable.h"
#include "ui/controls/F2SelectDlg.h"
#include "ui/controls/LetterTabCtrl.h"

#include <QListWidget>
#include <QPushButton>

namespace {

using controlstest::ControlsFixture;

// Drives the pick list with real clicks and key presses on an active window and reads the outcome
// from its widgets and public members. Each open builds a new dialog over the client query, sets
// its inputs and shows it; the list is then filled from those inputs. While the dialog is up,
// tests look at the list, the box, the tabs and the caption; once it has ended, they read result()
// and the result members. The expected lists rest on the seven clients added before each test.
class PickListTest : public ControlsFixture
{
protected:
    // The base must run first, since it opens the database the clients are inserted into.
    void SetUp() override
    {
        ControlsFixture::SetUp();
        addClients();
    }
    // The dialog before it is destroyed here, so widget pointers must not be kept across calls;
    // list(), box() and tabs() look them up anew each time. A filterId of 0 means no filter.
    CF2SelectDlg &open(const QString &pattern, std::int32_t filterId = 0)
    {
        m_dlg = std::make_unique<CF2SelectDlg>();
        m_dlg->m_strQuery = QStringLiteral("qryGetClientsLike");
        m_dlg->m_strDisplayField = QStringLiteral("Name");
        m_dlg->m_strParamName = QStringLiteral("strLike");
        m_dlg->m_strPattern = pattern;
        m_dlg->m_lFilterId = filterId;
        controlstest::showActive(m_dlg.get());
        return *m_dlg;
    }
    QListWidget *list() { return m_dlg->DlgItem<QListWidget>(IDC_F2_LIST); }
    QLineEdit *box() { return m_dlg->DlgItem<QLineEdit>(IDC_F2_LOOKUP_TEXT); }
    CLetterTabCtrl *tabs() { return m_dlg->DlgItem<CLetterTabCtrl>(IDC_F2_LETTER_TABS); }
    QStringList listTexts()
    {
        QStringList t;
        for (int i = 0; i < list()->count(); ++i)
            t << list()->item(i)->text();
        return t;
    }
    void click(int id) { QTest::mouseClick(m_dlg->GetDlgItem(id), Qt::LeftButton); }
    // Finds the tab by its text, so callers need not know its index. An unknown text is recorded
    // as a failure, as a click that never happened could otherwise go unnoticed.
    void clickTab(const QString &text)
    {
        for (int i = 0; i < tabs()->GetItemCount(); ++i) {
            if (tabs()->GetItemText(i) == text) {
                QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabRect(i).center());
                return;
            }
        }
        ADD_FAILURE() << "no tab " << qPrintable(text);
    }
    // The tabs are stacked from the top in equal heights. With 13 tabs and a height of 260, each
    // takes 20 and tab 9 starts at 180. The division drops a remainder, which is harmless because
    // clicks aim at the centre.
    QRect tabRect(int index)
    {
        const int h = tabs()->height() / tabs()->GetItemCount();
        return {0, index * h, tabs()->width(), h};
    }
    // The point is in viewport coordinates, so clicks must go to list()->viewport() and not to the
    // list itself.
    QPoint rowCenter(int row) { return list()->visualItemRect(list()->item(row)).center(); }

    // Kept after the dialog ends, so that its result can still be read.
    std::unique_ptr<CF2SelectDlg> m_dlg;
};

TEST_F(PickListTest, OpensOnThePatternWithNoTabAndTheEditingButtonsDisabled)
{
    open(QStringLiteral("Ac*"));
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("Field Entry"));
    EXPECT_EQ(box()->text(), QStringLiteral("Ac*"));
    EXPECT_EQ(listTexts(), (QStringList{"Acme Corp", "acme west"}));
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    // Two letters to a tab make 13 for the alphabet, from "ab" at 0 to "yz" at 12.
    EXPECT_EQ(tabs()->GetItemCount(), 13);
    EXPECT_EQ(tabs()->GetItemText(0), QStringLiteral("ab"));
    EXPECT_EQ(tabs()->GetItemText(12), QStringLiteral("yz"));
    EXPECT_EQ(tabs()->GetCurSel(), -1);
    for (int id : {IDC_NEW, IDC_F2_EDIT, IDC_F2_DELETE})
        EXPECT_FALSE(m_dlg->GetDlgItem(id)->isEnabled()) << id;
    EXPECT_TRUE(list()->hasFocus());
    // Each entry carries its row's EntryId.
    EXPECT_EQ(list()->item(1)->data(Qt::UserRole).toInt(), clientId(QStringLiteral("acme west")));
}

TEST_F(PickListTest, TheCaptionNotesTheFirst25ForAnEmptyOrStarPattern)
{
    // The caption goes by the exact pattern: "**" matches the same names as "*" but gets the plain
    // caption.
    const struct {
        const char *pattern;
        int caption;
    } cases[] = {{"", IDS_FIELD_ENTRY_FIRST_25},
                 {"*", IDS_FIELD_ENTRY_FIRST_25},
                 {"**", IDS_FIELD_ENTRY},
                 {"S*", IDS_FIELD_ENTRY}};
    for (const auto &c : cases) {
        open(QString::fromLatin1(c.pattern));
        EXPECT_EQ(m_dlg->windowTitle(), LoadString(c.caption)) << c.pattern;
    }
}

TEST_F(PickListTest, LookupAppendsAStarOnlyWhenTheTextHasNone)
{
    open(QStringLiteral("Ac*"));
    // "sm" is looked up as "sm*", and an empty box as "*", which lists all seven. "*ta" is the
    // case that proves no star is added: "*ta*" would also find Beta Labs.
    const struct {
        const char *typed;
        QStringList names;
        int caption;
    } cases[] = {
        {"",
         {"Acme Corp", "acme west", "Beta Labs", "R&D [old]", "Smith", "Smith", "Zeta"},
         IDS_FIELD_ENTRY_FIRST_25},
        {"sm", {"Smith", "Smith"}, IDS_FIELD_ENTRY},
        {"*th", {"Smith", "Smith"}, IDS_FIELD_ENTRY}, // kept: it holds a star
        {"*ta", {"Zeta"}, IDS_FIELD_ENTRY},
    };
    for (const auto &c : cases) {
        controlstest::typeText(box(), QString::fromLatin1(c.typed));
        click(IDC_F2_LOOKUP);
        EXPECT_EQ(listTexts(), c.names) << c.typed;
        EXPECT_EQ(m_dlg->windowTitle(), LoadString(c.caption)) << c.typed;
        EXPECT_EQ(box()->text(), QString::fromLatin1(c.typed)); // the box keeps what was typed
    }
    // Enter in the box looks up; it does not end the dialog.
    controlstest::typeText(box(), QStringLiteral("be"));
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(listTexts(), QStringList{QStringLiteral("Beta Labs")});
    // Enter could also have pressed the default button, so the dialog must still be up.
    EXPECT_TRUE(m_dlg->isVisible());
}

TEST_F(PickListTest, ALetterTabListsItsFirstLettersAndEmptiesTheBoxWhileClearOnlyEmptiesIt)
{
    open(QStringLiteral("Ac*"));
    clickTab(QStringLiteral("st"));
    EXPECT_EQ(listTexts(), (QStringList{"Smith", "Smith"}));
    EXPECT_EQ(box()->text(), QString());
    EXPECT_EQ(m_dlg->m_strPattern, QStringLiteral("[st]*"));
    // Counting from "ab" at 0, "st" is the tenth tab.
    EXPECT_EQ(tabs()->GetCurSel(), 9);
    // The keyboard moves along the tabs.
    tabs()->setFocus();
    QTest::keyClick(tabs(), Qt::Key_Down);
    EXPECT_EQ(m_dlg->m_strPattern, QStringLiteral("[uv]*"));
    // No client begins with u or v, so the list is emptied and does not keep the Smiths.
    EXPECT_EQ(listTexts(), QStringList());
    QTest::keyClick(tabs(), Qt::Key_End);
    EXPECT_EQ(listTexts(), QStringList{QStringLiteral("Zeta")});

    controlstest::typeText(box(), QStringLiteral("Be"));
    // Clear runs no look-up: an empty text looked up would list all seven clients, but Zeta stays
    // alone.
    click(IDC_F2_CLEAR);
    EXPECT_EQ(box()->text(), QString());
    EXPECT_EQ(listTexts(), QStringList{QStringLiteral("Zeta")});
}

TEST_F(PickListTest, SelectReturnsTheChosenEntryAndWithoutOneCancels)
{
    open(QStringLiteral("S*"));
    // Nothing is selected on opening, so OK ends the dialog as a cancel.
    click(IDOK);
    EXPECT_EQ(m_dlg->result(), IDCANCEL);

    open(QStringLiteral("S*"));
    // Both entries read "Smith", so only the id can show that the second row was the one returned.
    const std::int32_t second =
        longValue(QStringLiteral("SELECT ClientId FROM tblClient WHERE ClientCode = 'S2';"));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCenter(1));
    click(IDOK);
    EXPECT_EQ(m_dlg->result(), IDOK);
    EXPECT_EQ(m_dlg->m_lResultId, second);
    EXPECT_EQ(m_dlg->m_strResult, QStringLiteral("Smith"));

    // A double click selects at once (a widget's double click in QTest is the second press).
    open(QStringLiteral("[ab]*"));
    // In "[ab]*" row 2 is Beta Labs, after the two Acme names.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCenter(2));
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rowCenter(2));
    EXPECT_EQ(m_dlg->result(), IDOK);
    EXPECT_EQ(m_dlg->m_strResult, QStringLiteral("Beta Labs"));

    // The keyboard: from the box Down goes into the list, Enter selects.
    open(QStringLiteral("*"));
    // The look-up leaves Zeta as the only entry, so Down from the box has one row to reach.
    controlstest::typeText(box(), QStringLiteral("z"));
    QTest::keyClick(box(), Qt::Key_Return);
    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_TRUE(list()->hasFocus());
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(m_dlg->result(), IDOK);
    EXPECT_EQ(m_dlg->m_strResult, QStringLiteral("Zeta"));

    // In the list, the first Down selects the first entry; Enter takes it.
    open(QStringLiteral("S*"));
    // No focus change is needed first, because the list has the focus when the dialog opens.
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(m_dlg->result(), IDOK);
    EXPECT_EQ(m_dlg->m_lResultId,
              longValue(QStringLiteral("SELECT ClientId FROM tblClient WHERE ClientCode = 'S1';")));
}

TEST_F(PickListTest, AFilterIdOfZeroSetsNoParameterAndAWrongOneIsReported)
{
    open(QStringLiteral("Z*"), 0);
    EXPECT_EQ(listTexts(), QStringList{QStringLiteral("Zeta")});
    // The query has no filter parameter, so setting one even to 0 would have raised a message box.
    EXPECT_EQ(m_boxes.count(), 0u);
    // The clients' query has no FilterId: a filter is a wrong parameter, reported, list empty.
    open(QStringLiteral("Z*"), 7);
    EXPECT_EQ(listTexts(), QStringList());
    // Asserted, not just expected: the lines below read the last box and need one to exist.
    ASSERT_EQ(m_boxes.count(), 1u);
    // Only the method name and the error number are compared; the engine's own text follows them.
    EXPECT_TRUE(m_boxes.lastText().startsWith(QStringLiteral("CF2SelectDlg::FillList() 3265: ")))
        << qPrintable(m_boxes.lastText());
    EXPECT_EQ(m_boxes.boxes().back().type, unsigned(MB_ICONSTOP));
    // The failed fill leaves the dialog open and usable, so it still has to be cancelled.
    click(IDCANCEL);
    EXPECT_EQ(m_dlg->result(), IDCANCEL);
}

} // namespace
