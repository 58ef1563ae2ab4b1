/*
 * Supplies what the report tests share: the two queries, a date helper, the usual terms and a
 * fixture. For each test the fixture registers the report server and makes a database; a test then
 * adds rows with insert() or addItem(), calls run() to drive the report object through its
 * dispatch interface, and hands the output file to read(). The helpers find the database through
 * m_db, which SetUp fills, so a derived SetUp calls this one before it adds rows.
 */
#pragma once

#include "FreshRegistry.h"
#include "RawDb.h"
#include "TestSupport.h"
#include "XlsxContent.h"

#include "hvxlreport/ReportInterface.h"

#include "hvauto/ClassRegistry.h"
#include "hvauto/DispatchDriver.h"
#include "hvauto/DispatchException.h"
#include "hvdb/Value.h"

#include <QDateTime>
#include <QDir>
#include <QMap>

#include <optional>

// The SELECTs of the overviews' Copy to Excel, with a WHERE and an ORDER BY text.
inline QString
timeReportSelect(const QString &where = QStringLiteral("(1=1)"),
                 const QString &orderBy = QStringLiteral("ORDER BY tblTime.StartTime"))
{
    // The LEFT JOINs keep an entry that has no client, project or activity; their columns are then
    // NULL. Both texts go in through a single arg() call, so a "%2" inside the WHERE text is not
    // replaced.
    return QStringLiteral(
               "SELECT tblTime.*, tblClient.ClientName, tblProject.ProjectName, "
               "tblActivity.ActivityName, tblClient.ClientCode, tblProject.ProjectCode, "
               "tblActivity.ActivityCode, tblTimeAux.NoTimeSpan, tblTimeAux.TimerLastStoppedAt "
               "FROM (((tblTime LEFT JOIN tblClient ON tblTime.ClientId = tblClient.ClientId) "
               "LEFT JOIN tblProject ON tblTime.ProjectId = tblProject.ProjectId) LEFT JOIN "
               "tblActivity ON tblTime.ActivityId = tblActivity.ActivityId) LEFT JOIN tblTimeAux "
               "ON tblTime.TimeAuxId = tblTimeAux.TimeAuxId WHERE %1 %2;")
        .arg(where, orderBy);
}

inline QString
expenseReportSelect(const QString &where = QStringLiteral("(1=1)"),
                    const QString &orderBy = QStringLiteral("ORDER BY tblExpense.ExpenseTime"))
{
    // The RIGHT JOIN has the expenses on its right side, so it keeps those without a category just
    // as the LEFT JOINs inside keep those without a vendor or currency. The category name is
    // returned as TripName.
    return QStringLiteral(
               "SELECT tblExpense.*, tblCurrency.CurrencySymbol, tblPaidBy.PaidByName, "
               "tblVendor.VendorName, tblClient.ClientName, tblProject.ProjectName, "
               "tblCategory.CategoryName AS TripName, tblExpenseType.ExpenseTypeName, "
               "tblPaidBy.PaidByCode, tblVendor.VendorCode, tblExpenseType.ExpenseTypeCode, "
               "tblClient.ClientCode, tblProject.ProjectCode FROM tblCategory RIGHT JOIN "
               "((((((tblExpense LEFT JOIN tblExpenseType ON tblExpense.ExpenseTypeId = "
               "tblExpenseType.ExpenseTypeId) LEFT JOIN tblCurrency ON tblExpense.CurrencyId = "
               "tblCurrency.CurrencyId) LEFT JOIN tblPaidBy ON tblExpense.PaidById = "
               "tblPaidBy.PaidById) LEFT JOIN tblVendor ON tblExpense.VendorId = "
               "tblVendor.VendorId) LEFT JOIN tblClient ON tblExpense.ClientId = "
               "tblClient.ClientId) LEFT JOIN tblProject ON tblExpense.ProjectId = "
               "tblProject.ProjectId) ON tblCategory.CategoryId = tblExpense.CategoryId WHERE %1 "
               "%2;")
        .arg(where, orderBy);
}

// A stored date and time (day count), or NULL.
inline QVariant when(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    // The time of day is the fraction of the day: 12:00 adds 0.5 and 9:00 adds 0.375.
    return hvdb::OleDate::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s))).days;
}

// A fresh database made by the shipped database's generator, the report server registered,
// and helpers that add entries and run a report through the automation layer.
class ReportTest : public FreshRegistry
{
protected:
    void SetUp() override
    {
        FreshRegistry::SetUp();
        QString error;
        // A failure here is fatal, so gtest does not go on to the test body without a server.
        ASSERT_TRUE(hvauto::ClassRegistry::registerServer(HV_XLREPORT_SERVER, &error))
            << error.toStdString();
        m_db = hvtest::makeDatabase(m_dir);
        // The reports that are shown are saved in temporary folders: keep them in this test's.
        const QString tmp = m_dir.file(QStringLiteral("tmp"));
        QDir().mkpath(tmp);
        // Set for the whole process and inherited by the programs a test starts.
        qputenv("TMPDIR", tmp.toUtf8());
    }

    QString db() const { return m_db; }
    QString file(const QString &name) const { return m_dir.file(name); }
    QString folder() const { return m_dir.path(); }

    // Inserts a row; its id.
    qint64 insert(const QString &table, const QMap<QString, QVariant> &values)
    {
        // Builds the statement from literals. Table and column names go in unquoted, and values
        // needs at least one entry, since an empty column list is not valid SQL.
        hvtest::RawDb raw(m_db);
        QStringList cols, marks;
        // Each pass adds one name and one literal, which keeps the two lists in step.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            cols << it.key();
            const QVariant &v = it.value();
            if (!v.isValid())
                marks << QStringLiteral("NULL");
            else if (v.typeId() == QMetaType::QString)
                marks << QStringLiteral("'%1'").arg(
                    v.toString().replace(u'\'', QStringLiteral("''")));
            else
                marks << QString::number(v.toDouble(), 'g', 17);
        }
        raw.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, cols.join(u','), marks.join(u',')));
        // SQLite keeps the last row id per connection, so it has to be asked on the one that did
        // the insert.
        return raw.count(QStringLiteral("SELECT last_insert_rowid()"));
    }

    qint64 addItem(const QString &table, const QString &prefix, const QString &name,
                   const QString &code)
    {
        // The prefix gives both column names: "Vendor" fills VendorName and VendorCode.
        return insert(
            table,
            {{prefix + QStringLiteral("Name"), name}, {prefix + QStringLiteral("Code"), code}});
    }

    // Runs a report object made by ProgID: the puts given, OutputFile, Generate. The failure,
    // when there is one.
    std::optional<hvauto::DispatchException> run(const char *progId,
                                                 const QMap<hvxlreport::DispId, QString> &puts,
                                                 const QString &query, const QString &output,
                                                 const QString &dbFile = QString())
    {
        hvauto::DispatchDriver report;
        QString error;
        EXPECT_TRUE(report.CreateDispatch(QString::fromLatin1(progId), &error))
            << error.toStdString();
        // The puts are inside the try block as well, so a property that is refused comes back as
        // the failure just like an error in Generate.
        try {
            // A QMap iterates by key, so the properties are set in the order of their dispatch
            // ids, not in the order a test lists them.
            for (auto it = puts.cbegin(); it != puts.cend(); ++it)
                report.SetProperty(it.key(), it.value());
            // With no output path the property is left unset, and the report is saved in a
            // temporary folder and opened instead.
            if (!output.isEmpty())
                report.SetProperty(hvxlreport::kOutputFile, output);
            // An empty dbFile stands for the fixture's own database.
            report.InvokeHelper(hvxlreport::kGenerate, hvauto::Method,
                                {dbFile.isEmpty() ? m_db : dbFile, query});
        } catch (const hvauto::DispatchException &e) {
            return e;
        }
        return std::nullopt;
    }

    static std::optional<hvtest::XlsxContent> read(const QString &path,
                                                   const QStringList &rows = {})
    {
        QString error;
        auto x = hvtest::XlsxContent::read(path, rows, &error);
        // Records the failure with its reason but still returns the empty result, so the caller
        // has to assert it before use.
        EXPECT_TRUE(x) << error.toStdString();
        return x;
    }

private:
    hvtest::TempDir m_dir;
    // Path of the database; empty until SetUp has made it.
    QString m_db;
};

// The usual terms of a user.
inline const QMap<hvxlreport::DispId, QString> kTimeTerms = {
    {hvxlreport::kUserName, QStringLiteral("Ann")},
    {hvxlreport::kClientAlias, QStringLiteral("Client")},
    {hvxlreport::kProjectAlias, QStringLiteral("Project")},
    {hvxlreport::kActivityAlias, QStringLiteral("Activity")},
};

// "Account" and "Payee" differ from the PaidBy and Vendor of the tables, so a heading that shows
// them must have come from these terms. Tests that need other terms change a copy.
inline const QMap<hvxlreport::DispId, QString> kExpenseTerms = {
    {hvxlreport::kUserName, QStringLiteral("Ann")},
    {hvxlreport::kExpenseTypeAlias, QStringLiteral("Expense Type")},
    {hvxlreport::kPaidByAlias, QStringLiteral("Account")},
    {hvxlreport::kVendorAlias, QStringLiteral("Payee")},
    {hvxlreport::kClientAlias, QStringLiteral("Client")},
    {hvxlreport::kProjectAlias, QStringLiteral("Project")},
};
