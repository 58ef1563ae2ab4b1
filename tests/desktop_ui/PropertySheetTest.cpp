/*
 * Checks how a tabbed sheet drives its pages: set-up on first activation, validation on leaving,
 * then OK, Apply, Cancel and the routing of commands. Page and Sheet append their calls to the
 * global g_log, and the tests compare that log with exact sequences, so the order of entries
 * matters. The fixture empties the log before each test.
 */
#include "ui/framework/PropertySheet.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "support/QtPrinters.h"
#include "ui/framework/DataExchange.h"
#include "ui/framework/PropertyPage.h"

#include "core/MessageBox.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

namespace {

std::vector<QString> g_log;

// A page with one edit (id 2000 + n); an edit holding "bad" fails validation.
class Page : public CPropertyPage
{
public:
    // All ids derive from n: page 2 has page id 302, edit 2002 and command 5002. The tests rely on
    // these sums when they look up controls or send commands.
    explicit Page(int n) : CPropertyPage(300 + n, QStringLiteral("Page %1").arg(n)), m_n(n)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(AddEdit(2000 + n));
        OnCommand(5000 + n, [this] { g_log.push_back(QStringLiteral("page%1:cmd").arg(m_n)); });
    }
    bool OnInitDialog() override
    {
        g_log.push_back(QStringLiteral("page%1:init").arg(m_n));
        return CPropertyPage::OnInitDialog();
    }
    bool OnSetActive() override
    {
        g_log.push_back(QStringLiteral("page%1:active").arg(m_n));
        return true;
    }
    void DoDataExchange(CDataExchange *pDX) override
    {
        // DDX_Text works in both directions. When saving it has already copied the edit into
        // m_value, so the check sees the new text; when loading, the check is skipped.
        DDX_Text(pDX, 2000 + m_n, m_value);
        if (pDX->m_bSaveAndValidate && m_value == QLatin1String("bad"))
            pDX->Fail(2000 + m_n);
    }
    // Logging the value shows both which pages were applied and that the exchange ran before OnOK.
    void OnOK() override { g_log.push_back(QStringLiteral("page%1:ok=%2").arg(m_n).arg(m_value)); }

    int m_n;
    QString m_value;
};

class Sheet : public CPropertySheet
{
public:
    Sheet() : CPropertySheet(QStringLiteral("Preferences"))
    {
        for (int i = 1; i <= 3; ++i) {
            // Page numbers start at 1 and the array at 0, so pages[1] is "Page 2" with edit 2002.
            pages[i - 1] = new Page(i);
            AddPage(pages[i - 1]);
        }
        // Pages do not handle 6000, so this entry appears only when a page passes the command on
        // to its sheet.
        OnCommand(6000, [] { g_log.push_back(QStringLiteral("sheet:cmd")); });
    }
    Page *pages[3];
};

class PropertySheetTest : public ::testing::Test
{
protected:
    void SetUp() override { g_log.clear(); }
    // Replaces the edit's text by key events, as a user would; selectAll makes the new text
    // overwrite the old instead of being added to it.
    void type(Page *p, const QString &text)
    {
        auto *e = p->DlgItem<QLineEdit>(2000 + p->m_n);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
};

TEST_F(PropertySheetTest, PagesAreInitialisedOnFirstActivationOnly)
{
    Sheet sheet;
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    // Showing the sheet sets up and activates the first page alone.
    EXPECT_EQ(g_log, (std::vector<QString>{"page1:init", "page1:active"}));
    EXPECT_FALSE(sheet.pages[1]->IsInitialized());
    // Index 2 is page 3. Its second visit logs "active" without "init", and page 2, never visited,
    // has no entry at all.
    sheet.Tabs()->setCurrentIndex(2);
    sheet.Tabs()->setCurrentIndex(0);
    sheet.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(g_log,
              (std::vector<QString>{"page1:init", "page1:active", "page3:init", "page3:active",
                                    "page1:active", "page3:active"}));
}

TEST_F(PropertySheetTest, AFailedValidationKeepsThePage)
{
    Sheet sheet;
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    type(sheet.pages[0], QStringLiteral("bad"));
    sheet.Tabs()->setCurrentIndex(1);
    // The refusal must leave the sheet's index and the tab bar in step, both back at 0.
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 0);
    type(sheet.pages[0], QStringLiteral("good"));
    sheet.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
}

TEST_F(PropertySheetTest, OkAppliesTheInitialisedPagesOnlyAfterTheActivePageValidates)
{
    Sheet sheet;
    // The callback runs inside DoModal below, while the sheet it captures by reference is still
    // alive.
    hvuitest::OnNextModal([&](QWidget *) {
        type(sheet.pages[0], QStringLiteral("one"));
        sheet.Tabs()->setCurrentIndex(1);
        type(sheet.pages[1], QStringLiteral("bad"));
        hvuitest::Click(&sheet, IDOK);
        EXPECT_TRUE(sheet.isVisible()) << "the active page refused";
        type(sheet.pages[1], QStringLiteral("two"));
        // Return in the edit has to act as OK; this time page 2 validates and the sheet closes.
        QTest::keyClick(sheet.pages[1]->GetDlgItem(2002), Qt::Key_Return);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    std::vector<QString> applied;
    for (const QString &e : g_log) {
        if (e.contains(QLatin1String(":ok=")))
            applied.push_back(e);
    }
    // "page1:ok=one" appears once, so the refused OK applied nothing, not even the valid page 1.
    // Page 3 was never opened and is left out.
    EXPECT_EQ(applied, (std::vector<QString>{"page1:ok=one", "page2:ok=two"}));
}

TEST_F(PropertySheetTest, EscapeInAPageCancelsTheSheet)
{
    Sheet sheet;
    hvuitest::OnNextModal([&](QWidget *) {
        type(sheet.pages[0], QStringLiteral("x"));
        QTest::keyClick(sheet.pages[0]->GetDlgItem(2001), Qt::Key_Escape);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Cancel must not apply anything, although "x" had been typed into the page.
    for (const QString &e : g_log)
        EXPECT_FALSE(e.contains(QLatin1String(":ok="))) << e.toStdString();
}

TEST_F(PropertySheetTest, ApplyIsEnabledByAModifiedPageAndCanBeRemoved)
{
    Sheet sheet;
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    EXPECT_FALSE(sheet.ApplyButton()->isEnabled());
    sheet.pages[0]->SetModified();
    EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
    type(sheet.pages[0], QStringLiteral("now"));
    // Apply runs the page's OnOK as OK does, but leaves the sheet open and disables the button
    // until the next change.
    QTest::mouseClick(sheet.ApplyButton(), Qt::LeftButton);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.ApplyButton()->isEnabled());
    EXPECT_EQ(g_log.back(), QStringLiteral("page1:ok=now"));

    sheet.SetNoApplyNow(true);
    EXPECT_FALSE(sheet.ApplyButton()->isVisible());
}

TEST_F(PropertySheetTest, CommandsGoFromThePageToTheSheetAndTheDialogAroundIt)
{
    // A dialog with the sheet embedded as a child, which gives commands a third level to reach
    // after page and sheet.
    class Owner : public CDialog
    {
    public:
        Owner() : CDialog(500)
        {
            sheet = new Sheet;
            auto *layout = new QVBoxLayout(this);
            sheet->CreateChild(this);
            layout->addWidget(sheet);
            layout->addWidget(AddButton(IDOK, QStringLiteral("OK"), true));
            OnCommand(7000, [] { g_log.push_back(QStringLiteral("owner:cmd")); });
            OnCommand(IDCANCEL, [] { g_log.push_back(QStringLiteral("owner:cancel")); });
        }
        Sheet *sheet;
    } owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    Page *page = owner.sheet->pages[0];
    // Drops the set-up and activation entries, so the comparison below sees the commands alone.
    g_log.clear();
    // Each id has a handler at one level only: 5001 in the page, 6000 in the sheet, 7000 in the
    // owner. SendCommand returns false for 7001 because none of the three takes it.
    EXPECT_TRUE(page->SendCommand(5001));
    EXPECT_TRUE(page->SendCommand(6000));
    EXPECT_TRUE(page->SendCommand(7000));
    EXPECT_FALSE(page->SendCommand(7001)) << "nothing beyond the window";
    EXPECT_EQ(g_log, (std::vector<QString>{"page1:cmd", "sheet:cmd", "owner:cmd"}));
    // Escape in the embedded page is the owner's Cancel, not the sheet's.
    g_log.clear();
    QTest::keyClick(page->GetDlgItem(2001), Qt::Key_Escape);
    EXPECT_EQ(g_log, std::vector<QString>{"owner:cancel"});
    EXPECT_TRUE(owner.sheet->isVisible());
    // The owner's control lookup does not reach into the pages.
    EXPECT_EQ(owner.GetDlgItem(2001), nullptr);
    EXPECT_NE(page->GetDlgItem(2001), nullptr);
}

} // namespace
