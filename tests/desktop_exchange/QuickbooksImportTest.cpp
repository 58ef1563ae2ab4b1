// The QuickBooks item-list import: line splitting, what each record kind does to the lists and
// links, the scratch file, and the files it refuses without changing anything.

#include "desktop_exchange/ExchangeFixture.h"

#include "core/QuickbooksImport.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

namespace {

using namespace exchangetest;

// `count` is the expected return value and `fields` the expected leading slots; slots past the end
// of `fields` must be empty.
struct SplitCase {
    const char *line;
    int count;
    std::vector<const char *> fields;
};

TEST(SplitIifLine, SplitsAtTabsIntoAtMostTwentyFields)
{
    QString twentyFive;
    // Joins the numbers 0 to 24 with tabs and puts none at the end, so each field's text is its
    // own index.
    for (int i = 0; i < 25; ++i)
        twentyFive += QString::number(i) + (i < 24 ? QStringLiteral("\t") : QString());
    const SplitCase cases[] = {
        {"", 0, {}},
        {"a", 1, {"a"}},
        {"a\t", 1, {"a"}}, // a tab at the very end adds no field
        {"a\t\tb", 3, {"a", "", "b"}},
        {"\tb", 2, {"", "b"}},
        {"a\tb\n", 2, {"a", "b\n"}}, // the line end, when the caller leaves it, is text
    };
    for (const SplitCase &c : cases) {
        IifFields fields;
        // Callers can reuse one array from line to line, so the split has to clear the slots it
        // does not fill; text left here would look like a field of the current line.
        fields.fill(QStringLiteral("stale"));
        EXPECT_EQ(SplitIifLine(QString::fromUtf8(c.line), fields), c.count) << c.line;
        // Goes through the whole array and not just the returned count: after "a\t\tb" the slots
        // from 3 on must be empty too.
        for (int i = 0; i < kIifFieldCount; ++i)
            EXPECT_EQ(fields[size_t(i)],
                      i < int(c.fields.size()) ? QString::fromUtf8(c.fields[size_t(i)]) : QString())
                << c.line << " field " << i;
    }
    IifFields fields;
    EXPECT_EQ(SplitIifLine(twentyFive, fields), 20);
    EXPECT_EQ(fields[19], QStringLiteral("19")); // the rest of the line is dropped
}

TEST(QuickbooksPrefixPattern, TakesTheNameLiterally)
{
    // The star at the end makes it a prefix match. The characters with a meaning in a Like pattern
    // (#, [, * and ?) are each put in brackets to stand for themselves. A closing bracket needs
    // none, so "[A]" becomes "[[]A]".
    const std::pair<const char *, const char *> cases[] = {
        {"Consulting", "Consulting*"},
        {"Design #2", "Design [#]2*"},
        {"Phase [A] * ?", "Phase [[]A] [*] [?]*"},
    };
    for (const auto &[name, pattern] : cases)
        EXPECT_EQ(QuickbooksPrefixPattern(QString::fromUtf8(name)), QString::fromUtf8(pattern));
    // The name is cut to 64 characters before the star is added. Activity names are stored at that
    // length, so a longer pattern would not find the row an earlier import made for a long name.
    EXPECT_EQ(QuickbooksPrefixPattern(QString(70, QLatin1Char('n'))), QString(64, u'n') + u'*');
}

// Starts with three activities and one client, so the tests can tell a row that was found from one
// that was added, and a refused file from one that changed the lists.
class QuickbooksImport : public ExchangeFixture
{
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        // Activity 1 and client 1 share their id; "Design 12" is what "Design #2" would match if
        // '#' were a wildcard.
        exec("INSERT INTO tblActivity (ActivityId, ActivityName) VALUES (1, 'Consulting "
             "services'), (2, 'Design 12'), (3, 'Design #2')");
        exec("INSERT INTO tblClient (ClientId, ClientName) VALUES (1, 'Acme Ltd')");
    }
    void import(const QString &fixtureName)
    {
        QuickbooksImportItemList(fixture(fixtureName), m_host);
    }
    // One text per link: table, entry, reference number, time stamp and long name. Null columns
    // become '-', because in SQL joining a null makes the whole text null. Sorting by table and
    // entry makes the result independent of the order in which the links were written.
    QStringList links()
    {
        return texts("SELECT TableId || ' ' || EntryId || ' ' || ifnull(Refnum, '-') || ' ' || "
                     "ifnull(Timestamp, '-') || ' ' || LongName FROM tblQuickBooks "
                     "ORDER BY TableId, EntryId");
    }
};

TEST_F(QuickbooksImport, LinksItemsCustomersAndJobsAndKeepsTheTimerLines)
{
    import(QStringLiteral("lists.iif"));

    // 70 characters. The activity list keeps the first 64, while the link keeps the full name.
    const QString long70 =
        QStringLiteral("Implementation of the customer relationship management system, phase I");
    // "Consulting" is found as the beginning of "Consulting services", so activity 1 is linked and
    // keeps its own name. "Design #2" must find row 3 and not row 2. Only 4 and 5 are new.
    EXPECT_EQ(texts("SELECT ActivityId || ' ' || ActivityName FROM tblActivity ORDER BY 1"),
              (QStringList{QStringLiteral("1 Consulting services"), QStringLiteral("2 Design 12"),
                           QStringLiteral("3 Design #2"), QStringLiteral("4 ") + long70.left(64),
                           QStringLiteral("5 Customer care")}));
    EXPECT_EQ(texts("SELECT ClientId || ' ' || ClientName FROM tblClient ORDER BY 1"),
              (QStringList{QStringLiteral("1 Acme Ltd"), QStringLiteral("2 Smith, Jones & Co"),
                           QStringLiteral("3 O\"Neil Partners")}));
    // For a job, the part before the first colon names the client and the rest is the project, so
    // "Acme Ltd:Phase 2:Alpha" becomes "Phase 2:Alpha" under client 1. A job without a colon has
    // no client and shows '-'.
    EXPECT_EQ(texts("SELECT ProjectId || ' ' || ProjectName || ' ' || ifnull(ClientId, '-') FROM "
                    "tblProject ORDER BY 1"),
              (QStringList{QStringLiteral("1 Phase 2:Alpha 1"), QStringLiteral("2 Setup -")}));
    // The first number is the table: 1 for activities, 5 for clients, 20 for projects. Entry 1
    // occurs in all three, so an entry id means nothing without it.
    EXPECT_EQ(links(),
              (QStringList{
                  QStringLiteral("1 1 3 887990020 Consulting"),
                  QStringLiteral("1 3 4 887990021 Design #2"),
                  QStringLiteral("1 4 6 887990023 ") + long70,
                  QStringLiteral("1 5 12 887990024 Customer care"),
                  QStringLiteral("5 1 7 887990030 Acme Ltd"),
                  QStringLiteral("5 2 8 887990031 Smith, Jones & Co"),
                  QStringLiteral("5 3 9 887990032 O\"Neil Partners"),
                  QStringLiteral("20 1 10 887990033 Phase 2:Alpha"),
                  QStringLiteral("20 2 11 887990034 Setup"),
              }));
    EXPECT_EQ(hvtest::fileBytes(scratchPath()), fixtureBytes(QStringLiteral("lists.ifx")));
    // String 186 once for the long item, the count last; the wait dialog came and went.
    EXPECT_EQ(
        boxTexts(),
        (QStringList{LoadString(IDS_QB_ITEM_TOO_LONG), QStringLiteral("Imported 9 records.")}));
    EXPECT_EQ(m_host.waits, QStringList{LoadString(IDS_IMPORTING_QB)});
    EXPECT_EQ(m_host.waitOpen, 0);
}

TEST_F(QuickbooksImport, ImportingTheSameFileAgainLinksTheSameRows)
{
    import(QStringLiteral("lists.iif"));
    const QStringList first = links();
    // Without this the two messages of the first import would be compared as well.
    m_boxes.clear();
    import(QStringLiteral("lists.iif"));

    EXPECT_EQ(links(), first);
    EXPECT_EQ(count("SELECT count(*) FROM tblActivity"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM tblClient"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM tblProject"), 2); // the client-less job is found again
    // The message about the long item does not come again, because the item now finds its row and
    // no name has to be cut.
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Imported 9 records.")});
}

TEST_F(QuickbooksImport, AFileWithoutItemsOrCustomersStillRebuildsLinksAndScratchFile)
{
    // An old link and an old scratch file, so that a rebuild can be told from leaving things
    // alone.
    exec("INSERT INTO tblQuickBooks (TableId, EntryId, LongName) VALUES (1, 1, 'old link')");
    hvtest::writeFile(scratchPath(), "old scratch\r\n");
    const QString path = file(QStringLiteral("timer.iif"));
    hvtest::writeFile(path, "!TIMERHDR\tVER\tREL\r\nTIMERHDR\t5\t0\r\n");

    QuickbooksImportItemList(path, m_host);

    EXPECT_EQ(count("SELECT count(*) FROM tblQuickBooks"), 0);
    // The header's column line is copied as it is, but in the TIMERHDR line the REL value 0 is
    // written as 52.
    EXPECT_EQ(hvtest::fileBytes(scratchPath()),
              QByteArray("!TIMERHDR\tVER\tREL\r\nTIMERHDR\t5\t52\r\n"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Imported 0 records.")});
}

TEST_F(QuickbooksImport, ALineLongerThanTheReadIsReadAsTwo)
{
    import(QStringLiteral("long-line.iif"));
    // "Acme Ltd" comes from SetUp, so the two imported records are the other clients. The rest of
    // the overlong line is taken as a line of its own, adds no record and does not disturb the one
    // after it.
    EXPECT_EQ(texts("SELECT ClientName FROM tblClient ORDER BY ClientId"),
              (QStringList{QStringLiteral("Acme Ltd"), QStringLiteral("Long Address Co"),
                           QStringLiteral("After Co")}));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Imported 2 records.")});
}

TEST_F(QuickbooksImport, ACompleteLastLineWithoutItsLineEndIsImported)
{
    import(QStringLiteral("no-final-line-end.iif"));
    // A missing line end alone is no reason to refuse the file.
    EXPECT_EQ(count("SELECT count(*) FROM tblClient WHERE ClientName = 'Beta Co'"), 1);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Imported 2 records.")});
}

// Refused files: a clear message, and the lists, the links and the scratch file as they were.
TEST_F(QuickbooksImport, RefusesDamagedFilesAndChangesNothing)
{
    // `message` is a QString because it is put together at run time from the fixture's path.
    struct Case {
        const char *fixture;
        QString message;
    };
    // The message names both the file and the line where it breaks off, so each case gives the
    // line it expects.
    const auto cut = [](const char *name, int line) {
        return AfxFormatString2(IDS_IIF_LINE_CUT, fixture(QString::fromLatin1(name)),
                                QString::number(line));
    };
    const Case cases[] = {
        {"cut-line.iif", cut("cut-line.iif", 9)},
        {"truncated.iif", cut("truncated.iif", 9)},
        {"binary.iif", AfxFormatString1(IDS_IIF_NOT_TEXT, fixture(QStringLiteral("binary.iif")))},
    };
    // This link has neither a reference number nor a time stamp, which is why links() shows it as
    // "5 1 - - kept" below.
    exec("INSERT INTO tblQuickBooks (TableId, EntryId, LongName) VALUES (5, 1, 'kept')");
    hvtest::writeFile(scratchPath(), "kept scratch\r\n");
    for (const Case &c : cases) {
        // Only the boxes are reset between the files. The link and the scratch file are shared by
        // the cases, so a change made by one file would also show in the next.
        m_boxes.clear();
        import(QString::fromLatin1(c.fixture));
        EXPECT_EQ(boxTexts(), QStringList{c.message}) << c.fixture;
        // The type combines several flags, so the icon is masked out before it is compared.
        EXPECT_EQ(m_boxes.boxes().at(0).type & MB_ICONSTOP, unsigned(MB_ICONSTOP));
        EXPECT_EQ(links(), QStringList{QStringLiteral("5 1 - - kept")}) << c.fixture;
        EXPECT_EQ(count("SELECT count(*) FROM tblClient"), 1) << c.fixture;
        EXPECT_EQ(hvtest::fileBytes(scratchPath()), QByteArray("kept scratch\r\n")) << c.fixture;
        // The refusal comes before the wait dialog opens.
        EXPECT_TRUE(m_host.waits.isEmpty());
    }
}

TEST_F(QuickbooksImport, AMissingFileIsNamedAndChangesNothing)
{
    exec("INSERT INTO tblQuickBooks (TableId, EntryId, LongName) VALUES (5, 1, 'kept')");
    const QString path = file(QStringLiteral("missing.iif"));
    QuickbooksImportItemList(path, m_host);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Could not open file: ") + path});
    EXPECT_EQ(count("SELECT count(*) FROM tblQuickBooks"), 1);
    // The input is opened before the scratch file is created, so a wrong path leaves nothing
    // behind.
    EXPECT_FALSE(QFile::exists(scratchPath()));
}

TEST_F(QuickbooksImport, AScratchFileThatCannotBeCreatedStopsBeforeTheLinksAreEmptied)
{
    exec("INSERT INTO tblQuickBooks (TableId, EntryId, LongName) VALUES (5, 1, 'kept')");
    // A folder cannot be opened for writing whatever rights the test runs with, which makes this
    // failure dependable.
    ASSERT_TRUE(QDir().mkdir(scratchPath())); // a folder where the file belongs
    import(QStringLiteral("lists.iif"));
    EXPECT_EQ(boxTexts(), QStringList{AfxFormatString1(IDS_CANNOT_OPEN_FILE, scratchPath())});
    // The scratch file has to be opened before the old links are deleted; the other way round,
    // this failure would lose them with nothing to replace them.
    EXPECT_EQ(count("SELECT count(*) FROM tblQuickBooks"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblClient"), 1);
}

TEST_F(QuickbooksImport, ADatabaseErrorStopsTheFileAndKeepsWhatCameBefore)
{
    // Makes the database refuse one particular client, the third in the file, so the error falls
    // in the middle of an import that has already stored records.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON tblClient WHEN NEW.ClientName = 'O\"Neil "
         "Partners' BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    import(QStringLiteral("lists.iif"));

    // The error comes first, then the usual count, which is shown even after a failed import.
    ASSERT_EQ(m_boxes.count(), 2u);
    EXPECT_TRUE(boxTexts().at(0).startsWith(QStringLiteral("QuickbooksImportItemList ")))
        << qPrintable(boxTexts().at(0));
    EXPECT_TRUE(boxTexts().at(0).contains(QStringLiteral("refused by the test")));
    // "Acme Ltd", which was found, and "Smith, Jones & Co", which was added, both count; the
    // refused client does not.
    EXPECT_EQ(boxTexts().at(1), QStringLiteral("Imported 2 records."));
    // Sorted by the link's own id, so this also shows the order in which the records were taken.
    EXPECT_EQ(texts("SELECT LongName FROM tblQuickBooks ORDER BY QuickBooksId"),
              (QStringList{QStringLiteral("Acme Ltd"), QStringLiteral("Smith, Jones & Co")}));
    EXPECT_EQ(count("SELECT count(*) FROM tblActivity"), 3); // no item was reached
    // The timer lines came before the error and are kept.
    EXPECT_EQ(hvtest::fileBytes(scratchPath()), fixtureBytes(QStringLiteral("lists.ifx")));
}

TEST_F(QuickbooksImport, QuotesGoOnlyWhereQuickBooksPutThem)
{
    // A name that holds a comma and a quote, but is not enclosed in quotes, keeps every character.
    const QString path = file(QStringLiteral("quotes.iif"));
    // The three customers separate the conditions. The first has a comma but no enclosing quotes,
    // the second has both and loses its quotes, and the third is enclosed but holds no comma, so
    // its quotes belong to the name.
    hvtest::writeFile(path,
                      "CUST\tO\"Neil, Pat\t1\t2\r\nCUST\t\"Doe, Jane\"\t3\t4\r\n"
                      "CUST\t\"Quoted\"\t5\t6\r\n");
    QuickbooksImportItemList(path, m_host);
    // Leaves out client 1, which SetUp put there.
    EXPECT_EQ(texts("SELECT ClientName FROM tblClient WHERE ClientId > 1 ORDER BY ClientId"),
              (QStringList{QStringLiteral("O\"Neil, Pat"), QStringLiteral("Doe, Jane"),
                           QStringLiteral("\"Quoted\"")}));
}

} // namespace
