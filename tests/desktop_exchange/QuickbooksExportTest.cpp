// The QuickBooks time export: the whole file against its hand-checked fixture, the rules of its
// fields, and what happens when the dialog is cancelled or a file is missing.

#include "desktop_exchange/ExchangeFixture.h"

#include "core/QuickbooksExport.h"
#include "core/QuickbooksImport.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

namespace {

using namespace exchangetest;

// The limit counts for each part on its own and leaves the colons out: with 13,
// "Abcdefghijklmnop:Qrstuvwxyzabcdef" keeps 13 + 1 + 13 = 27 characters. An empty part, as in
// "a::b", keeps its place, so the depth of the name does not change.
TEST(CutNameSegments, CutsEveryPartBetweenColons)
{
    const struct {
        const char *name;
        int n;
        const char *cut;
    } cases[] = {
        {"Abcdefghijklmnop", 13, "Abcdefghijklm"},
        {"Abcdefghijklmnop:Qrstuvwxyzabcdef", 13, "Abcdefghijklm:Qrstuvwxyzabc"},
        {"a::b", 1, "a::b"},
        {"ab:cd", 1, "a:c"},
        {"", 13, ""},
        {"short", 41, "short"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CutNameSegments(QString::fromUtf8(c.name), c.n), QString::fromUtf8(c.cut))
            << c.name;
}

TEST(QuickbooksDuration, RoundsMinutesAndCarriesSixtyIntoTheHour)
{
    // 7185 seconds are 119.75 minutes, which round to 120 and give "02:00"; rounding the minutes
    // after splitting off the hour would give "01:60". A whole day stays "24:00" and does not wrap
    // to zero. 29 and 31 seconds stand on either side of the half minute.
    const struct {
        int seconds;
        const char *text;
    } cases[] = {
        {5985, "01:40"}, {7185, "02:00"},  {1500, "00:25"}, {0, "00:00"},
        {3600, "01:00"}, {86400, "24:00"}, {29, "00:00"},   {31, "00:01"},
    };
    for (const auto &c : cases) {
        // Impossible values, so that an output the function leaves unset shows up in the text.
        int h = -1, m = -1;
        // The span as the database gives it: the difference of two stored day numbers.
        const double start = ole(1998, 2, 3, 9, 0).toDouble();
        // Day numbers of this period are near 35829, so their difference carries a small
        // floating-point error, which the rounding to minutes has to absorb.
        const double end = start + c.seconds / 86400.0;
        QuickbooksDuration(end - start, h, m);
        EXPECT_EQ(QString::asprintf("%.2d:%.2d", h, m), QString::fromLatin1(c.text)) << c.seconds;
    }
}

TEST(QuickbooksFormatTimeAct, BillingStatusNoteAndJobField)
{
    QuickbooksTimeAct row;
    row.start.days = ole(1998, 2, 3, 9, 0).toDouble();
    row.end.days = ole(1998, 2, 3, 9, 30).toDouble();
    row.client = QStringLiteral("Acme, Ltd");
    row.activity = QStringLiteral("Consulting");
    // Only charge code 1 gives billing status "0"; the codes 0 and 2 and a null value give "1".
    const struct {
        hvdb::Value chargeCode;
        const char *status;
    } charges[] = {{hvdb::Value(std::uint8_t(0)), "1"},
                   {hvdb::Value(std::uint8_t(1)), "0"},
                   {hvdb::Value(std::uint8_t(2)), "1"},
                   {hvdb::Value(), "1"}};
    for (const auto &c : charges) {
        row.chargeCode = c.chargeCode;
        // The status is the last column, with the fixed "N" before it; endsWith also shows that
        // nothing follows it.
        EXPECT_TRUE(QuickbooksFormatTimeAct(row, QStringLiteral("E"))
                        .endsWith(QStringLiteral("\tN\t") + QLatin1String(c.status)));
    }
    // A long note is cut to 1000 characters before its line breaks become spaces; a name with a
    // comma is not quoted in the job field; a tab in the employee name cannot shift a column.
    row.reference = QStringLiteral("a\nb") + QString(1500, QLatin1Char('x'));
    // Splitting at tabs gives the columns as an importing program would see them, so a tab left in
    // a value would show as an extra field.
    const QStringList fields =
        QuickbooksFormatTimeAct(row, QStringLiteral("Maria\tLopez")).split(QLatin1Char('\t'));
    // The TIMEACT keyword and ten columns. The tab in "Maria\tLopez" would make it twelve and move
    // each field after the name. Fatal, because the fields are indexed below.
    ASSERT_EQ(fields.size(), 11);
    EXPECT_EQ(fields[2], QStringLiteral("Acme, Ltd"));
    EXPECT_EQ(fields[3], QStringLiteral("Maria Lopez"));
    // "a\nb" uses 3 of the 1000 characters, which leaves room for 997 of the 1500 x's.
    EXPECT_EQ(fields[8], QStringLiteral("a b") + QString(997, QLatin1Char('x')));
}

// Gives the tests one name for the target, so that a file planted beforehand is the one the export
// then meets.
class QuickbooksExport : public ExchangeFixture
{
protected:
    QString exportFile() const { return file(QStringLiteral("timer.iif")); }
};

TEST_F(QuickbooksExport, WritesTheFileOfTheFixture)
{
    seedExportData();
    writeScratchFile();
    // The host answers the employee question from this list, so each export needs a name queued
    // before it starts.
    m_host.names.push_back(QStringLiteral("Maria López"));

    QuickbooksExportTime(exportFile(), timeSelection(), m_host);

    EXPECT_EQ(m_host.asked, QStringList{QStringLiteral("employee")});
    // Compares bytes, not text, so the encoding, the line ends and the order of the sections are
    // held to the fixture as well.
    EXPECT_EQ(hvtest::fileBytes(exportFile()), fixtureBytes(QStringLiteral("time-export.iif")));
    EXPECT_TRUE(boxTexts().isEmpty()) << qPrintable(boxTexts().join(u'|'));
}

// The list import's scratch file and links, then the export: the names the file brought in go
// back out, under the same reference numbers.
TEST_F(QuickbooksExport, ExportsUnderTheNamesTheImportLinked)
{
    QuickbooksImportItemList(fixture(QStringLiteral("lists.iif")), m_host);
    // Client, project and activity 1 are rows the import has just made, so the import has to run
    // first. 08:00 to 09:15 must come out as 01:15.
    exec(QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, ClientId, ProjectId, "
                        "ActivityId) VALUES (1, %1, %2, 1, 1, 1)")
             .arg(ole(1998, 2, 10, 8, 0), ole(1998, 2, 10, 9, 15)));
    m_host.names.push_back(QStringLiteral("Maria López"));

    QuickbooksExportTime(exportFile(), timeSelection(), m_host);

    const QByteArray bytes = hvtest::fileBytes(exportFile());
    // The scratch file opens the export unchanged; the list records follow it and the time entries
    // come last.
    EXPECT_TRUE(bytes.startsWith(fixtureBytes(QStringLiteral("lists.ifx"))));
    EXPECT_TRUE(bytes.contains("\r\nINVITEM\tConsulting\t3\t887990020\tSERV\r\n"));
    // The linked name is 70 characters long; the item line carries its first 13, "Implementatio".
    EXPECT_TRUE(bytes.contains("\r\nINVITEM\tImplementatio\t6\t887990023\tSERV\r\n"));
    // In the list lines a name with a comma is enclosed in quotes, unlike in the job field of a
    // TIMEACT line.
    EXPECT_TRUE(bytes.contains("\r\nCUST\t\"Smith, Jones & Co\"\t8\t887990031\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nCUST\tAcme Ltd:Phase 2:Alpha\t10\t887990033\r\n"));
    // The job is the client and project joined by a colon, and \xf3 is the single Windows-1252
    // byte for "ó".
    EXPECT_TRUE(bytes.endsWith("\r\nTIMEACT\t02/10/98\tAcme Ltd:Phase 2:Alpha\tMaria L\xf3pez\t"
                               "Consulting\t\t01:15\t\t\tN\t1\r\n"));
}

TEST_F(QuickbooksExport, TheConditionsParametersSelectTheEntries)
{
    seedExportData();
    writeScratchFile();
    m_host.names.push_back(QStringLiteral("E"));
    // A typed text travels as a parameter value: its quotes are no SQL.
    SelectionCondition condition = timeSelection();
    // The name in brackets must match the key in params, which is written without them.
    condition.where += QStringLiteral(" AND (tblClient.ClientName Like [pClientName])");
    // The star is the Like wildcard, so this selects "Smith, Jones & Co".
    condition.params[QStringLiteral("pClientName")] = hvdb::Value("Smith*");

    QuickbooksExportTime(exportFile(), condition, m_host);
    QList<QByteArray> lines = hvtest::fileBytes(exportFile()).split('\n');
    const auto timeLines = std::count_if(
        lines.begin(), lines.end(), [](const QByteArray &l) { return l.startsWith("TIMEACT\t"); });
    EXPECT_EQ(timeLines, 1);
    EXPECT_TRUE(hvtest::fileBytes(exportFile()).contains("TIMEACT\t02/04/98\tSmith, Jones & Co"));

    // Pasted into the SQL between double quotes, this text would read "x" OR ""="" and hold for
    // each row. As a parameter value it is one pattern that no client name fits, so no entry is
    // selected.
    condition.params[QStringLiteral("pClientName")] = hvdb::Value("x\" OR \"\"=\"");
    m_host.names.push_back(QStringLiteral("E"));
    QuickbooksExportTime(exportFile(), condition, m_host);
    // The column header is written even without entries, but it begins with "!TIMEACT"; a line
    // feed directly before the keyword is found only at an entry.
    EXPECT_FALSE(hvtest::fileBytes(exportFile()).contains("\nTIMEACT\t"));
    EXPECT_TRUE(boxTexts().isEmpty()) << qPrintable(boxTexts().join(u'|'));
}

TEST_F(QuickbooksExport, CancelTouchesNoFile)
{
    writeScratchFile();
    // Known contents show that the name is asked for before the target is opened, since opening it
    // for writing would empty it.
    hvtest::writeFile(exportFile(), "earlier export\r\n");
    m_host.names.push_back(QString()); // Cancel
    QuickbooksExportTime(exportFile(), timeSelection(), m_host);
    EXPECT_EQ(hvtest::fileBytes(exportFile()), QByteArray("earlier export\r\n"));
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(QuickbooksExport, WithoutAScratchFileTheErrorDialogExplainsAndTheFileIsEmpty)
{
    // No scratch file is written in this test. The target is opened first and loses its earlier
    // contents, so it is left behind with no bytes when the scratch file turns out to be missing.
    hvtest::writeFile(exportFile(), "earlier export\r\n");
    m_host.names.push_back(QStringLiteral("E"));
    QuickbooksExportTime(exportFile(), timeSelection(), m_host);
    // The explanation goes through the host, which records its two texts joined by '|', and not
    // through a message box.
    EXPECT_EQ(m_host.errors,
              QStringList{AfxFormatString1(IDS_NO_QB_SCRATCH_FILE, scratchPath()) + QLatin1Char('|')
                          + LoadString(IDS_QB_IMPORT_LIST_FIRST)});
    EXPECT_TRUE(QFile::exists(exportFile()));
    EXPECT_EQ(hvtest::fileBytes(exportFile()), QByteArray());
}

TEST_F(QuickbooksExport, AFileThatCannotBeCreatedIsNamed)
{
    // Present so that the target path is the only thing that can fail.
    writeScratchFile();
    const QString path = file(QStringLiteral("no-such-folder/timer.iif"));
    m_host.names.push_back(QStringLiteral("E"));
    QuickbooksExportTime(path, timeSelection(), m_host);
    EXPECT_EQ(boxTexts(), QStringList{AfxFormatString1(IDS_CANNOT_OPEN_FILE, path)});
    EXPECT_TRUE(m_host.errors.isEmpty()); // the scratch file was not reached
}

TEST_F(QuickbooksExport, ADatabaseErrorIsReportedAndTheLinesBeforeItStay)
{
    seedExportData();
    writeScratchFile();
    m_host.names.push_back(QStringLiteral("E"));
    // The unknown column fails only when the time entries are queried, after the lists have been
    // written.
    SelectionCondition broken{QStringLiteral("(tblTime.NoSuchColumn = 1)"), {}};
    QuickbooksExportTime(exportFile(), broken, m_host);
    ASSERT_EQ(m_boxes.count(), 1u);
    EXPECT_TRUE(boxTexts().at(0).startsWith(QStringLiteral("QuickbooksExportTime ")));
    const QByteArray bytes = hvtest::fileBytes(exportFile());
    EXPECT_TRUE(bytes.contains("\r\nCUST\tAcme Ltd:Phase 2:Alpha\t10\t887990033\r\n"));
    // The column header goes out before the query, so it is the last line of the file when the
    // query fails.
    EXPECT_TRUE(bytes.endsWith("!TIMEACT\tDATE\tJOB\tEMP\tITEM\tPITEM\tDURATION\tPROJ\tNOTE\t"
                               "XFERTOPAYROLL\tBILLINGSTATUS\r\n"));
}

} // namespace
