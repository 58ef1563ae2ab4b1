#pragma once

#include "hvsheet/Workbook.h"
#include "hvsheet/Worksheet.h"

#include <QDate>

#include <memory>

// A small source for pivot tables on Sheet1!A1:F6, with headings Date, Client, Code, Project,
// Code, Total: two spellings of one client, a record without a project and one without a
// client, on three dates.
inline std::unique_ptr<hvsheet::Workbook> pivotSourceWorkbook()
{
    auto wb = std::make_unique<hvsheet::Workbook>();
    hvsheet::Worksheet &s = wb->ActiveSheet();
    const char *headings[] = {"Date", "Client", "Code", "Project", "Code", "Total"};
    for (int c = 0; c < 6; ++c)
        s.Cells(1, c + 1).SetValue(QString::fromLatin1(headings[c]));
    struct Row {
        QDate date;
        const char *client, *clientCode, *project, *projectCode;
        double total;
    };
    const Row rows[] = {
        {QDate(1998, 3, 3), "Acme", "A1", "Web", "W", 1.5},
        {QDate(1998, 3, 3), "acme", "A1", "Audit", "X", 2},
        {QDate(1998, 3, 4), "Beta", "B", "Web", "W", 0.5},
        {QDate(1998, 3, 4), "Acme", "A1", "", "", 1},
        {QDate(1998, 3, 5), "", "", "Web", "W", 3},
    };
    int r = 2;
    for (const Row &row : rows) {
        s.Cells(r, 1).SetValue(row.date);
        s.Cells(r, 2).SetValue(QString::fromLatin1(row.client));
        s.Cells(r, 3).SetValue(QString::fromLatin1(row.clientCode));
        s.Cells(r, 4).SetValue(QString::fromLatin1(row.project));
        s.Cells(r, 5).SetValue(QString::fromLatin1(row.projectCode));
        s.Cells(r, 6).SetValue(row.total);
        ++r;
    }
    return wb;
}
