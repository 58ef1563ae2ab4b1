#pragma once

// A fresh desktop database with two users, two clients and a number of time entries, the
// document on it, captured message boxes, and two small data sources of the kinds the program
// builds on CDaoCUGDataSource: time entries (table 27) and clients (table 5).

#include "desktop_ui/uitest/MessageBoxCapture.h"
#include "support/RawDb.h"
#include "support/TestSupport.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "ui/grids/DaoCUGDataSource.h"

#include "hvdb/DaoWorkspace.h"
#include "hvdb/Value.h"
#include "hvgrid/GridCell.h"
#include "hvgrid/GridControl.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace gridsdata {

// The time list of the overview, over every user's entries, by start.
QString timeListSql();

// Date, client (copied with its code), reference (edited in place, written back) and the
// entry's id; column 3 reads brokenField instead when one is set.
class CTestTimeSource : public CDaoCUGDataSource
{
public:
    CTestTimeSource() : CDaoCUGDataSource(27) {}

    int GetColumnCount() override { return 4; }
    int GetColumnName(int col, QString *text) override;
    int AppendRow() override;
    int SetCell(int col, long row, GridCell *cell) override;
    void GetCellFromRecord(int col, long row, GridCell *cell) override;
    int GetCellCopyText(int col, long row, QString *text) override;

    long currentRow() const { return m_lCurrentRow; }
    long position() const;

    QString brokenField;
    QString appendedReference = QStringLiteral("Appended");
};

// Clients by id: name and code.
class CTestClientSource : public CDaoCUGDataSource
{
public:
    CTestClientSource() : CDaoCUGDataSource(5) {}

    int GetColumnCount() override { return 2; }
    void GetCellFromRecord(int col, long row, GridCell *cell) override;
};

class GridData : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds entries "Entry 000", "Entry 001", ... starting a day apart (owned by the other user,
    // for the acme client); every entry whose number is in onHandheld gets a tblSync row.
    void addEntries(int count, const std::vector<int> &onHandheld = {});
    // A tblSync row of the table, unmarked; its SyncId.
    std::int32_t addSyncRow(std::int32_t tableId);
    std::int32_t addClient(const QString &name, const QString &code, bool onHandheld);

    // A field of one row, through a connection of the test's own.
    QVariant field(const QString &table, const QString &keyColumn, qint64 key,
                   const QString &column);
    QVariant timeField(int entry, const QString &column); // by entry number
    qint64 timeId(int entry) const { return m_timeIds.at(size_t(entry)); }
    qint64 timeSyncId(int entry) { return timeField(entry, QStringLiteral("SyncId")).toLongLong(); }
    // Every tblSync row as "SyncId TableId Deleted DirtyBits UserId" lines.
    QStringList syncRows();

    hvtest::TempDir m_dir;
    QString m_path;
    std::unique_ptr<CHoravantDoc> m_doc;
    std::unique_ptr<CMessageBoxCapture> m_boxes;
    std::int32_t m_userId = 0;  // logged on
    std::int32_t m_ownerId = 0; // owns the entries
    std::int32_t m_acmeId = 0;
    std::vector<qint64> m_timeIds;
};

// A shown window with a grid over a source (selected and shaped), 18-pixel rows, and Qt's
// model tester watching the grid's model. The tester asks for more rows whenever it checks the
// model, as a view at its end would, so a grid it watches from the start soon holds every row:
// the tests of the growth itself let it watch afterwards.
struct GridWindow {
    explicit GridWindow(GridDataSource *source, bool watched = true, QSize size = QSize(420, 300));
    void watch();
    QWidget window;
    GridControl *grid;
    std::unique_ptr<QAbstractItemModelTester> tester;

    QString text(long row, int col) const;
    // Scrolls to the end until the grid stops growing; the rows then.
    long scrollToEnd();
};

} // namespace gridsdata
