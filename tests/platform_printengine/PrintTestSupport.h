#pragma once

#include "ReportDump.h"
#include "TestSupport.h"

#include "hvprint/PrintEngine.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace printtest {

// A template of our format with one table, the query and further top-level JSON members.
QByteArray listTemplate(const QString &query, const QString &members);

// An engine of its own over a fresh database, with templates written to a private folder.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString writeTemplate(const QByteArray &json, const QString &name = QStringLiteral("t.rpt"));
    // Opens a job for the template and points its tables (and its subreports') at the database.
    hvprint::JobHandle open(const QByteArray &json);
    void relocate(hvprint::JobHandle job, const QString &path);
    void setDay(hvprint::JobHandle job, std::int16_t index, std::int32_t dayNumber);
    // The dump of a job; a failure fails the test.
    std::vector<DumpLine> render(hvprint::JobHandle job);

    hvtest::TempDir m_dir;
    QString m_db;
    hvprint::PrintEngine m_engine;
    QStringList m_messages;
};

} // namespace printtest
