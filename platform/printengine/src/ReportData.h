#pragma once

#include "ReportTemplate.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace hvprint {

// The rows of one query: NULL is an invalid QVariant, numbers are qlonglong or double.
struct ResultSet {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
    int column(const QString &name) const; // ignoring letter case; -1 when absent
};

struct ParameterValue {
    QString name;
    QDate date;
};

// Everything a report shows, read at once.
struct ReportData {
    ResultSet main;
    std::vector<ResultSet> subreports; // in the order of the template's subreports
    std::vector<ParameterValue> parameters;
};

// The one database all tables of the template and its subreports name; empty with `error`
// when they name none or different ones.
QByteArray reportLocation(const ReportTemplate &t, QString &error);

// Opens the database (through the engine library, read for the report's length only), runs
// the template's queries with its parameters and checks that every column the template names
// is there. False with a message for the user in `error`.
bool fetchReportData(const ReportTemplate &t, ReportData &data, QString &error);

} // namespace hvprint
