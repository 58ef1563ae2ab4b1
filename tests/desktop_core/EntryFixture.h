/*
 * Holds the base fixture and date helpers for tests that drive the entry classes against a real
 * database file. SetUp opens the file through a CHoravantDoc, replaces the message box and the
 * timer alert with handlers that record each call and return a preset answer, and gives the
 * program's globals known values; TearDown undoes this. Tests add rows through the helpers and
 * read them back with new snapshot queries, so they check what was stored rather than what an
 * entry object holds.
 */
#pragma once

// A fresh desktop database with one user, one item of each list the time and expense entries
// name, and helpers to add rows and read them back.

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/TimerAlert.h"
#include "support/ProgramRows.h"
#include "support/TestSupport.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace hvtest {

// Goes through a local-time QDateTime, so it does not suit a clock time that daylight saving
// skips; the test for that case adds a fraction to a plain date.
inline hvdb::OleDate dateTime(int y, int m, int d, int hh, int mm, int ss = 0)
{
    return hvdb::OleDate::fromDateTime(QDateTime(QDate(y, m, d), QTime(hh, mm, ss)));
}

// Dates are day counts, so 45 minutes add 45 / 1440 = 0.03125. Fractions and negative lengths work
// too.
inline hvdb::OleDate plusMinutes(const hvdb::OleDate &d, double minutes)
{
    hvdb::OleDate r;
    r.days = d.days + minutes / 1440.0;
    return r;
}

// Within a few seconds of the current time.
inline bool isNow(const hvdb::Value &v)
{
    // Null is ruled out before toDate is called. The limit is five seconds as a fraction of a day,
    // on either side of now.
    return !v.isNull() && std::fabs(v.toDate().days - hvdb::OleDate::now().days) < 5.0 / 86400.0;
}

inline double minutesBetween(const hvdb::Value &from, const hvdb::Value &to)
{
    return (to.toDate().days - from.toDate().days) * 1440.0;
}

struct Message {
    QString text;
    unsigned type;
};

class EntryDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = makeDatabase(m_dir);
        m_doc = std::make_unique<CHoravantDoc>();
        m_doc->m_db.Open(m_path);
        // The handler captures this, so TearDown has to take it out before the fixture is
        // destroyed.
        m_previousBox = SetMessageBoxHandler([this](const QString &text, unsigned type) {
            m_messages.push_back({text, type});
            return IDOK;
        });
        // m_alertAnswer is read when the alert comes up, so a test can set it at any point before
        // StartTimer.
        m_previousAlert = SetTimerAlertHandler([this] {
            ++m_alerts;
            return m_alertAnswer;
        });
        // Zero switches rounding and the minimum time off; tests that need them set the globals
        // themselves.
        g_nRoundTime = 0;
        g_nMinimumTime = 0;
        m_userId = addRow("tblUser", "UserId", {{"UserName", "tester"}, {"UserCode", "TST"}});
        g_lUserId = m_userId;
        m_clientId =
            addRow("tblClient", "ClientId", {{"ClientName", "Acme Ltd"}, {"ClientCode", "ACME"}});
        m_projectId =
            addRow("tblProject", "ProjectId",
                   {{"ProjectName", "Rollout"}, {"ProjectCode", "RO"}, {"ClientId", m_clientId}});
        m_activityId = addRow("tblActivity", "ActivityId",
                              {{"ActivityName", "Design"}, {"ActivityCode", "DES"}});
        m_categoryId = addRow("tblCategory", "CategoryId",
                              {{"CategoryName", "Meetings"}, {"CategoryCode", "T"}});
    }

    void TearDown() override
    {
        SetMessageBoxHandler(m_previousBox);
        SetTimerAlertHandler(m_previousAlert);
        // A test stopped by an ASSERT in the middle of an edit leaves its transaction open. m_doc
        // is null if SetUp failed early.
        if (m_doc && m_doc->m_db.workspace()->InTransaction())
            m_doc->m_db.workspace()->Rollback();
        m_doc.reset();
        g_lUserId = hvdb::kNoId;
        g_nRoundTime = 0;
        g_nMinimumTime = 0;
    }

    hvdb::CDaoDatabase &db() { return m_doc->m_db; }
    hvdb::CDaoWorkspace &workspace() { return *m_doc->m_db.workspace(); }

    // Adds a row the way the program does (a dynaset on no rows) and returns its new key.
    std::int32_t addRow(const char *table, const char *key, const Fields &fields)
    {
        return addRowAsProgram(db(), table, key, fields);
    }

    // DirtyBits of 0 and a fixed ModTime make a later stamp visible, as 1 and the current time.
    std::int32_t addSyncRow(std::int32_t tableId, bool deleted = false)
    {
        return addRow("tblSync", "SyncId",
                      {{"TableId", tableId},
                       {"DirtyBits", std::int32_t(0)},
                       {"Deleted", deleted},
                       {"ModTime", dateTime(2026, 1, 2, 3, 4, 5)}});
    }

    // A time entry with every item named, on the handheld when syncId is given.
    std::int32_t addTime(const hvdb::OleDate &start, const hvdb::OleDate &end,
                         hvdb::Value syncId = hvdb::Value(), Fields extra = {})
    {
        Fields fields = {{"UserId", m_userId},
                         {"StartTime", start},
                         {"EndTime", end},
                         {"TimerOn", false},
                         {"Reference", "Kick-off"},
                         {"ClientId", m_clientId},
                         {"ProjectId", m_projectId},
                         {"ActivityId", m_activityId},
                         {"CategoryId", m_categoryId},
                         {"Private", true},
                         {"ChargeCode", std::uint8_t(0)}};
        if (!syncId.isNull())
            fields.push_back({"SyncId", syncId});
        // Appended last, so an extra can replace a default: StopTimer's test passes TimerOn as
        // true after the false above and gets a running entry.
        for (auto &f : extra)
            fields.push_back(f);
        return addRow("tblTime", "TimeId", fields);
    }

    // The first row of a query, as a name → value lookup.
    hvdb::Value value(const QString &sql, const char *column)
    {
        hvdb::CDaoRecordset rs(&db());
        rs.Open(hvdb::dbOpenSnapshot, sql);
        // ASSERT macros need a void function, so this records a failure and returns a null value;
        // the test itself runs on.
        if (rs.IsEOF()) {
            ADD_FAILURE() << "no row: " << sql.toStdString();
            return {};
        }
        hvdb::Value v = rs.GetFieldValue(QLatin1String(column));
        rs.Close();
        return v;
    }

    hvdb::Value timeField(std::int32_t timeId, const char *column)
    {
        return value(QString::asprintf("SELECT * FROM tblTime WHERE TimeId=%d;", timeId), column);
    }

    hvdb::Value syncField(std::int32_t syncId, const char *column)
    {
        return value(QString::asprintf("SELECT * FROM tblSync WHERE SyncId=%d;", syncId), column);
    }

    long count(const QString &table)
    {
        return value(QStringLiteral("SELECT COUNT(*) AS N FROM %1;").arg(table), "N").toLong();
    }

    // Declared first and so destroyed last, after the document that uses the database.
    TempDir m_dir;
    QString m_path;
    std::unique_ptr<CHoravantDoc> m_doc;
    std::vector<Message> m_messages;
    int m_alerts = 0;
    // Cancel by default, so an alert that a test did not expect starts no timer.
    int m_alertAnswer = IDCANCEL;
    std::int32_t m_userId = 0, m_clientId = 0, m_projectId = 0, m_activityId = 0, m_categoryId = 0;

private:
    MessageBoxHandler m_previousBox;
    TimerAlertHandler m_previousAlert;
};

} // namespace hvtest
