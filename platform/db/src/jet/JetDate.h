#pragma once

#include <QString>

#include <optional>

namespace hvdb::jet {

// The inside of a Jet #date# literal as an OLE date (days since 1899-12-30; for days before it
// the fraction counts backwards, as OLE dates do). Month first; a month above 12 with a day of
// at most 12 swaps the two, as Jet does; one- and two-digit years fall in 1930-2029.
// nullopt when the text is no date Jet would accept.
std::optional<double> parseJetDate(const QString &inside);

// Days since 1899-12-30 for a calendar date and a time of day in seconds, by the OLE rule.
double oleDateValue(int year, int month, int day, int secondsOfDay);

} // namespace hvdb::jet
