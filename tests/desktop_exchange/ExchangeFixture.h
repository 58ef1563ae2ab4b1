/*
 * Gives each test a new database file opened through the document, and stands in for the user
 * wherever the exporters ask something. SetUp makes the file, opens the document on it and sets
 * the current user in the globals; the SQL helpers then reach the same file by its path, past the
 * document. Seeding is a separate call, so a test can also start with only the two users added.
 * The seeded rows and the two selections depend on each other: dates and user ids decide which
 * rows an export picks.
 */
#pragma once

// Shared pieces of the exchange-file tests: a fresh database opened by the document, rows put in
// with raw SQL (independent of the engine under test), a scripted host for the dialogs, captured
// message boxes, and the hand-checked fixture files.

#include "desktop_ui/uitest/MessageBoxCapture.h"
#include "support/QtPrinters.h"
#include "support/RawDb.h"
#include "support/TestSupport.h"

#include "core/ExchangeHost.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/SelectionCondition.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>

namespace exchangetest {

// A fixture file's path and bytes.
inline QString fixture(const QString &name)
{
    return QStringLiteral(HV_EXCHANGE_FIXTURES "/") + name;
}
inline QByteArray fixtureBytes(const QString &name)
{
    QFile f(fixture(name));
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. A file that will not
    // open fails the test, which goes on with empty bytes.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(fixture(name));
    return f.readAll();
}

// An OLE date (days since 1899-12-30) as the database stores it, as SQL text.
inline QString ole(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    // Whole days plus the time as a fraction: 1998-02-03 09:00 is 35829 + 32400 / 86400 =
    // 35829.375. The plain sum fits dates from 1899-12-30 on; before that day OLE counts the
    // fraction away from zero.
    const double days =
        double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))) + (hh * 3600 + mm * 60 + ss) / 86400.0;
    // 17 significant digits bring a double back unchanged when the text is read.
    return QString::number(days, 'g', 17);
}

// Answers the exporters' questions from a queue; records what was asked.
class ScriptedHost : public ExchangeHost
{
public:
    std::deque<QString> names; // the name dialogs' answers; a null QString() = Cancel
    QStringList asked;         // "employee", "nickname"
    QStringList errors;        // "problem|solution"
    QStringList waits;         // messages of the wait dialog
    int waitOpen = 0;

    std::optional<QString> AskQuickBooksEmployee() override { return answer("employee"); }
    std::optional<QString> AskTimeslipsNickname() override { return answer("nickname"); }
    void ShowErrorDialog(const QString &problem, const QString &solution) override
    {
        errors << problem + QLatin1Char('|') + solution;
    }
    void BeginWait(const QString &message) override
    {
        waits << message;
        ++waitOpen;
    }
    void EndWait() override { --waitOpen; }

private:
    std::optional<QString> answer(const char *kind)
    {
        // Noted before the queue is looked at, so a question with no answer prepared still shows
        // in the list. An empty queue counts as Cancel, as does a null string, which is used up;
        // an empty but non-null string is passed on as an answer.
        asked << QLatin1String(kind);
        if (names.empty())
            return std::nullopt;
        const QString a = names.front();
        names.pop_front();
        if (a.isNull())
            return std::nullopt;
        return a;
    }
};

class ExchangeFixture : public ::testing::Test
{
public:
    // The overview selections of the seeded entries (February 1998, user 1).
    static SelectionCondition timeSelection();
    static SelectionCondition expenseSelection();

protected:
    void SetUp() override
    {
        m_path = hvtest::makeDatabase(m_dir, QStringLiteral("hours.mdb"),
                                      hvmkdb::SchemaLevel::Current, false);
        m_doc = std::make_unique<CHoravantDoc>();
        m_doc->m_db.Open(m_path);
        m_doc->m_strDBPath = m_path;
        exec("INSERT INTO tblUser (UserId, UserName) VALUES (1, 'mlopez'), (2, 'other')");
        g_lUserId = 1;
        g_strUserName = QStringLiteral("mlopez");
    }
    void TearDown() override
    {
        m_doc.reset();
        g_strUserName.clear();
    }

    void exec(const QString &sql)
    {
        hvtest::RawDb db(m_path);
        db.exec(sql);
    }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    long long count(const char *sql)
    {
        hvtest::RawDb db(m_path);
        return db.count(QString::fromUtf8(sql));
    }
    std::vector<QVariant> column(const char *sql)
    {
        hvtest::RawDb db(m_path);
        return db.column(QString::fromUtf8(sql));
    }
    QStringList texts(const char *sql)
    {
        QStringList out;
        // NULL becomes a marker text, so it can be told from an empty string.
        for (const QVariant &v : column(sql))
            out << (v.isValid() ? v.toString() : QStringLiteral("<null>"));
        return out;
    }
    // The items, links and entries the export fixtures were written for (fixtures/README.md).
    void seedExportData();
    // A scratch file as the list import leaves it.
    void writeScratchFile();

    QString file(const QString &name) const { return m_dir.file(name); }
    // The name QuickbooksScratchPath() gives for this database: hours.mdb turns into hours.ifx.
    QString scratchPath() const { return m_dir.file(QStringLiteral("hours.ifx")); }

    QStringList boxTexts() const
    {
        QStringList out;
        for (const auto &b : m_boxes.boxes())
            out << b.text;
        return out;
    }

    // Declared first and so destroyed last, after the document that has a file open in it.
    hvtest::TempDir m_dir;
    QString m_path;
    std::unique_ptr<CHoravantDoc> m_doc;
    ScriptedHost m_host;
    CMessageBoxCapture m_boxes;
};

inline void ExchangeFixture::seedExportData()
{
    exec("INSERT INTO tblClient (ClientId, ClientName, ClientCode) VALUES (1, 'Acme Ltd', "
         "'ACME'), (2, 'Smith, Jones & Co', 'SJC'), (3, 'Zeta Holdings', 'ZETA')");
    exec("INSERT INTO tblActivity (ActivityId, ActivityName) VALUES (1, 'Consulting services'), "
         "(2, 'Design and prototyping work'), (3, 'Travel' || char(9) || 'time'), (4, 'Support')");
    exec("INSERT INTO tblProject (ProjectId, ProjectName, ClientId) VALUES (1, 'Rollout', 1), "
         "(2, 'Audit, Q1', 2), (3, 'Generic', NULL)");
    exec("INSERT INTO tblCategory (CategoryId, CategoryName, CategoryCode) VALUES "
         "(1, 'Billable', 'T'), (2, 'Berlin trip', 'E')");
    // Client 2 is linked while activity 2 and project 2 are not: links of other lists with the
    // same id must not count as theirs.
    exec("INSERT INTO tblQuickBooks (TableId, EntryId, Refnum, Timestamp, LongName) VALUES "
         "(5, 1, '7', '887990030', 'Acme Ltd'), (5, 2, '8', '887990031', 'Smith, Jones & Co'), "
         "(1, 1, '3', '887990020', 'Consulting'), "
         "(1, 4, NULL, NULL, 'Technical Support:After Hours Callout'), "
         "(20, 1, '10', '887990033', 'Phase 2:Alpha')");
    // Entries 1 to 4 fall inside timeSelection(); 5 belongs to user 2 and 6 lies in March. Entry 2
    // lasts 1:59:45, entry 4 runs past midnight from 20:00 to 00:30, and links, notes and charge
    // codes are NULL in places. The markers are numbered, so one value can serve twice: entry 5
    // takes %3 and %4 from entry 2.
    exec(QStringLiteral(
             "INSERT INTO tblTime (TimeId, UserId, StartTime, EndTime, ClientId, ProjectId, "
             "ActivityId, CategoryId, Reference, Notes, ChargeCode) VALUES "
             "(1, 1, %1, %2, 1, 1, 1, 1, 'Kick-off' || char(13, 10) || 'meeting', "
             "'Line one' || char(10) || 'Line two' || char(10) || 'Line three', 0), "
             "(2, 1, %3, %4, 2, 2, 2, NULL, 'Audit prep', NULL, 1), "
             "(3, 1, %5, %6, 3, NULL, 4, NULL, 'Call' || char(9) || 'with tab', NULL, NULL), "
             "(4, 1, %7, %8, NULL, 3, 3, NULL, NULL, NULL, 2), "
             "(5, 2, %3, %4, 1, NULL, 1, NULL, 'other user', NULL, 0), "
             "(6, 1, %9, %9, 1, NULL, 1, NULL, 'March', NULL, 0)")
             .arg(ole(1998, 2, 3, 9, 0), ole(1998, 2, 3, 17, 30), ole(1998, 2, 4, 10, 0),
                  ole(1998, 2, 4, 11, 59, 45), ole(1998, 2, 5, 13, 0), ole(1998, 2, 5, 13, 25),
                  ole(1998, 2, 5, 20, 0), ole(1998, 2, 6, 0, 30), ole(1998, 3, 10, 9, 0)));
    // 'A.B' and 'A-B' differ in one punctuation mark only, so a clean-up of names that drops or
    // replaces it would make them the same.
    exec("INSERT INTO tblPaidBy (PaidById, PaidByName) VALUES (1, 'Amex Gold'), (2, 'A.B'), "
         "(3, 'A-B'), (4, 'Café Card')");
    exec("INSERT INTO tblVendor (VendorId, VendorName) VALUES (1, 'Chez Café'), (2, 'Hotel Ritz')");
    exec("INSERT INTO tblExpenseType (ExpenseTypeId, ExpenseTypeName) VALUES (1, 'Meals'), "
         "(2, 'Taxi'), (3, 'Hotel'), (4, 'Refund')");
    // Expenses 1 to 6 fall inside expenseSelection(); 7 belongs to user 2 and 8 lies in March. The
    // exchange rates cover a plain 2.0, NULL, a huge negative number, 0 and 1.100000023841858,
    // which is 1.1 held as a 32-bit float; expense 5 has a negative amount.
    exec(QStringLiteral(
             "INSERT INTO tblExpense (ExpenseId, UserId, ExpenseTime, ExpenseAmount, ExchangeRate, "
             "ExpenseTypeId, PaidById, VendorId, ClientId, ProjectId, CategoryId, "
             "BusinessPurpose, Notes) VALUES "
             "(1, 1, %1, 12.5, 2.0, 1, 1, 1, 1, 1, 2, 'Client lunch', "
             "'Receipt' || char(13, 10) || 'attached'), "
             "(2, 1, %2, 7.25, NULL, 2, 1, NULL, NULL, NULL, NULL, NULL, NULL), "
             "(3, 1, %3, 30.0, -9.12299981937836e+19, 3, 2, 2, NULL, NULL, NULL, "
             "'Conference' || char(10) || 'night', NULL), "
             "(4, 1, %4, 10.0, 0.0, NULL, 3, NULL, NULL, NULL, NULL, NULL, NULL), "
             "(5, 1, %5, -3.0, NULL, 4, NULL, NULL, NULL, NULL, NULL, 'Refund', NULL), "
             "(6, 1, %6, 10.0, 1.100000023841858, 1, 4, NULL, NULL, NULL, NULL, NULL, NULL), "
             "(7, 2, %1, 99.0, NULL, 1, 1, NULL, NULL, NULL, NULL, 'other user', NULL), "
             "(8, 1, %7, 99.0, NULL, 1, 1, NULL, NULL, NULL, NULL, 'March', NULL)")
             .arg(ole(1998, 2, 3, 12, 30), ole(1998, 2, 4), ole(1998, 2, 5), ole(1998, 2, 6),
                  ole(1998, 2, 7), ole(1998, 2, 8), ole(1998, 3, 5)));
}

inline SelectionCondition ExchangeFixture::timeSelection()
{
    // Between takes in both ends and a date alone means midnight, so 1 March as the upper end
    // covers all of 28 February.
    return {QStringLiteral("(((tblTime.StartTime) Between #02/01/1998# And #03/01/1998#) "
                           "AND ((tblTime.UserId)=1))"),
            {}};
}

inline SelectionCondition ExchangeFixture::expenseSelection()
{
    // Ends at midnight as 28 February begins; the last seeded expense of February is on the 8th,
    // well inside.
    return {QStringLiteral("(((tblExpense.ExpenseTime) Between #02/01/1998# And #02/28/1998#) "
                           "AND ((tblExpense.UserId)=1))"),
            {}};
}

inline void ExchangeFixture::writeScratchFile()
{
    // A failed ASSERT leaves only this helper, so the caller goes on unless it checks
    // HasFatalFailure().
    ASSERT_TRUE(hvtest::writeFile(scratchPath(), fixtureBytes(QStringLiteral("lists.ifx"))));
}

} // namespace exchangetest
