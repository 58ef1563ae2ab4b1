#pragma once

#include "platform_printengine/ReportDump.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>

class CReportJob;

// The shipped templates over a database made by the shipped database's generator and filled
// with tests/fixtures/reports/fixture-data.sql, driven through the report engine wrapper the way
// the report commands drive it.
class ReportFixture : public ::testing::Test
{
public:
    static QString templatePath(const QString &file);
    // Points every table of the job and of its first-level subreports at `dbPath`; paths of 256
    // bytes or more go in the long record, so none is cut.
    static void setTableLocations(CReportJob *job, const QString &dbPath);
    // The From and To parameter fields, as day numbers in the first four bytes.
    static void setDateRange(CReportJob *job, const QDate &from, const QDate &to);

protected:
    void SetUp() override;

    // Runs a template (dated ones over [from, to]) into the text dump; `overflows` gets the
    // items whose text would be cut. A failure fails the test.
    std::vector<printtest::DumpLine> render(const QString &file, const QDate &from = QDate(),
                                            const QDate &to = QDate(),
                                            QStringList *overflows = nullptr,
                                            const QString &dbPath = QString());

    hvtest::TempDir m_dir;
    QString m_db;
};
