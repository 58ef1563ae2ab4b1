#pragma once

// Helpers of the expense tests: expense entries as the tests write and read them, bytes from
// hex text, a time zone for the length of a test.

#include "ExpenseRecord.h"
#include "ExpenseTable.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace xtest {

using Bytes = std::vector<std::uint8_t>;

// "BC 63 40" as bytes.
inline Bytes hex(const std::string &text)
{
    Bytes out;
    std::istringstream in(text);
    for (std::string b; in >> b;)
        out.push_back(std::uint8_t(std::stoul(b, nullptr, 16)));
    return out;
}

// The C library's time zone for the lifetime of the object, the earlier one restored after.
class Zone
{
public:
    explicit Zone(const char *zone)
    {
        if (const char *old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~Zone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    Zone(const Zone &) = delete;
    Zone &operator=(const Zone &) = delete;

private:
    std::optional<std::string> m_old;
};

// Seconds since 1970 UTC of local midnight (or the given hour) of a day in the current zone.
inline std::int64_t localDay(int year, int month, int day, int hour = 0)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_isdst = -1;
    return std::int64_t(std::mktime(&tm));
}

// An expense of the local table, field by field.
struct Expense {
    std::int64_t date = 0;
    double amount = 0.0;
    double rate = -1.0;
    std::int32_t flags = 0;
    double begin = -1.0;
    double end = -1.0;
    std::string client, project, type, paidBy, payee, purpose, notes;
    bool secret = false;
    std::int32_t category = 0;
    std::int32_t expenseId = 0;
    std::int32_t recordId = 0;
    std::int32_t status = 0;
    bool operator==(const Expense &) const = default;
};

inline void setExpense(CExpenseRecord &r, const Expense &e)
{
    r.SetExpenseDate(e.date);
    r.SetAmount(e.amount);
    r.SetRate(e.rate);
    r.SetFlags(e.flags);
    r.SetBeginOdometer(e.begin);
    r.SetEndOdometer(e.end);
    r.SetClient(e.client);
    r.SetProject(e.project);
    r.SetExpenseType(e.type);
    r.SetPaidBy(e.paidBy);
    r.SetPayee(e.payee);
    r.SetPurpose(e.purpose);
    r.SetNotes(e.notes);
    r.SetPrivate(e.secret);
    r.SetCategoryId(e.category);
    r.SetExpenseId(e.expenseId);
    r.SetRecordId(e.recordId);
    r.SetStatus(e.status);
}

inline Expense getExpense(const CExpenseRecord &r)
{
    Expense e;
    r.GetExpenseDate(e.date);
    r.GetAmount(e.amount);
    r.GetRate(e.rate);
    r.GetFlags(e.flags);
    r.GetBeginOdometer(e.begin);
    r.GetEndOdometer(e.end);
    r.GetClient(e.client);
    r.GetProject(e.project);
    r.GetExpenseType(e.type);
    r.GetPaidBy(e.paidBy);
    r.GetPayee(e.payee);
    r.GetPurpose(e.purpose);
    r.GetNotes(e.notes);
    r.GetPrivate(e.secret);
    r.GetCategoryId(e.category);
    r.GetExpenseId(e.expenseId);
    r.GetRecordId(e.recordId);
    r.GetStatus(e.status);
    return e;
}

inline std::ostream &operator<<(std::ostream &os, const Expense &e)
{
    return os << "{date " << e.date << ", amount " << e.amount << ", rate " << e.rate << ", flags "
              << e.flags << ", odometers " << e.begin << "/" << e.end << ", \"" << e.client
              << "\", \"" << e.project << "\", \"" << e.type << "\", \"" << e.paidBy << "\", \""
              << e.payee << "\", \"" << e.purpose << "\", \"" << e.notes << "\", secret "
              << e.secret << ", category " << e.category << ", expense " << e.expenseId << ", id "
              << e.recordId << ", status " << e.status << "}";
}

} // namespace xtest
