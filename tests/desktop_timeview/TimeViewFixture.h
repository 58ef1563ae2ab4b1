#pragma once

// A fresh desktop database with two users, four clients (one with a double quote, one with an
// apostrophe in its name), two projects, two activities and two time categories; time entries
// added per test; the document on it; captured message boxes; a pinned clock; and the time
// overview shown in a window of its own.

#include "desktop_ui/uitest/MessageBoxCapture.h"
#include "support/QtPrinters.h"
#include "support/RawDb.h"
#include "support/TestSupport.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/TestSeam.h"
#include "ui/grids/TimeCUGDataSource.h"
#include "ui/grids/TimeGrid.h"
#include "ui/overviews/TimeOverview.h"

#include "hvdb/DaoWorkspace.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace timeview {

// One entry as the fixture writes it; names refer to the fixture's items ("" for none).
struct Entry {
    QString reference{};
    QDateTime start{};
    QDateTime end{};
    QString client{};   // "Acme", "Acorn", "OBrien", "Beta"
    QString project{};  // "Website", "Audit"
    QString activity{}; // "Design", "Meeting"
    QString category{}; // "Billable", "Internal"
    bool other = false; // owned by the other user
    bool isPrivate = false;
    bool onHandheld = false;
    bool timerOn = false;
    bool noTimeSpan = false;
    bool nullTimes = false;
};

QDateTime at(int year, int month, int day, int hour = 9, int minute = 0, int second = 0);

class TimeView : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds an entry; its TimeId.
    qint64 add(const Entry &e);
    // Entries "E0", "E1", ... one a day from start, 9:00 to 10:00, for Acme.
    void addSeries(int count, const QDateTime &start);

    // The overview, shown, after its initial update (the document's range first set to
    // [from, to], both included).
    CTimeOverview *open(const QDate &from = QDate(1998, 1, 1),
                        const QDate &to = QDate(1998, 12, 31));
    void closeView();

    // The filter band.
    void setText(int controlId, const QString &text);
    QString controlText(int controlId);
    void search();
    void command(int id);

    // What the grid lists.
    CTimeGrid *grid() const { return m_view->Grid(); }
    long rows() const { return grid()->GetNumberRows(); }
    QString cell(long row, int col) const;
    QColor cellColor(long row, int col) const;
    QStringList references() const; // column 5 of every row, in order
    QString countText();
    QString totalText();
    long rowOf(const QString &reference) const;

    // The mouse on the grid: a left click on a cell (press and release), a click on a row's
    // side heading; the in-cell editor while it is open.
    void clickCell(long row, int col);
    void clickSideHeading(long row, Qt::KeyboardModifiers modifiers = {});
    QLineEdit *editor() const;
    // Types text into the cell's editor (opened by a click) and presses Enter.
    void typeIntoCell(long row, int col, const QString &text);

    // The database, through a connection of the test's own.
    QVariant timeField(qint64 timeId, const QString &column);
    long long count(const QString &sql);
    QStringList syncMarks(); // "SyncId Deleted DirtyBits UserId" of each tblSync row of table 27

    // The clock of the program (timers, presets, running totals).
    void setNow(const QDateTime &now);

    hvtest::TempDir m_dir;
    QString m_path;
    std::unique_ptr<CHoravantDoc> m_doc;
    std::unique_ptr<CMessageBoxCapture> m_boxes;
    std::unique_ptr<CTimeOverview> m_view;
    std::int32_t m_userId = 0;
    std::int32_t m_otherId = 0;
    std::map<QString, std::int32_t> m_ids; // item name -> id
    TestSeam::Clock m_previousClock;
};

} // namespace timeview
