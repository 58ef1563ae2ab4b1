#pragma once

#include "PemrikXLReport.h"

// The time report: one row per time entry of the query (Date, Start Time, End Time, User, the
// client, project and activity with their codes, Reference, Notes, Total hours), a grand
// total, and a pivot table of hours by client and project against dates. The query must
// return StartTime, EndTime, ClientName, ClientCode, ProjectName, ProjectCode, ActivityName,
// ActivityCode, Reference and Notes. An entry without an end time has no end and no hours;
// one without a start time no date, start or hours.
class HoravsumXL1 : public PemrikXLReport
{
public:
    HoravsumXL1();

protected:
    QString captionSuffix() const override { return QStringLiteral("'s Time Report"); }
    void buildWorksheet(hvsheet::Application &xl, CReportRecordset &rows) override;
};
