#pragma once

#include "core/DateHelpers.h" // hvdb::OleDate, the entries' times

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The arithmetic of the select-time dialog: a start and an end moved by hour, five-minute
// step, duration or Now, with the radio telling which end the lists set. Times are kept in
// whole seconds so that repeated moves never drift.
class CSelectTimeState
{
public:
    enum Radio : int { StartTime = 0, StopTime = 1 };

    // Minutes of the duration list, by index.
    static constexpr std::array<int, 21> kDurations = {
        5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 75, 90, 105, 120, 150, 180, 210, 240, 300};
    // A span of days in the whole-minute form ("%d minutes", "1 hour", "%d hours",
    // "%d 1/4 hours" ..., "%d h %d m"), or "%.2f h" with decimal hours.
    static QString FormatDuration(double spanDays, bool asDecimal);
    // The duration list's texts ("5 minutes" ... "5 hours").
    static QStringList DurationTexts();
    // The hour list's texts: "12am", 1-11, "12pm", 1-11.
    static QStringList HourTexts();
    // The minute list's texts: "00", "05" ... "55".
    static QStringList MinuteTexts();

    CSelectTimeState(const hvdb::OleDate &start, const hvdb::OleDate &end);

    hvdb::OleDate Start() const;
    hvdb::OleDate End() const;

    int m_nRadio = StartTime;

    // The hour and minute-list rows of the start (radio Start Time) or the end (Stop Time).
    int HourIndex() const;
    int MinuteIndex() const;

    // Choosing hour i or minute row i (minute 5 × i). With the radio on Stop Time a
    // candidate end before the start is refused: false, nothing changed.
    bool ChooseHour(int i);
    bool ChooseMinute(int i);
    // Choosing the duration at a list index.
    void ChooseDuration(int index);
    // The Now button, with the current time.
    void ChooseNow(const hvdb::OleDate &now);

    // The duration in the select-time dialog's whole-minute form, or decimal hours.
    QString DurationText(bool asDecimal) const;

private:
    // Seconds since the OLE epoch (1899-12-30 00:00); entries lie after it, so the OLE form of
    // earlier dates (a negative day with a positive time of day) needs no care here.
    std::int64_t m_start;
    std::int64_t m_end;

    static std::int64_t toSeconds(const hvdb::OleDate &d);
    static hvdb::OleDate toDate(std::int64_t secs);
    static std::int64_t dayOf(std::int64_t t);
    static int hourOf(std::int64_t t);
    static int minuteOf(std::int64_t t);
    static int secondOf(std::int64_t t);
    static std::int64_t compose(std::int64_t day, int h, int m, int s);
};
