/*
 * Does the time arithmetic for a start and a stop time, both kept as whole seconds since the date
 * type's day zero. The constructor converts the dates to seconds, the Choose methods change them,
 * and Start and End convert back. m_nRadio says which time a choice applies to, so it must be set
 * before a Choose call. Changing the start carries the stop along; changing the stop leaves the
 * start in place where it can.
 */
#include "ui/dialogs/SelectTimeState.h"

#include "resources/StringTable.h"

#include <cmath>

namespace {
constexpr std::int64_t kDay = 86400;

// Integer division in C++ rounds toward zero, which would put a time before day zero on the wrong
// day. For -3600 seconds this gives day -1, so hourOf yields 23 and not a negative hour.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
} // namespace

QString CSelectTimeState::FormatDuration(double spanDays, bool asDecimal)
{
    const double hours = spanDays * 24.0;
    if (asDecimal)
        return CrtFormatId(IDS_DECIMAL_HOURS, hours);
    // The small additions keep a value a hair below a whole minute from falling a step lower.
    const int h = int(hours + 0.001);
    // For 75 minutes, hours is 1.25, h is 1 and m is int(15.001) = 15, which gives "1 1/4 hours".
    // Leftover seconds are dropped.
    const int m = int((hours - h) * 60.0 + 0.001);
    // Tested before the quarter-hour forms, so 45 minutes reads "45 minutes" and never starts with
    // a zero hour.
    if (h < 1)
        return CrtFormat("%d minutes", m);
    if (m == 0)
        return h == 1 ? QStringLiteral("1 hour") : CrtFormat("%d hours", h);
    if (m == 15)
        return CrtFormat("%d 1/4 hours", h);
    if (m == 30)
        return CrtFormat("%d 1/2 hours", h);
    if (m == 45)
        return CrtFormat("%d 3/4 hours", h);
    return CrtFormat("%d h %d m", h, m);
}

QStringList CSelectTimeState::DurationTexts()
{
    QStringList texts;
    for (int minutes : kDurations)
        texts << FormatDuration(minutes / 1440.0, false);
    return texts;
}

QStringList CSelectTimeState::HourTexts()
{
    // The position in the list is the hour of the day, which is what ChooseHour takes: index 0 is
    // midnight, 12 is noon and 13 is the second "1".
    QStringList texts{QStringLiteral("12am")};
    for (int h = 1; h <= 11; ++h)
        texts << QString::number(h);
    texts << QStringLiteral("12pm");
    for (int h = 1; h <= 11; ++h)
        texts << QString::number(h);
    return texts;
}

QStringList CSelectTimeState::MinuteTexts()
{
    QStringList texts;
    // The position times five is the minute, as ChooseMinute assumes. Values are padded to two
    // digits, so 5 becomes "05".
    for (int m = 0; m < 60; m += 5)
        texts << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return texts;
}

CSelectTimeState::CSelectTimeState(const hvdb::OleDate &start, const hvdb::OleDate &end)
    : m_start(toSeconds(start)), m_end(toSeconds(end))
{}

hvdb::OleDate CSelectTimeState::Start() const
{
    return toDate(m_start);
}

hvdb::OleDate CSelectTimeState::End() const
{
    return toDate(m_end);
}

int CSelectTimeState::HourIndex() const
{
    return hourOf(m_nRadio == StopTime ? m_end : m_start);
}

int CSelectTimeState::MinuteIndex() const
{
    return minuteOf(m_nRadio == StopTime ? m_end : m_start) / 5;
}

bool CSelectTimeState::ChooseHour(int i)
{
    if (m_nRadio == StopTime) {
        const std::int64_t candidate = compose(dayOf(m_end), i, minuteOf(m_end), secondOf(m_end));
        // A stop equal to the start is allowed and gives a duration of zero.
        if (candidate < m_start)
            return false;
        m_end = candidate;
        return true;
    }
    // Taken before m_start changes, since the stop is rebuilt from it. With 9:30 to 10:45, hour 14
    // gives 14:30 to 15:45. The stop may pass midnight into the next day.
    const std::int64_t duration = m_end - m_start;
    m_start = compose(dayOf(m_start), i, minuteOf(m_start), secondOf(m_start));
    m_end = m_start + duration;
    return true;
}

bool CSelectTimeState::ChooseMinute(int i)
{
    // Expects a list row from 0 to 11: row 3 is minute 15.
    const int minute = 5 * i;
    if (m_nRadio == StopTime) {
        const std::int64_t candidate =
            compose(dayOf(m_end), hourOf(m_end), minute, secondOf(m_end));
        if (candidate < m_start)
            return false;
        m_end = candidate;
        return true;
    }
    const std::int64_t duration = m_end - m_start;
    m_start = compose(dayOf(m_start), hourOf(m_start), minute, secondOf(m_start));
    m_end = m_start + duration;
    return true;
}

void CSelectTimeState::ChooseDuration(int index)
{
    if (index < 0 || index >= int(kDurations.size()))
        return;
    const std::int64_t seconds = std::int64_t(kDurations[size_t(index)]) * 60;
    // The selected time stays fixed and the other one moves. With the stop at 17:00, 90 minutes
    // puts the start at 15:30.
    if (m_nRadio == StopTime)
        m_start = m_end - seconds;
    else
        m_end = m_start + seconds;
}

void CSelectTimeState::ChooseNow(const hvdb::OleDate &now)
{
    const std::int64_t duration = m_end - m_start;
    const std::int64_t t = toSeconds(now);
    if (m_nRadio == StopTime) {
        m_end = t;
        // A stop of now that falls before the start pulls the start back by the old duration. With
        // 14:00 to 15:00 and now 13:00, the result is 12:00 to 13:00.
        if (m_start > m_end)
            m_start = m_end - duration;
    } else {
        m_start = t;
        m_end = m_start + duration;
    }
}

QString CSelectTimeState::DurationText(bool asDecimal) const
{
    return FormatDuration(double(m_end - m_start) / double(kDay), asDecimal);
}

std::int64_t CSelectTimeState::toSeconds(const hvdb::OleDate &d)
{
    // A day fraction in a double is seldom exact, so it is rounded to the nearest second; cutting
    // it off could lose a second and show the minute before.
    return std::llround(d.days * double(kDay));
}

hvdb::OleDate CSelectTimeState::toDate(std::int64_t secs)
{
    hvdb::OleDate d;
    d.days = double(secs) / double(kDay);
    return d;
}

std::int64_t CSelectTimeState::dayOf(std::int64_t t)
{
    return floorDiv(t, kDay);
}

int CSelectTimeState::hourOf(std::int64_t t)
{
    return int((t - dayOf(t) * kDay) / 3600);
}

int CSelectTimeState::minuteOf(std::int64_t t)
{
    // Evaluated from left to right. For 9:17:30 the time of day is 33450; the remainder by 3600 is
    // 1050, and dividing by 60 gives 17.
    return int((t - dayOf(t) * kDay) % 3600 / 60);
}

int CSelectTimeState::secondOf(std::int64_t t)
{
    return int((t - dayOf(t) * kDay) % 60);
}

std::int64_t CSelectTimeState::compose(std::int64_t day, int h, int m, int s)
{
    // Reverses dayOf, hourOf, minuteOf and secondOf, so a caller can replace one part and keep the
    // others.
    return day * kDay + h * 3600 + m * 60 + s;
}
