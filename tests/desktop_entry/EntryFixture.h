#pragma once

// Shared pieces of the entry dialog tests: a fresh database made by the shipped database's
// generator and opened by the document, a logged-on user with terms, one item of each list a
// time entry names, captured message boxes, the timer alert answered from a variable, and
// helpers to add rows and read them back.

#include "desktop_ui/uitest/MessageBoxCapture.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "support/ProgramRows.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/TestSeam.h"
#include "core/TimerAlert.h"

#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"
#include "hvreg/Profile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace hvdb {
// Dates in failure messages as they read.
inline void PrintTo(const OleDate &d, std::ostream *os)
{
    *os << (d.isNull() ? std::string("NULL") : d.toDateTime().toString(Qt::ISODate).toStdString());
}
} // namespace hvdb

namespace entrytest {

using Fields = hvtest::Fields;

inline hvdb::OleDate dateTime(int y, int m, int d, int hh, int mm, int ss = 0)
{
    return hvdb::OleDate::fromDateTime(QDateTime(QDate(y, m, d), QTime(hh, mm, ss)));
}

inline double minutesBetween(const hvdb::OleDate &from, const hvdb::OleDate &to)
{
    return (to.days - from.days) * 1440.0;
}

// Within a few seconds of the system's current time.
inline bool isNow(const hvdb::Value &v)
{
    return !v.isNull() && std::fabs(v.toDate().days - hvdb::OleDate::now().days) < 5.0 / 86400.0;
}

// Shows a window and waits until it is active, so that focus changes arrive.
inline void showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

class EntryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = hvtest::makeDatabase(m_dir);
        m_doc = std::make_unique<CHoravantDoc>();
        m_doc->m_db.Open(m_path);
        m_previousAlert = SetTimerAlertHandler([this] {
            ++m_alerts;
            return m_alertAnswer;
        });
        g_nRoundTime = 0;
        g_nMinimumTime = 0;
        g_bTimeAsDecimal = false;
        // What an earlier test of this process stored does not count.
        hvreg::Profile::WriteProfileString(QStringLiteral("Settings"), QStringLiteral("BigDetails"),
                                           QString());
        g_strAliasClient = QStringLiteral("Customer");
        g_strAliasProject = QStringLiteral("Job");
        g_strAliasActivity = QStringLiteral("Task");
        m_userId = addRow("tblUser", "UserId", {{"UserName", "tester"}, {"UserCode", "TST"}});
        g_lUserId = m_userId;
        m_clientId =
            addRow("tblClient", "ClientId", {{"ClientName", "Acme Ltd"}, {"ClientCode", "ACME"}});
        m_otherClientId =
            addRow("tblClient", "ClientId", {{"ClientName", "Beta Labs"}, {"ClientCode", "BETA"}});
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
        QApplication::closeAllWindows();
        QApplication::processEvents();
        TestSeam::SetClock({});
        SetTimerAlertHandler(m_previousAlert);
        if (m_doc && m_doc->m_db.workspace()->InTransaction())
            m_doc->m_db.workspace()->Rollback();
        m_doc.reset();
        g_lUserId = hvdb::kNoId;
    }

    hvdb::CDaoDatabase &db() { return m_doc->m_db; }
    void exec(const QString &sql) { db().Execute(sql, hvdb::dbFailOnError); }

    // Adds a row the way the program does (a dynaset on no rows) and returns its new key.
    std::int32_t addRow(const char *table, const char *key, const Fields &fields)
    {
        return hvtest::addRowAsProgram(db(), table, key, fields);
    }

    std::int32_t addSyncRow(std::int32_t tableId)
    {
        return addRow("tblSync", "SyncId",
                      {{"TableId", tableId},
                       {"DirtyBits", std::int32_t(0)},
                       {"Deleted", false},
                       {"ModTime", dateTime(2026, 1, 2, 3, 4, 5)}});
    }

    // A time entry of the user with every item named; more columns in `extra`.
    std::int32_t addTime(const hvdb::OleDate &start, const hvdb::OleDate &end, Fields extra = {})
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
                         {"Private", false},
                         {"ChargeCode", std::uint8_t(0)}};
        for (auto &f : extra)
            fields.push_back(f);
        return addRow("tblTime", "TimeId", fields);
    }

    // The first column of the first row of a query; an invalid value for no row.
    hvdb::Value value(const QString &sql)
    {
        hvdb::CDaoRecordset rs(&db());
        rs.Open(hvdb::dbOpenSnapshot, sql);
        return rs.IsEOF() ? hvdb::Value() : rs.GetFieldValue(0);
    }
    hvdb::Value timeField(std::int32_t timeId, const char *column)
    {
        return value(QStringLiteral("SELECT %1 FROM tblTime WHERE TimeId=%2;")
                         .arg(QLatin1String(column))
                         .arg(timeId));
    }
    hvdb::Value syncField(std::int32_t syncId, const char *column)
    {
        return value(QStringLiteral("SELECT %1 FROM tblSync WHERE SyncId=%2;")
                         .arg(QLatin1String(column))
                         .arg(syncId));
    }
    long count(const QString &table)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table)).toLong();
    }
    bool exists(std::int32_t timeId)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM tblTime WHERE TimeId=%1;").arg(timeId))
                   .toLong()
            == 1;
    }

    // Fixes the dialogs' current time (the records' own timer writes keep the system's).
    void setClock(const hvdb::OleDate &now)
    {
        TestSeam::SetClock([now] { return now; });
    }

    hvtest::TempDir m_dir;
    QString m_path;
    std::unique_ptr<CHoravantDoc> m_doc;
    CMessageBoxCapture m_boxes;
    int m_alerts = 0;
    int m_alertAnswer = IDCANCEL; // the alert closed
    std::int32_t m_userId = 0, m_clientId = 0, m_otherClientId = 0, m_projectId = 0,
                 m_activityId = 0, m_categoryId = 0;

private:
    TimerAlertHandler m_previousAlert;
};

} // namespace entrytest
