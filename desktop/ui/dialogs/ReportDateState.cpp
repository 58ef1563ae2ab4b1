/*
 * Converts a pair of dates to the text shown in the fields and back. Both setters go through
 * ReadDate and both getters through DateText, so From and To follow the same rules.
 */
#include "ui/dialogs/ReportDateState.h"

#include "core/ShortDate.h"

CReportDateState::CReportDateState(const hvdb::OleDate &from, const hvdb::OleDate &to)
    : m_from(from), m_to(to)
{}

QString CReportDateState::FromText() const
{
    return DateText(m_from);
}

QString CReportDateState::ToText() const
{
    return DateText(m_to);
}

bool CReportDateState::SetFromText(const QString &text)
{
    return ReadDate(text, m_from);
}

bool CReportDateState::SetToText(const QString &text)
{
    return ReadDate(text, m_to);
}

bool CReportDateState::ReadDate(const QString &text, hvdb::OleDate &date)
{
    // Parsed into a local first, so a text that fails leaves the caller's date alone.
    QDate parsed;
    if (!ParseDateOnly(text.trimmed(), parsed) || !parsed.isValid())
        return false;
    date = hvdb::OleDate::fromDate(parsed);
    return true;
}

QString CReportDateState::DateText(const hvdb::OleDate &date)
{
    // A null date has no day to format, so it becomes an empty text.
    return date.isNull() ? QString() : FormatShortDate(date.date());
}
