// The report date dialog and Print Setup, with their logic tested apart from their windows.
#include "desktop_ui/uitest/MessageBoxCapture.h"

#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/ShortDate.h"
#include "resources/ControlIds.h"
#include "resources/StringTable.h"
#include "support/QtPrinters.h"
#include "ui/controls/DateComboBox.h"
#include "ui/dialogs/PrintSetupDlg.h"
#include "ui/dialogs/PrintSetupState.h"
#include "ui/dialogs/ReportDateDlg.h"
#include "ui/dialogs/ReportDateState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

namespace {

hvdb::OleDate day(int y, int m, int d)
{
    return hvdb::OleDate::fromDate(QDate(y, m, d));
}

// The dates read from what a user types or the field shows, over the whole range of the date
// presets; a text that is no date keeps the date as it was.
TEST(ReportDateState, ReadsTheDateFieldsTexts)
{
    const struct {
        const char *text;
        QDate read; // invalid: refused
    } cases[] = {
        {"02/01/1998", {1998, 2, 1}},
        {"2/1/98", {1998, 2, 1}},
        {" 02/28/1998 ", {1998, 2, 28}},
        {"01/01/0100", {100, 1, 1}},
        {"12/31/9999", {9999, 12, 31}},
        {"1998-03-15", {1998, 3, 15}},
        {"", {}},
        {"13/01/1998", {}},
        {"02/30/1998", {}},
        {"tomorrow", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        CReportDateState state(day(2000, 1, 1), day(2000, 12, 31));
        const bool readFrom = state.SetFromText(QString::fromLatin1(c.text));
        const bool readTo = state.SetToText(QString::fromLatin1(c.text));
        EXPECT_EQ(readFrom, c.read.isValid());
        EXPECT_EQ(readTo, c.read.isValid());
        EXPECT_EQ(state.From().date(), c.read.isValid() ? c.read : QDate(2000, 1, 1));
        EXPECT_EQ(state.To().date(), c.read.isValid() ? c.read : QDate(2000, 12, 31));
        if (c.read.isValid()) {
            // What the field shows reads back as the same day, times of day dropped.
            EXPECT_EQ(state.From().time(), QTime(0, 0));
            CReportDateState again(state.From(), state.To());
            ASSERT_TRUE(again.SetFromText(state.FromText()));
            EXPECT_EQ(again.From(), state.From());
        }
    }
}

class ReportDateDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_doc.m_dtBeginDate =
            hvdb::OleDate::fromDateTime(QDateTime(QDate(1998, 2, 1), QTime(0, 0)));
        m_doc.m_dtEndDate = day(1998, 3, 1);
    }
    QString text(int id) const { return m_dlg.GetDlgItemText(id); }

    CHoravantDoc m_doc;
    CReportDateDlg m_dlg{nullptr, &m_doc};
    CMessageBoxCapture m_boxes;
};

TEST_F(ReportDateDlgTest, ShowsTheDocumentsRangeInTwoDateFields)
{
    m_dlg.EnsureInitialized();
    EXPECT_EQ(m_dlg.windowTitle(), QStringLiteral("Enter Start and End Dates for Report"));
    EXPECT_NE(m_dlg.DlgItem<CDateComboBox>(IDC_REPORT_FROM), nullptr);
    EXPECT_NE(m_dlg.DlgItem<CDateComboBox>(IDC_REPORT_TO), nullptr);
    EXPECT_EQ(text(IDC_REPORT_FROM), FormatShortDate(QDate(1998, 2, 1)));
    EXPECT_EQ(text(IDC_REPORT_TO), FormatShortDate(QDate(1998, 3, 1)));
    EXPECT_EQ(m_dlg.DlgItem<QComboBox>(IDC_REPORT_FROM)->accessibleName(), QStringLiteral("From"));
    EXPECT_EQ(m_dlg.DlgItem<QComboBox>(IDC_REPORT_TO)->accessibleName(), QStringLiteral("To"));
}

// OK with a field that holds no date says so and stays open, with that field focused; once
// corrected, OK closes with both dates. The document's range is never changed.
TEST_F(ReportDateDlgTest, AnUnreadableDateKeepsTheDialogOpen)
{
    m_dlg.show();
    QApplication::setActiveWindow(&m_dlg);
    m_dlg.SetDlgItemText(IDC_REPORT_TO, QStringLiteral("02/31/1998"));
    m_dlg.accept();
    EXPECT_TRUE(m_dlg.isVisible());
    ASSERT_EQ(m_boxes.count(), 1u);
    EXPECT_EQ(m_boxes.lastText(), LoadString(IDS_ENTER_VALID_DATE));
    EXPECT_EQ(m_boxes.boxes().back().type, unsigned(MB_ICONEXCLAMATION));
    EXPECT_TRUE(m_dlg.GetDlgItem(IDC_REPORT_TO)->hasFocus());

    m_dlg.SetDlgItemText(IDC_REPORT_FROM, QStringLiteral("01/15/1998"));
    m_dlg.SetDlgItemText(IDC_REPORT_TO, QStringLiteral("02/20/1998"));
    m_dlg.accept();
    EXPECT_FALSE(m_dlg.isVisible());
    EXPECT_EQ(m_dlg.result(), IDOK);
    EXPECT_EQ(m_dlg.m_dtFrom, day(1998, 1, 15));
    EXPECT_EQ(m_dlg.m_dtTo, day(1998, 2, 20));
    EXPECT_EQ(m_boxes.count(), 1u);
    EXPECT_EQ(m_doc.m_dtBeginDate.date(), QDate(1998, 2, 1));
    EXPECT_EQ(m_doc.m_dtEndDate.date(), QDate(1998, 3, 1));
}

CPrinterInfo printer(const char *name, bool isDefault, CPrinterInfo::State state)
{
    CPrinterInfo p;
    p.name = QString::fromLatin1(name);
    p.isDefault = isDefault;
    p.state = state;
    p.makeAndModel = p.name + QStringLiteral(" Model");
    p.location = p.name + QStringLiteral(" Room");
    p.description = p.name + QStringLiteral(" Comment");
    return p;
}

// The choice starts at the printer chosen before while it is there, else at the default
// printer, else at the first.
TEST(PrintSetupState, StartsAtThePrinterChosenBeforeOrTheDefault)
{
    const std::vector<CPrinterInfo> printers = {printer("a", false, CPrinterInfo::Idle),
                                                printer("b", true, CPrinterInfo::Active),
                                                printer("c", false, CPrinterInfo::Error)};
    const struct {
        std::vector<CPrinterInfo> printers;
        const char *before;
        int current;
    } cases[] = {
        {printers, "c", 2},    {printers, "", 1},
        {printers, "gone", 1}, {{printers[0], printers[2]}, "", 0},
        {{}, "a", -1},
    };
    for (const auto &c : cases) {
        CPrintSetupState state(c.printers, QString::fromLatin1(c.before));
        EXPECT_EQ(state.Current(), c.current) << c.before << " of " << c.printers.size();
        EXPECT_EQ(state.Device(), c.current < 0 ? QString() : c.printers[size_t(c.current)].name);
    }
    CPrintSetupState state(printers, QString());
    state.Choose(7); // out of range: unchanged
    EXPECT_EQ(state.Device(), QStringLiteral("b"));
}

TEST(PrintSetupState, SaysReadyPrintingOrError)
{
    const std::pair<CPrinterInfo::State, const char *> cases[] = {
        {CPrinterInfo::Idle, "Ready"},
        {CPrinterInfo::Active, "Printing"},
        {CPrinterInfo::Aborted, "Error"},
        {CPrinterInfo::Error, "Error"},
    };
    for (const auto &[state, text] : cases)
        EXPECT_EQ(CPrintSetupState::StatusText(state), QString::fromLatin1(text));
}

// The dialog shows the chosen printer's facts and follows the name list; OK gives the queue
// name as the device, no driver or port, and the settings it was given, unchanged.
TEST(PrintSetupDlg, ShowsThePrinterChosenAndReturnsIt)
{
    CPrintSetupDlg dlg({printer("laser", false, CPrinterInfo::Idle),
                        printer("inkjet", true, CPrinterInfo::Active)});
    dlg.m_devMode = hvprint::DevMode{hvprint::DM_ORIENTATION, hvprint::DMORIENT_LANDSCAPE};
    dlg.EnsureInitialized();
    auto *name = dlg.DlgItem<QComboBox>(IDC_PRINTER_NAME);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->count(), 2);
    const auto facts = [&dlg] {
        return QStringList{
            dlg.GetDlgItemText(IDC_PRINTER_NAME), dlg.GetDlgItemText(IDC_PRINTER_STATUS),
            dlg.GetDlgItemText(IDC_PRINTER_TYPE), dlg.GetDlgItemText(IDC_PRINTER_WHERE),
            dlg.GetDlgItemText(IDC_PRINTER_COMMENT)};
    };
    EXPECT_EQ(facts(),
              (QStringList{"inkjet", "Printing", "inkjet Model", "inkjet Room", "inkjet Comment"}));
    name->setCurrentIndex(0);
    emit name->activated(0);
    EXPECT_EQ(facts(),
              (QStringList{"laser", "Ready", "laser Model", "laser Room", "laser Comment"}));
    dlg.accept();
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.m_strDevice, QStringLiteral("laser"));
    EXPECT_TRUE(dlg.m_strDriver.isEmpty());
    EXPECT_TRUE(dlg.m_strPort.isEmpty());
    ASSERT_TRUE(dlg.m_devMode.has_value());
    EXPECT_EQ(dlg.m_devMode->dmOrientation, hvprint::DMORIENT_LANDSCAPE);
}

} // namespace
