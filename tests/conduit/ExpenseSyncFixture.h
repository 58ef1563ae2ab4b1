#pragma once

// The expense synchroniser's tests run CExpenseConduitSync against an emulated handheld, on the
// time tests' desktop database (two users; the seeded "US Dollar" $ and "Mileage" mi, neither
// on the handheld) and HotSync user folder. Times are in UTC.

#include "TimeSyncFixture.h"
#include "hvhs/PdbDatabase.h"

#include <QStringList>

#include <array>

namespace ctest {

// An expense record as the handheld's application writes it.
struct HHExpense {
    std::uint16_t date = 0; // (year - 1904) << 9 | month << 5 | day
    double amount = 0.0;
    std::uint16_t flags = 0;
    std::optional<double> rate;
    std::optional<std::pair<double, double>> odometers;
    std::string client, project, type, paidBy, payee, purpose, notes;
};
Bytes encodeExpense(const HHExpense &e);
HHExpense decodeExpense(const Bytes &data);

struct HHExpenseRecord {
    std::uint32_t id = 0;
    HHExpense expense;
    bool dirty = true;
    bool deleted = false;
    bool archived = false;
};

// The handheld's eight currency slots: symbol and rate.
using Slots = std::array<std::pair<std::string, double>, 8>;

class ExpenseSyncTest : public TimeSyncTest
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The handheld's expense database before the run, its application information holding
    // these currencies.
    void putExpenses(const std::vector<HHExpenseRecord> &records, const Slots &currencies = {});
    std::vector<hvhs::PdbRecord> expenseRecords() const;
    Bytes expenseAppInfo() const;
    Slots handheldSlots() const;
    std::int32_t runExpenseSync(std::int32_t syncType);

    void exec(const QString &sql);
    QVariant value(const QString &sql);
    // A desktop currency for the handheld (a tblSync row without a slot yet): its CurrencyId.
    int addCurrency(const char *symbol, double rate);
    // A desktop expense of user 1 marked for the handheld; `columns` and `values` name further
    // tblExpense columns ("ExpenseAmount, ExchangeRate" / "20, 0.5"): its ExpenseId.
    int addExpense(double oleDate, const QString &columns, const QString &values);
    // The item of that name in its list, made when missing: its key.
    QString item(const char *table, const char *nameColumn, const char *name);
    // The expense's columns as texts (NULL as "NULL"), with the names of its items, its
    // odometers, its handheld row and its currency's symbol, in this order: ExpenseTime,
    // ExpenseAmount, ExchangeRate, CurrencySymbol, IsReimburseable, IsReceipt, Private,
    // ClientName, ProjectName, ExpenseTypeName, PaidByName, VendorName, BusinessPurpose, Notes,
    // BeginOdometer, EndOdometer, HpcId, DirtyBits.
    QStringList expense(int expenseId);
    std::vector<int> expenseIds();
};

} // namespace ctest
