// The Timeslips export: the time and expense files against their hand-checked fixtures, the
// free-text rules, and the dialog's Cancel, an empty selection and files it cannot write.

#include "desktop_exchange/ExchangeFixture.h"

#include "core/TimeslipsExport.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

using namespace exchangetest;

using Export = void (*)(const QString &, const SelectionCondition &, ExchangeHost &);

// Bundles what differs between the two exports, so the tests below can loop over both with one
// body. The selection is a function pointer, called inside each test, so no condition is built
// during static initialisation.
struct ExportCase {
    const char *name;
    Export run;
    SelectionCondition (*selection)();
    const char *fixture;
    // How the message box begins when the export's query fails; the trailing space is part of the
    // comparison.
    const char *errorLabel;
};

const ExportCase kExports[] = {
    {"time", TimeslipsExportTime, &ExchangeFixture::timeSelection, "timeslips-time.txt",
     "TimeslipsExportTime "},
    {"expense", TimeslipsExportExpense, &ExchangeFixture::expenseSelection, "timeslips-expense.txt",
     "TimeslipsExportExpense "},
};

class TimeslipsExport : public ExchangeFixture
{
protected:
    // Both cases write to this one path, so each run also has to replace what the run before it
    // left there.
    QString exportFile() const { return file(QStringLiteral("ts.txt")); }
};

TEST_F(TimeslipsExport, WritesTheFilesOfTheFixtures)
{
    seedExportData();
    for (const ExportCase &c : kExports) {
        // The host answers the nickname question from this queue, so a name has to be queued
        // before each run.
        m_host.names.push_back(QStringLiteral("mlo"));
        c.run(exportFile(), c.selection(), m_host);
        EXPECT_EQ(hvtest::fileBytes(exportFile()), fixtureBytes(QString::fromLatin1(c.fixture)))
            << c.name;
    }
    EXPECT_EQ(m_host.asked, (QStringList{QStringLiteral("nickname"), QStringLiteral("nickname")}));
    EXPECT_TRUE(boxTexts().isEmpty()) << qPrintable(boxTexts().join(u'|'));
}

TEST_F(TimeslipsExport, CancelTouchesNoFileAndAnEmptySelectionGivesAnEmptyFile)
{
    for (const ExportCase &c : kExports) {
        // Known old content tells a cancelled export from one that emptied the file before asking.
        hvtest::writeFile(exportFile(), "earlier export\r\n");
        m_host.names.push_back(QString()); // Cancel
        c.run(exportFile(), c.selection(), m_host);
        EXPECT_EQ(hvtest::fileBytes(exportFile()), QByteArray("earlier export\r\n")) << c.name;

        m_host.names.push_back(QStringLiteral("mlo"));
        c.run(exportFile(), c.selection(), m_host); // no entries yet
        // The file still held the earlier bytes when this run began, so finding it empty shows
        // that it was truncated even with no rows to write.
        EXPECT_TRUE(QFile::exists(exportFile())) << c.name;
        EXPECT_EQ(hvtest::fileBytes(exportFile()), QByteArray()) << c.name;
    }
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(TimeslipsExport, FileAndDatabaseFailuresAreReported)
{
    for (const ExportCase &c : kExports) {
        m_boxes.clear();
        const QString missing = file(QStringLiteral("no-such-folder/ts.txt"));
        m_host.names.push_back(QStringLiteral("mlo"));
        c.run(missing, c.selection(), m_host);
        EXPECT_EQ(boxTexts(), QStringList{AfxFormatString1(IDS_CANNOT_OPEN_FILE, missing)});

        m_boxes.clear();
        m_host.names.push_back(QStringLiteral("mlo"));
        // A column that does not exist makes the query itself fail, although the path is writable.
        c.run(exportFile(), {QStringLiteral("(NoSuchColumn = 1)"), {}}, m_host);
        // Has to be fatal, because the next check reads the first box.
        ASSERT_EQ(m_boxes.count(), 1u) << c.name;
        EXPECT_TRUE(boxTexts().at(0).startsWith(QLatin1String(c.errorLabel)))
            << qPrintable(boxTexts().at(0));
        // The type also carries the button bits, so only the icon bits are compared.
        EXPECT_EQ(m_boxes.boxes().at(0).type & MB_ICONSTOP, unsigned(MB_ICONSTOP));
    }
}

// A disk that fills up while the file is written: the user is told the file is incomplete.
TEST_F(TimeslipsExport, AFileThatCannotBeWrittenCompletelyIsReported)
{
    // On Linux this device opens normally but refuses every write with "no space left", which
    // separates a failed write from a failed open.
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        GTEST_SKIP() << "no /dev/full";
    // Without entries there would be no bytes to write, and the full device would have nothing to
    // refuse.
    seedExportData();
    for (const ExportCase &c : kExports) {
        m_boxes.clear();
        m_host.names.push_back(QStringLiteral("mlo"));
        c.run(QStringLiteral("/dev/full"), c.selection(), m_host);
        EXPECT_EQ(boxTexts(),
                  QStringList{AfxFormatString1(IDS_EXPORT_INCOMPLETE, QStringLiteral("/dev/full"))})
            << c.name;
    }
}

TEST(TimeslipsFormat, FreeTextsAreCutAndKeptOnOneLine)
{
    TimeslipsTimeRow time;
    time.start.days = ole(1998, 2, 3, 9, 0).toDouble();
    time.end.days = ole(1998, 2, 3, 17, 30).toDouble();
    // The tab is the field separator; left inside the client's name it would split the line into
    // ten fields instead of nine.
    time.client = QStringLiteral("Tab\tCo");
    time.reference = QStringLiteral("one\r\ntwo");
    time.notes = QStringLiteral("n\n") + QString(1500, QLatin1Char('y'));
    const QStringList fields = TimeslipsFormatTime(time, QStringLiteral("nick")).split(u'\t');
    ASSERT_EQ(fields.size(), 9);
    EXPECT_EQ(
        fields.mid(0, 5),
        (QStringList{QStringLiteral("02/03/1998"), QStringLiteral("09:00"), QStringLiteral("17:30"),
                     QStringLiteral("nick"), QStringLiteral("Tab Co")}));
    // Carriage return and line feed each become a space, hence two spaces between the words.
    EXPECT_EQ(fields[7], QStringLiteral("one  two"));
    // The notes are 1502 characters long: two, then 1500 times y. The result keeps 1000: the n,
    // the space that replaced the line feed, and 998 of the y.
    EXPECT_EQ(fields[8], QStringLiteral("n ") + QString(998, QLatin1Char('y')));

    TimeslipsExpenseRow expense;
    expense.expenseTime.days = ole(2001, 12, 31).toDouble();
    expense.amount = hvdb::Currency::fromDouble(-1234.5);
    // Eight fields: absent texts stay as empty fields, so the amount is in sixth place whatever is
    // missing. It has a point, two decimals and no grouping.
    EXPECT_EQ(TimeslipsFormatExpense(expense, QStringLiteral("nick")),
              QStringLiteral("12/31/2001\tnick\t\t\t\t-1234.50\t\t"));
}

} // namespace
