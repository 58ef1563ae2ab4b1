// The QIF expense export: the files against their hand-checked fixtures and read back by an
// independent QIF reader, the amount rules, the folder's old files, and the files it cannot
// write.

#include "desktop_exchange/ExchangeFixture.h"
#include "desktop_exchange/QifReader.h"

#include "core/QuickenExport.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <clocale>

namespace {

using namespace exchangetest;

// Gives each test a folder of its own for the QIF files, because the export deletes the QIF files
// it finds in its target folder.
class QuickenExport : public ExchangeFixture
{
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        m_folder = file(QStringLiteral("qif"));
        // When this fails, GoogleTest does not run the test body, so no export starts without its
        // folder.
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }
    QString inFolder(const QString &name) const { return m_folder + QLatin1Char('/') + name; }
    QStringList folderEntries() const
    {
        // Folders are listed as well as files, so a test can see that a folder was left alone.
        // Without NoDotAndDotDot an empty folder would still give two entries.
        return QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    QString m_folder;
};

// The names are UTF-8, so each use goes through QString::fromUtf8; read as Latin-1, the "é" would
// become two characters.
const char *const kFixtureFiles[] = {"Amex_Gold.QIF", "A_B.QIF", "Café_Card.QIF", "Unknown.QIF"};

TEST_F(QuickenExport, WritesOneFilePerAccountAndOnlyTheNewFiles)
{
    seedExportData();
    hvtest::writeFile(inFolder(QStringLiteral("old.QIF")), "D01/01/98\r\nT-1.00\r\n^\r\n");
    // Differs from a new file's name only in the case of its extension. Where file names are
    // case-sensitive, it would stay beside the new file if the clearing looked for ".QIF" alone.
    hvtest::writeFile(inFolder(QStringLiteral("Amex_Gold.qif")), "D01/01/98\r\nT-1.00\r\n^\r\n");
    hvtest::writeFile(inFolder(QStringLiteral("notes.txt")), "kept");
    // A folder with the extension of an export file must survive the clearing.
    ASSERT_TRUE(QDir().mkdir(inFolder(QStringLiteral("folder.QIF"))));

    QuickenExportExpense(m_folder, expenseSelection());

    QStringList expected = {QStringLiteral("folder.QIF"), QStringLiteral("notes.txt")};
    for (const char *name : kFixtureFiles) {
        expected << QString::fromUtf8(name);
        EXPECT_EQ(hvtest::fileBytes(inFolder(QString::fromUtf8(name))),
                  fixtureBytes(QStringLiteral("qif/") + QString::fromUtf8(name)))
            << name;
    }
    // folderEntries() returns its names sorted, so the expected list has to be in the same order.
    expected.sort();
    EXPECT_EQ(folderEntries(), expected);
    ASSERT_EQ(m_boxes.count(), 1u);
    // Counts the records, not the four files they went into.
    EXPECT_EQ(boxTexts().at(0), QStringLiteral("Exported 6 records to QIF files."));
    // MB_OK is zero, so comparing the whole type also rules out an icon.
    EXPECT_EQ(m_boxes.boxes().at(0).type, unsigned(MB_OK));
}

TEST_F(QuickenExport, AnIndependentReaderReadsTheRecords)
{
    seedExportData();
    QuickenExportExpense(m_folder, expenseSelection());

    struct Expected {
        const char *file;
        QDate date;
        // Whole hundredths, so the amounts compare exactly. An expense is negative, a refund
        // positive.
        qint64 cents;
        const char *payee; // nullptr: no P line
        const char *category;
        const char *memo;
    };
    const Expected records[] = {
        {"Amex_Gold.QIF", {1998, 2, 3}, -2500, "Chez Café", "Meals", "Client lunch"},
        {"Amex_Gold.QIF", {1998, 2, 4}, -725, nullptr, "Taxi", nullptr},
        {"A_B.QIF", {1998, 2, 5}, -3000, "Hotel Ritz", "Hotel", "Conference night"},
        {"A_B.QIF", {1998, 2, 6}, -1000, nullptr, nullptr, nullptr},
        {"Unknown.QIF", {1998, 2, 7}, 300, nullptr, "Refund", "Refund"},
        {"Café_Card.QIF", {1998, 2, 8}, -1100, nullptr, "Meals", nullptr},
    };
    QMap<QString, qiftest::QifFile> files;
    for (const char *name : kFixtureFiles)
        files.insert(QString::fromUtf8(name),
                     qiftest::readQif(hvtest::fileBytes(inFolder(QString::fromUtf8(name)))));
    // The next record to compare in each file. Records of one file must therefore stand in the
    // table in file order: the two for "Amex_Gold.QIF" are checked against its transactions 0 and
    // 1.
    QMap<QString, int> next;
    for (const Expected &e : records) {
        const QString name = QString::fromUtf8(e.file);
        const qiftest::QifFile &f = files[name];
        EXPECT_TRUE(f.problems.isEmpty()) << e.file << ": " << qPrintable(f.problems.join(u';'));
        const int i = next[name]++;
        // Fatal, because the transaction is indexed on the next line.
        ASSERT_LT(i, f.transactions.size()) << e.file;
        const qiftest::QifTransaction &t = f.transactions[i];
        EXPECT_TRUE(t.problems.isEmpty()) << qPrintable(t.problems.join(u';'));
        EXPECT_EQ(t.date, e.date) << e.file << " #" << i;
        EXPECT_EQ(t.cents, e.cents) << e.file << " #" << i;
        const auto text = [](const char *s) { return s ? QString::fromUtf8(s) : QString(); };
        EXPECT_EQ(t.fields.value(u'P', QString()), text(e.payee)) << e.file << " #" << i;
        // A missing field and an empty one compare equal as QString, so the comparison above
        // cannot show that the P line was really left out.
        EXPECT_EQ(t.fields.contains(u'P'), e.payee != nullptr);
        EXPECT_EQ(t.fields.value(u'L', QString()), text(e.category)) << e.file << " #" << i;
        EXPECT_EQ(t.fields.value(u'M', QString()), text(e.memo)) << e.file << " #" << i;
    }
    // `next` now holds the number of expected records per file; this catches extra records, which
    // the loop above never looks at.
    for (const char *name : kFixtureFiles)
        EXPECT_EQ(files[QString::fromUtf8(name)].transactions.size(), next[QString::fromUtf8(name)])
            << name;
}

TEST(QuickenFormatExpense, AppliesARateOnlyWhenItIsAboveZero)
{
    // A null rate, kNoSingle and 0.0 each leave the amount as it is, while 12.5 at a rate of 2.0
    // gives 25.00. The sign is turned round, so -3.0 is written as "T3.00". The float 1.1f is
    // slightly more than 1.1, but 10.0 times it still rounds to 11.00.
    const struct {
        double amount;
        hvdb::Value rate;
        const char *tLine;
    } cases[] = {
        {12.5, hvdb::Value(2.0), "T-25.00"},
        {7.25, hvdb::Value(), "T-7.25"},
        {30.0, hvdb::Value(double(hvdb::kNoSingle)), "T-30.00"},
        {10.0, hvdb::Value(0.0), "T-10.00"}, // a currency whose rate was left empty
        {-3.0, hvdb::Value(), "T3.00"},
        {10.0, hvdb::Value(double(1.1f)), "T-11.00"},
    };
    for (const auto &c : cases) {
        QuickenExpenseRow row{hvdb::OleDate::fromDate(QDate(2021, 12, 31)),
                              hvdb::Currency::fromDouble(c.amount),
                              c.rate,
                              {},
                              {},
                              {}};
        // The three empty values of the row produce no lines, so only the date, the amount and the
        // end mark remain.
        EXPECT_EQ(QuickenFormatExpense(row),
                  QByteArray("D12/31/21\r\n") + c.tLine + QByteArray("\r\n^\r\n"))
            << c.amount;
    }
}

// The amount follows the C run time's locale, as the program's other amounts do. The test makes
// a German locale of its own (LOCPATH), since the machine may have none installed.
TEST(QuickenFormatExpense, WritesTheDecimalSeparatorOfTheLocale)
{
    hvtest::TempDir dir;
    // The result is also non-zero when the program cannot be started, so a machine without
    // localedef skips the test.
    const int rc =
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                           QStringLiteral("UTF-8"), dir.file(QStringLiteral("de_DE.UTF-8"))});
    if (rc != 0)
        GTEST_SKIP() << "localedef cannot make de_DE.UTF-8 here";
    // Has to be set before setlocale, which looks there for the locale's files.
    qputenv("LOCPATH", dir.path().toLocal8Bit());
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    QuickenExpenseRow row{hvdb::OleDate::fromDate(QDate(1998, 2, 3)),
                          hvdb::Currency::fromDouble(1234.5),
                          hvdb::Value(2.0),
                          {},
                          {},
                          {}};
    const QByteArray record = QuickenFormatExpense(row);
    // Locale and environment belong to the whole process, so both are put back before the first
    // check; a fatal failure before this point would leave the comma to later tests.
    std::setlocale(LC_NUMERIC, "C.UTF-8");
    qunsetenv("LOCPATH");
    ASSERT_TRUE(german);
    // 1234.5 at a rate of 2.0 is 2469. Only the decimal separator follows the locale; no point is
    // put in to group the thousands.
    EXPECT_EQ(record, QByteArray("D02/03/98\r\nT-2469,00\r\n^\r\n"));
    // value(0) gives an empty transaction if none was read, so that case fails the comparison and
    // does not index past the end.
    EXPECT_EQ(qiftest::readQif(record).transactions.value(0).cents, -246900);
}

TEST_F(QuickenExport, AnEmptySelectionStillClearsTheFolder)
{
    // No data is seeded here, so the old file can only have been removed by the clearing, not by a
    // new file taking its name.
    hvtest::writeFile(inFolder(QStringLiteral("old.QIF")), "^\r\n");
    QuickenExportExpense(m_folder, expenseSelection());
    EXPECT_TRUE(folderEntries().isEmpty());
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Exported 0 records to QIF files.")});
}

TEST_F(QuickenExport, AFileThatCannotBeOpenedEndsTheExportWithItsName)
{
    seedExportData();
    // A folder of that name is no QIF file: it stays, and it cannot be written to.
    ASSERT_TRUE(QDir().mkdir(inFolder(QStringLiteral("A_B.QIF"))));
    QuickenExportExpense(m_folder, expenseSelection());

    // The only box is the error: the closing count is not shown when the export ends early.
    EXPECT_EQ(
        boxTexts(),
        QStringList{AfxFormatString1(IDS_CANNOT_OPEN_FILE, inFolder(QStringLiteral("A_B.QIF")))});
    // The records before it are written; those after it are not.
    EXPECT_EQ(hvtest::fileBytes(inFolder(QStringLiteral("Amex_Gold.QIF"))),
              fixtureBytes(QStringLiteral("qif/Amex_Gold.QIF")));
    // The sample's first two expenses, of 3 and 4 February, go to "Amex_Gold.QIF". The third fails
    // on "A_B.QIF", so the one of 7 February for this file is never reached.
    EXPECT_FALSE(QFile::exists(inFolder(QStringLiteral("Unknown.QIF"))));
}

TEST_F(QuickenExport, ADatabaseErrorLeavesTheCallAfterTheOldFilesWent)
{
    hvtest::writeFile(inFolder(QStringLiteral("old.QIF")), "^\r\n");
    const SelectionCondition broken{QStringLiteral("(tblExpense.NoSuchColumn = 1)"), {}};
    // The exception passes through to the caller, which has to handle it; QuickbooksExportTime
    // shows a box of its own instead.
    EXPECT_THROW(QuickenExportExpense(m_folder, broken), hvdb::CDaoException);
    // The clearing comes before the query, so the old files are gone even though nothing replaces
    // them.
    EXPECT_TRUE(folderEntries().isEmpty());
    EXPECT_TRUE(boxTexts().isEmpty());
}

} // namespace
