// The preference sheet and its three pages, run modally as the main frame's Options runs it.
#include "desktop_lists/ListsFixture.h"

#include "core/Globals.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "resources/ControlIds.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/framework/FrameworkIds.h"
#include "ui/framework/PropertyPage.h"
#include "ui/framework/PropertySheet.h"
#include "ui/prefs/Preferences.h"
#include "ui/prefs/PrefsAutoLogPage.h"

#include "hvdb/Value.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace liststest;

namespace {

// Runs the preference sheet modally and checks what its pages write to the global settings. SetUp
// gives those globals known values, since they outlive a single test, and adds the expense types
// and currencies that the automobile page refers to. Each test passes run() an action that fills
// in controls and ends the sheet; the globals are compared after run() has returned. Message boxes
// are logged by the fixture, so refusals and questions can be counted without anybody answering
// them by hand.
class Preferences : public ListsFixture
{
protected:
    void SetUp() override
    {
        // Has to come first, because the addItem calls below rely on what the base fixture sets
        // up.
        ListsFixture::SetUp();
        g_strAliasClient = QStringLiteral("Client");
        g_strAliasProject = QStringLiteral("Project");
        g_strAliasActivity = QStringLiteral("Activity");
        g_strAliasExpenseType = QStringLiteral("Expense Type");
        g_strAliasPaidby = QStringLiteral("Account");
        g_strAliasPayee = QStringLiteral("Payee");
        g_bTimeAsDecimal = false;
        g_nRoundTime = 15;
        g_nMinimumTime = 0;
        // Any value but zero, so that the clearing of the odometer can be noticed.
        g_fLastOdometer = 12345.5f;
        m_mileage = addItem(kind(IDV_EXPENSE_TYPES), QStringLiteral("Mileage"));
        m_lodging = addItem(kind(IDV_EXPENSE_TYPES), QStringLiteral("Lodging"));
        m_usd = addItem(kind(IDV_CURRENCIES), QStringLiteral("United States"), QStringLiteral("$"));
        m_eur = addItem(kind(IDV_CURRENCIES), QStringLiteral("Austria"), QStringLiteral("EUR"));
        // The page starts out with Mileage and "$". Lodging and "EUR" are there to be changed to,
        // so a wrongly kept id and a wrongly taken one can be told apart.
        g_lOdometerExpenseTypeId = std::int32_t(m_mileage);
        g_lOdometerCurrencyId = std::int32_t(m_usd);
    }

    // Runs the sheet; `action` drives it and ends it. IDOK or IDCANCEL.
    int run(const std::function<void(CPropertySheet *)> &action)
    {
        // The handler has to be registered before DoPreferencesSheet, which does not return until
        // the sheet has ended. The action must therefore close the sheet on every path, or the
        // test would hang.
        auto answer = hvuitest::OnNextModal([action](QWidget *w) {
            // Active, so that focus changes within the sheet arrive as the user's do.
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            action(qobject_cast<CPropertySheet *>(w));
        });
        m_host.show();
        const int result = DoPreferencesSheet(&m_host);
        // Without this check a sheet that never appeared would pass unnoticed, as the expectations
        // inside the action would simply not have run.
        EXPECT_TRUE(answer->done);
        return result;
    }
    static QWidget *control(CPropertySheet *sheet, int page, int id)
    {
        // The page is turned to first because a control on a hidden page cannot take the focus.
        sheet->SetActivePage(page);
        return sheet->GetPage(page)->GetDlgItem(id);
    }
    static void setText(CPropertySheet *sheet, int page, int id, const QString &text)
    {
        QWidget *w = control(sheet, page, id);
        // The terms are editable combo boxes, the times plain edits. setEditText changes just the
        // text, so a term that is not among the suggestions, such as "Visit", can be entered too.
        if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setEditText(text);
        else
            qobject_cast<QLineEdit *>(w)->setText(text);
    }

    QWidget m_host;
    qint64 m_mileage = 0, m_lodging = 0, m_usd = 0, m_eur = 0;
};

// Page positions in the order of the tabs, which the first test below checks by their titles.
enum { kTerms = 0, kTime = 1, kAutoLog = 2 };

} // namespace

TEST_F(Preferences, TheSheetHasThreePagesAndNoApply)
{
    QStringList tabs;
    // Starts as true, so the check afterwards fails if the action never ran.
    bool applyShown = true;
    QStringList clientTerms;
    run([&](CPropertySheet *sheet) {
        for (int i = 0; i < sheet->Tabs()->count(); ++i)
            tabs << sheet->Tabs()->tabText(i);
        // Has to be read while the sheet is open: once it is closed, isVisible would be false for
        // any button.
        applyShown = sheet->ApplyButton()->isVisible();
        auto *combo = qobject_cast<QComboBox *>(control(sheet, kTerms, IDC_TERM_CLIENT));
        for (int i = 0; i < combo->count(); ++i)
            clientTerms << combo->itemText(i);
        EXPECT_EQ(sheet->windowTitle(), u"Preferences");
        hvuitest::Click(sheet, IDCANCEL);
    });
    EXPECT_EQ(tabs, QStringList({"Terminology", "Time Reporting", "Automobile log"}));
    EXPECT_FALSE(applyShown);
    EXPECT_EQ(clientTerms,
              QStringList({"Client", "Company", "Contract", "Customer", "Department", "Engagement",
                           "File", "Patient", "Project"}));
}

TEST_F(Preferences, TermsAreTakenAsTypedOnOkOnly)
{
    // Cancel is tried first, while the globals still have their values from SetUp; the new text
    // must be dropped with the sheet.
    EXPECT_EQ(run([](CPropertySheet *sheet) {
                  setText(sheet, kTerms, IDC_TERM_CLIENT, QStringLiteral("Patient"));
                  hvuitest::Click(sheet, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(g_strAliasClient, u"Client");

    EXPECT_EQ(run([](CPropertySheet *sheet) {
                  setText(sheet, kTerms, IDC_TERM_CLIENT, QStringLiteral("Patient"));
                  setText(sheet, kTerms, IDC_TERM_PROJECT, QStringLiteral("Visit"));
                  setText(sheet, kTerms, IDC_TERM_PAYEE, QString()); // empty is taken too
                  hvuitest::Click(sheet, IDOK);
              }),
              IDOK);
    EXPECT_EQ(g_strAliasClient, u"Patient");
    EXPECT_EQ(g_strAliasProject, u"Visit");
    // A term that was not edited comes back from the sheet unchanged.
    EXPECT_EQ(g_strAliasActivity, u"Activity");
    EXPECT_TRUE(g_strAliasPayee.isEmpty());
}

TEST_F(Preferences, TimeReportingRefusesNumbersOutOfRange)
{
    struct Case {
        const char *round;
        const char *minimum;
        const char *message; // nullptr: accepted
    };
    // Both limits belong to the valid range: 10000 is taken and 10001 refused for rounding, 100000
    // taken and 100001 refused for the minimum. An empty field is refused like "abc" and not read
    // as 0.
    const Case cases[] = {
        {"0", "100000", nullptr},
        {"10000", "0", nullptr},
        {"10001", "0", "Please enter an integer between 0 and 10000."},
        {"0", "100001", "Please enter an integer between 0 and 100000."},
        {"abc", "0", "Please enter an integer."},
        {"", "0", "Please enter an integer."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.round) + " / " + c.minimum);
        // 15 and 7 appear in none of the cases, so a value that was kept cannot be mistaken for
        // one that was taken.
        g_nRoundTime = 15;
        g_nMinimumTime = 7;
        m_boxes->clear();
        bool stillOpen = false;
        const int result = run([&](CPropertySheet *sheet) {
            // The choice of decimals is made in each case, to show that a refusal holds back the
            // valid settings as well.
            qobject_cast<QRadioButton *>(control(sheet, kTime, IDC_TIME_AS_DECIMALS))->click();
            setText(sheet, kTime, IDC_ROUND_TIME, QString::fromLatin1(c.round));
            setText(sheet, kTime, IDC_MINIMUM_TIME, QString::fromLatin1(c.minimum));
            hvuitest::Click(sheet, IDOK);
            // After a refusal OK leaves the sheet open, and it has to be cancelled here or run()
            // would not return.
            stillOpen = sheet->isVisible();
            if (stillOpen)
                hvuitest::Click(sheet, IDCANCEL);
        });
        if (c.message) {
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(result, IDCANCEL);
            ASSERT_EQ(m_boxes->count(), 1u);
            EXPECT_EQ(m_boxes->lastText(), QString::fromLatin1(c.message));
            // Nothing is taken unless everything is valid. With "0" and "100001" the rounding
            // alone would be fine, yet it must stay 15.
            EXPECT_EQ(g_nRoundTime, 15);
            EXPECT_EQ(g_nMinimumTime, 7);
            EXPECT_FALSE(g_bTimeAsDecimal);
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
            EXPECT_EQ(g_nRoundTime, QString::fromLatin1(c.round).toInt());
            EXPECT_EQ(g_nMinimumTime, QString::fromLatin1(c.minimum).toInt());
            EXPECT_TRUE(g_bTimeAsDecimal);
            // Put back because the next case may expect a refusal, which is checked by this flag
            // still being false.
            g_bTimeAsDecimal = false;
        }
    }
}

TEST_F(Preferences, AutomobileLogShowsAndKeepsItsItems)
{
    QString shownType, shownCurrency;
    run([&](CPropertySheet *sheet) {
        shownType =
            qobject_cast<QLineEdit *>(control(sheet, kAutoLog, IDC_AUTOLOG_EXPENSE_TYPE))->text();
        shownCurrency =
            qobject_cast<QLineEdit *>(control(sheet, kAutoLog, IDC_AUTOLOG_CURRENCY))->text();
        // An emptied expense type keeps the old one; a symbol typed in another case is found.
        hvuitest::TypeInto(sheet, IDC_AUTOLOG_EXPENSE_TYPE, QString());
        hvuitest::TypeInto(sheet, IDC_AUTOLOG_CURRENCY, QStringLiteral("eur"));
        // Moving the focus away makes the currency field look up the typed text, so that "eur" has
        // become the item EUR before OK.
        control(sheet, kAutoLog, IDC_CLEAR_ODOMETER)->setFocus();
        hvuitest::Click(sheet, IDOK);
    });
    EXPECT_EQ(shownType, u"Mileage");
    EXPECT_EQ(shownCurrency, u"$");
    EXPECT_EQ(g_lOdometerExpenseTypeId, m_mileage);
    EXPECT_EQ(g_lOdometerCurrencyId, m_eur);
    // Neither the emptied field nor the different case may raise a question.
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();

    // A vanished item is not taken either.
    m_raw->exec(
        QStringLiteral("DELETE FROM tblExpenseType WHERE ExpenseTypeId = %1").arg(m_lodging));
    g_lOdometerExpenseTypeId = std::int32_t(m_mileage);
    run([&](CPropertySheet *sheet) {
        auto *page = dynamic_cast<CPrefsAutoLogPage *>(sheet->GetPage(kAutoLog));
        sheet->SetActivePage(kAutoLog);
        // Sets text and id directly, without a lookup. The id belongs to the row just deleted, so
        // it is left to OK to notice that the item is gone.
        page->ExpenseTypeEdit()->SetItem(QStringLiteral("Lodging"), std::int32_t(m_lodging));
        hvuitest::Click(sheet, IDOK);
    });
    EXPECT_EQ(g_lOdometerExpenseTypeId, m_mileage);
}

TEST_F(Preferences, EnterTakesWhatWasTypedInTheFocusedField)
{
    // The focus stays in the field that was typed into; OK by Enter must not keep the id the
    // field had before the typing.
    run([&](CPropertySheet *sheet) {
        sheet->SetActivePage(kAutoLog);
        QWidget *field = control(sheet, kAutoLog, IDC_AUTOLOG_EXPENSE_TYPE);
        // "lod" is just the beginning of "Lodging"; the lookup has to complete it and deliver that
        // item's id.
        hvuitest::TypeInto(sheet, IDC_AUTOLOG_EXPENSE_TYPE, QStringLiteral("lod"));
        // If the focus had moved, the lookup would already have happened on leaving the field, and
        // Enter would not be what is tested.
        EXPECT_TRUE(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Return);
        if (sheet->isVisible())
            hvuitest::Click(sheet, IDCANCEL); // Enter did not end the sheet
    });
    EXPECT_EQ(g_lOdometerExpenseTypeId, m_lodging);

    // A symbol that does not exist: "Add new?" Yes adds a currency with the typed symbol.
    m_boxes->Answer(IDYES);
    run([&](CPropertySheet *sheet) {
        sheet->SetActivePage(kAutoLog);
        QWidget *field = control(sheet, kAutoLog, IDC_AUTOLOG_CURRENCY);
        hvuitest::TypeInto(sheet, IDC_AUTOLOG_CURRENCY, QStringLiteral("CHF"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    // The log is not cleared between the two runs, so the single box also shows that "lod" was
    // resolved without a question.
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->lastText(), u"Unfamiliar item. Add new?");
    // The id of the new currency is not known beforehand, so it is read back by its symbol and
    // compared with the one the page took.
    const QVariant chf = m_raw->value(
        QStringLiteral("SELECT CurrencyId FROM tblCurrency WHERE CurrencySymbol = 'CHF'"));
    ASSERT_TRUE(chf.isValid());
    EXPECT_EQ(g_lOdometerCurrencyId, chf.toInt());
}

TEST_F(Preferences, ClearOdometerMemoryHoldsEvenWhenCancelled)
{
    const int result = run([](CPropertySheet *sheet) {
        // The button acts at once and does not wait for OK, so Cancel cannot bring the old reading
        // back.
        QTest::mouseClick(control(sheet, kAutoLog, IDC_CLEAR_ODOMETER), Qt::LeftButton);
        hvuitest::Click(sheet, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(g_fLastOdometer, 0.0f);
}
