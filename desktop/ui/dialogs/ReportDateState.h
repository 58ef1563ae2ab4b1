#pragma once

#include "core/DateHelpers.h" // hvdb::OleDate

#include <QDate>
#include <QString>

// The report date dialog without its window: the From and To dates, shown and read as the date
// fields' short date texts. The dates start as the caller's (the document's filter range);
// reading a text that is no date leaves the date as it was.
class CReportDateState
{
public:
    CReportDateState() = default;
    CReportDateState(const hvdb::OleDate &from, const hvdb::OleDate &to);

    hvdb::OleDate From() const { return m_from; }
    hvdb::OleDate To() const { return m_to; }

    // The dates in the date fields' form (core/ShortDate.h).
    QString FromText() const;
    QString ToText() const;

    // Takes a typed or shown date; false, and the date unchanged, when the text is no date.
    bool SetFromText(const QString &text);
    bool SetToText(const QString &text);

private:
    // The text as a date at 00:00; false for a text that is no date (empty included).
    static bool ReadDate(const QString &text, hvdb::OleDate &date);
    static QString DateText(const hvdb::OleDate &date);

    hvdb::OleDate m_from;
    hvdb::OleDate m_to;
};
