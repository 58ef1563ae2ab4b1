#pragma once

// A fresh desktop database with two users, four clients (one with a double quote, one with an
// apostrophe in its name), two projects, three expense types, two accounts, two payees, two
// trips and four currencies (USD 1, EUR 2, GBP 0.5, XXX without a rate); expenses added per
// test; the document on it; captured message boxes; a pinned clock; and the expense overview
// shown in a window of its own.

#include "desktop_ui/uitest/MessageBoxCapture.h"
#include "support/QtPrinters.h"
#include "support/RawDb.h"
#include "support/TestSupport.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/TestSeam.h"
#include "ui/grids/ExpenseCUGDataSource.h"
#include "ui/grids/ExpenseGrid.h"
#include "ui/overviews/ExpenseOverview.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace expenses {

// One expense as the fixture writes it; names refer to the fixture's items ("" for none).
struct Expense {
    QString purpose{};
    QDateTime when{};
    double amount = 0.0;
    QString type{};     // "Mileage" ("Auto mileage"), "Meals", "Travel"
    QString account{};  // "Visa", "Cash"
    QString payee{};    // "Shell", "Hilton"
    QString client{};   // "Acme", "Acorn", "OBrien", "Beta"
    QString project{};  // "Website", "Audit"
    QString trip{};     // "Boston", "Chicago"
    QString currency{}; // "USD", "EUR", "GBP", "XXX"
    std::optional<double> rate{};
    bool other = false; // owned by the other user
    bool isPrivate = false;
    bool onHandheld = false;
    std::optional<double> beginOdometer{};
    std::optional<double> endOdometer{};
};

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0);

class Expenses : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds an expense; its ExpenseId.
    qint64 add(const Expense &e);

    // The overview, shown, after its initial update (the document's range first set to
    // [from, to]).
    CExpenseOverview *open(const QDate &from = QDate(1998, 1, 1),
                           const QDate &to = QDate(1998, 12, 31));
    void closeView();

    // The filter band.
    void setText(int controlId, const QString &text);
    QString controlText(int controlId);
    void search();
    void command(int id);

    // What the grid lists.
    CExpenseGrid *grid() const { return m_view->Grid(); }
    CExpenseCUGDataSource *source() const { return m_view->DataSource(); }
    long rows() const { return grid()->GetNumberRows(); }
    QString cell(long row, int col) const;
    QStringList purposes() const; // column 4 of every row, in order
    QString countText();
    QString totalText();
    long rowOf(const QString &purpose) const;

    // The mouse on the grid: a left click on a cell, a click on a row's side heading; the
    // in-cell editor while it is open.
    void clickCell(long row, int col);
    void clickSideHeading(long row, Qt::KeyboardModifiers modifiers = {});
    QWidget *editor() const;
    // Types text into the cell's editor (opened by a click) and ends the edit with Enter.
    void typeIntoCell(long row, int col, const QString &text);

    // The database, through a connection of the test's own.
    QVariant expenseField(qint64 expenseId, const QString &column);
    long long count(const QString &sql);
    QVariant value(const QString &sql);
    // "SyncId Deleted DirtyBits UserId" of each tblSync row of table 10.
    QStringList syncMarks();
    // A tblSync row of table 10 that is clean; its SyncId.
    qint64 addSyncRow();

    void setNow(const QDateTime &now);
    // The C run time's numbers in a German locale the test makes itself (false when it cannot),
    // and back in the C locale.
    bool useGermanNumbers();
    void useCNumbers();

    hvtest::TempDir m_dir;
    QString m_path;
    std::unique_ptr<CHoravantDoc> m_doc;
    std::unique_ptr<CMessageBoxCapture> m_boxes;
    std::unique_ptr<CExpenseOverview> m_view;
    std::int32_t m_userId = 0;
    std::int32_t m_otherId = 0;
    std::map<QString, std::int32_t> m_ids; // item name -> id
    TestSeam::Clock m_previousClock;
};

} // namespace expenses
