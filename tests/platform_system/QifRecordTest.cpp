// The QIF expense record and file rules that the desktop export and the conduit share.

#include "hvsys/QifRecord.h"
#include "hvsys/QifFolder.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace hvsys;

// Characters outside the rule's letters and digits become '_', one for one, and ".QIF" follows. In
// "Œuvre ƒ µ" the code page rule replaces just the two spaces, while the C locale rule also
// replaces Œ, ƒ and µ, which gives "_uvre____". An empty account falls back to "Unknown".
TEST(QifFileName, KeepsLettersAndDigitsOfEachRule)
{
    const struct {
        const char *account;
        const char *desktop; // Cp1252LettersAndDigits
        const char *conduit; // CLocaleLettersAndDigits
    } cases[] = {
        {"Amex Gold", "Amex_Gold.QIF", "Amex_Gold.QIF"},
        {"A.B", "A_B.QIF", "A_B.QIF"},
        {"A-B", "A_B.QIF", "A_B.QIF"},
        {"", "Unknown.QIF", "Unknown.QIF"},
        {"Café", "Café.QIF", "Caf_.QIF"},
        {"Œuvre ƒ µ", "Œuvre_ƒ_µ.QIF", "_uvre____.QIF"},
        {"C/D", "C_D.QIF", "C_D.QIF"}, // no way out of the folder
        {"../x", "___x.QIF", "___x.QIF"},
        {"×÷", "__.QIF", "__.QIF"}, // the code page's two symbols among its letters
        {"Ж😀", "__.QIF", "__.QIF"}, // no byte in the code page: one '_' per character
    };
    // The table holds UTF-8 bytes, so both the account and the expected names are decoded before
    // they are compared.
    for (const auto &c : cases) {
        EXPECT_EQ(qifFileName(QString::fromUtf8(c.account), QifNameRule::Cp1252LettersAndDigits),
                  QString::fromUtf8(c.desktop))
            << c.account;
        EXPECT_EQ(qifFileName(QString::fromUtf8(c.account), QifNameRule::CLocaleLettersAndDigits),
                  QString::fromUtf8(c.conduit))
            << c.account;
    }
}

TEST(QifExpenseRecord, LinesInOrderEachEndedByCrLf)
{
    // The amount is written with its sign turned: 20.0 * 1.5 gives T-30.00, and the -3.0 below
    // gives T3.00. The é becomes the single byte E9. The line break in the memo becomes two
    // spaces, one for each of its characters, because a real one would start a new line of the
    // record.
    QifExpense e{QDate(2009, 7, 4), 20.0 * 1.5, QStringLiteral("Café Rio"), QStringLiteral("Meals"),
                 QStringLiteral("Lunch\r\nwith client")};
    EXPECT_EQ(qifExpenseRecord(e),
              QByteArray("D07/04/09\r\nT-30.00\r\nPCaf\xe9 Rio\r\nLMeals\r\n"
                         "MLunch  with client\r\n^\r\n"));
    // Absent texts give no line; a present empty one gives its code alone.
    QifExpense bare{QDate(1998, 12, 31), -3.0, std::nullopt, QString(), std::nullopt};
    EXPECT_EQ(qifExpenseRecord(bare), QByteArray("D12/31/98\r\nT3.00\r\nL\r\n^\r\n"));
    // An invalid date leaves D alone on its line. The double nearest to 1.005 lies slightly below
    // it, so the second decimal is left out of the comparison.
    QifExpense undated{QDate(), 1.005, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_TRUE(qifExpenseRecord(undated).startsWith("D\r\nT-1.0")); // "%.2f" of the double
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder of its
// own.
class QifFolderTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.file(name); }
    QStringList entries() const
    {
        // Sorted by name, so the result can be compared with a fixed list whatever order the file
        // system returns. Folders are included, since some tests put one where a file might be
        // expected.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    hvtest::TempDir m_dir;
};

TEST_F(QifFolderTest, RemovesOnlyQifFiles)
{
    for (const char *name : {"a.QIF", "b.qif", "c.Qif", "notes.txt", "qif"})
        hvtest::writeFile(path(QString::fromLatin1(name)), "x");
    // A folder with a matching name must stay, and its presence must not turn the result into
    // false. The file named just "qif" stays as well, because it has no extension.
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("folder.QIF"))));
    QifFolder folder(m_dir.path());
    EXPECT_TRUE(folder.removeQifFiles());
    EXPECT_EQ(entries(),
              (QStringList{QStringLiteral("folder.QIF"), QStringLiteral("notes.txt"),
                           QStringLiteral("qif")}));
}

TEST_F(QifFolderTest, AppendsToTheFileOfTheSameNameInAnyLetterCase)
{
    hvtest::writeFile(path(QStringLiteral("AMEX.QIF")), "old\r\n");
    {
        // The appends alternate between two files, and the third names the first file in yet
        // another letter case. Its text must still follow "one" in AMEX.QIF, with no second file
        // appearing.
        QifFolder folder(m_dir.path());
        EXPECT_TRUE(folder.append(QStringLiteral("Amex.QIF"), "one\r\n"));
        EXPECT_TRUE(folder.append(QStringLiteral("Visa.QIF"), "two\r\n"));
        EXPECT_TRUE(folder.append(QStringLiteral("amex.qif"), "three\r\n"));
        EXPECT_TRUE(folder.close());
    }
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("AMEX.QIF"), QStringLiteral("Visa.QIF")}));
    EXPECT_EQ(hvtest::fileBytes(path(QStringLiteral("AMEX.QIF"))),
              QByteArray("old\r\none\r\nthree\r\n"));
    EXPECT_EQ(hvtest::fileBytes(path(QStringLiteral("Visa.QIF"))), QByteArray("two\r\n"));
}

TEST_F(QifFolderTest, AFileThatCannotBeOpenedIsNamedAndTheOthersAreWritten)
{
    // A folder of that name cannot be opened for writing, which makes the append fail.
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("Visa.QIF"))));
    QifFolder folder(m_dir.path());
    EXPECT_TRUE(folder.append(QStringLiteral("Amex.QIF"), "one\r\n"));
    EXPECT_FALSE(folder.append(QStringLiteral("visa.qif"), "two\r\n"));
    // The reported path carries the name found on disk, "Visa.QIF", and not the "visa.qif" that
    // was asked for.
    EXPECT_EQ(folder.failedPath(), path(QStringLiteral("Visa.QIF")));
    // The failed append does not carry over: close() reports on the files that were opened.
    EXPECT_TRUE(folder.close());
    EXPECT_EQ(hvtest::fileBytes(path(QStringLiteral("Amex.QIF"))), QByteArray("one\r\n"));
}

TEST_F(QifFolderTest, ALargeExportIsWrittenCompletely)
{
    QByteArray expected;
    {
        QifFolder folder(m_dir.path());
        // A record has 21 bytes plus the digits of i, which comes to 508,890 bytes in all, far
        // more than one block. The running number makes each record different, so a lost, doubled
        // or swapped block shows in the comparison.
        for (int i = 0; i < 20000; ++i) {
            const QByteArray record = "D01/01/98\r\nT-" + QByteArray::number(i) + ".00\r\n^\r\n";
            expected += record;
            ASSERT_TRUE(folder.append(QStringLiteral("Big.QIF"), record));
        }
    } // the destructor writes out the last block
    EXPECT_EQ(hvtest::fileBytes(path(QStringLiteral("Big.QIF"))), expected);
}
