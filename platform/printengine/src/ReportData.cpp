/*
 * Reads everything a report needs from its database in one go. fetchReportData settles on the
 * single database location and the parameter dates before it opens a connection, then runs the
 * main query and one query per subreport. Each result is checked against the columns its template
 * names, so layout can rely on finding them. The helpers return false with a user message in the
 * error argument, and the first failure ends the fetch.
 */
#include "ReportData.h"

#include "Formatter.h"

#include "hvprint/JulianDay.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoWorkspace.h"

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace hvprint {

// When a query gives two columns of the same name, the first one wins.
int ResultSet::column(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace {

// Walks nested subreports too and keeps empty and repeated entries, which reportLocation judges.
void collectLocations(const ReportTemplate &t, QList<QByteArray> &out)
{
    for (const TableRef &tr : t.tables)
        out << tr.location;
    for (const Subreport &s : t.subreports)
        collectLocations(*s.report, out);
}

// A current value wins over the default, and having neither is an error. fetchReportData calls
// this for the main template only, so subreport queries bind from the same list.
bool resolveParameters(const ReportTemplate &t, ReportData &data, QString &error)
{
    for (const Parameter &p : t.parameters) {
        if (!p.currentSet && !p.hasDefault) {
            error = QStringLiteral("No value was given for the parameter \"%1\".").arg(p.name);
            return false;
        }
        const QDate d = julianDayToQDate(p.currentSet ? p.currentValue : p.defaultValue);
        if (!d.isValid()) {
            error = QStringLiteral("The parameter \"%1\" holds no date.").arg(p.name);
            return false;
        }
        data.parameters.push_back({p.name, d});
    }
    return true;
}

// The start of a day in the database's date form: days since 1899-12-30.
double oleDay(const QDate &d)
{
    // For example, 1900-01-01 gives 2 and 2000-01-01 gives 36526.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(d));
}

bool bindParameters(sqlite3_stmt *st, const ReportData &data, QString &error)
{
    // SQLite numbers its parameters from 1.
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        const char *raw = sqlite3_bind_parameter_name(st, i);
        // Skips the prefix character, such as the colon in :from. A bare question mark has no name
        // and is reported as "?" when nothing matches.
        QString name = raw ? QString::fromUtf8(raw + 1) : QString();
        bool next = false;
        // The suffix asks for the day after the parameter's date, so a query can take in a whole
        // last day with a "less than" test. With "to" set to 2000-01-01, :to binds 36526 and
        // :to_next binds 36527.
        if (name.endsWith(QLatin1String("_next"), Qt::CaseInsensitive)) {
            name.chop(5);
            next = true;
        }
        const ParameterValue *found = nullptr;
        for (const ParameterValue &p : data.parameters) {
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                found = &p;
        }
        if (!found) {
            error = QStringLiteral("The query names the unknown parameter \"%1\".")
                        .arg(QString::fromUtf8(raw ? raw : "?"));
            return false;
        }
        sqlite3_bind_double(st, i, oleDay(found->date) + (next ? 1 : 0));
    }
    return true;
}

// Text and blobs are copied into Qt types, because SQLite's pointers do not outlast the next step
// of the statement.
QVariant columnValue(sqlite3_stmt *st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, c)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, c));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                              sqlite3_column_bytes(st, c)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, c)),
                                   sqlite3_column_bytes(st, c)));
    default:
        return QVariant();
    }
}

bool runQuery(sqlite3 *db, const QString &sql, const ReportData &data, ResultSet &out,
              QString &error)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &raw, &tail)
        != SQLITE_OK) {
        error = QStringLiteral("The report's query is not valid: %1")
                    .arg(QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    }
    // Finalizes the statement on every return below, which must happen before the connection is
    // closed.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> st(raw, sqlite3_finalize);
    // Blank or comment-only SQL prepares without error but yields no statement. Text left after
    // the first statement means there is more than one: "SELECT 1; " passes, "SELECT 1; SELECT 2"
    // does not.
    if (!st || !QByteArray(tail).trimmed().isEmpty() || !sqlite3_stmt_readonly(st.get())) {
        error = QStringLiteral("The report's query must be one SELECT statement.");
        return false;
    }
    if (!bindParameters(st.get(), data, error))
        return false;
    const int n = sqlite3_column_count(st.get());
    for (int c = 0; c < n; ++c)
        out.columns << QString::fromUtf8(sqlite3_column_name(st.get(), c));
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        std::vector<QVariant> row;
        row.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c)
            row.push_back(columnValue(st.get(), c));
        out.rows.push_back(std::move(row));
    }
    // The loop also ends on an error, and without this test a result cut short would pass as
    // complete.
    if (rc != SQLITE_DONE) {
        error = QStringLiteral("The report's data could not be read: %1")
                    .arg(QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    }
    return true;
}

// Every column a template names, with where it names it.
void namedColumns(const ReportTemplate &t, const std::function<void(const QString &)> &use)
{
    const auto useTokens = [&](const QString &text) {
        forEachToken(text, [&](const QString &name, const QString &) {
            // These tokens are not query columns and must not be demanded of the query. The
            // comparison heeds letter case, so {Page} counts as a column name.
            static const QStringList builtIns{QStringLiteral("page"), QStringLiteral("pages"),
                                              QStringLiteral("printed"), QStringLiteral("title"),
                                              QStringLiteral("param")};
            if (!builtIns.contains(name))
                use(name);
        });
    };
    for (const Group &g : t.groups)
        use(g.key);
    for (std::int16_t code : t.sectionCodes()) {
        for (const ReportItem &it : t.section(code)->items) {
            if (!it.field.isEmpty())
                use(it.field);
            for (const QString &f : it.fields)
                use(f);
            useTokens(it.text);
        }
    }
    if (t.kind == ReportTemplate::Kind::Crosstab) {
        const Crosstab &c = t.crosstab;
        for (const CrosstabDimension &d : c.rows) {
            use(d.field);
            use(d.key);
        }
        use(c.columnKey);
        use(c.columnLabel);
        use(c.value);
        useTokens(c.subtotalText);
    }
    for (const Subreport &s : t.subreports) {
        // The second name of a link is a column of the outer query; the first belongs to the
        // subreport's query and is checked in fetchAll.
        for (const auto &link : s.links)
            use(link.second);
    }
}

bool checkColumns(const ReportTemplate &t, const ResultSet &rs, const QString &where,
                  QString &error)
{
    QString missing;
    namedColumns(t, [&](const QString &name) {
        // Keeps only the first missing name for the message.
        if (missing.isEmpty() && rs.column(name) < 0)
            missing = name;
    });
    if (missing.isEmpty())
        return true;
    error = QStringLiteral("The report%1 names the column \"%2\", which its query does not give.")
                .arg(where, missing);
    return false;
}

bool fetchAll(sqlite3 *db, const ReportTemplate &t, ReportData &data, QString &error)
{
    if (!runQuery(db, t.query, data, data.main, error)
        || !checkColumns(t, data.main, QString(), error))
        return false;
    // A subreport's query runs once for the whole report and gets no values from the main rows.
    for (const Subreport &s : t.subreports) {
        ResultSet rs;
        const QString where = QStringLiteral("'s subreport \"%1\"").arg(s.name);
        if (!runQuery(db, s.report->query, data, rs, error)
            || !checkColumns(*s.report, rs, where, error))
            return false;
        for (const auto &link : s.links) {
            if (rs.column(link.first) < 0) {
                error = QStringLiteral("The report%1 links the column \"%2\", which its query "
                                       "does not give.")
                            .arg(where, link.first);
                return false;
            }
        }
        // Results are matched to subreports by position, so this order must follow t.subreports.
        data.subreports.push_back(std::move(rs));
    }
    return true;
}

} // namespace

QByteArray reportLocation(const ReportTemplate &t, QString &error)
{
    QList<QByteArray> locations;
    collectLocations(t, locations);
    QByteArray location;
    for (const QByteArray &l : locations) {
        if (l.isEmpty()) {
            error = QStringLiteral("The report's tables name no database.");
            return {};
        }
        // Locations are compared byte for byte, so two spellings of the same path count as
        // different databases.
        if (!location.isEmpty() && l != location) {
            error = QStringLiteral("The report's tables name different databases.");
            return {};
        }
        location = l;
    }
    return location;
}

bool fetchReportData(const ReportTemplate &t, ReportData &data, QString &error)
{
    const QByteArray location = reportLocation(t, error);
    if (location.isEmpty() || !resolveParameters(t, data, error))
        return false;
    // A workspace of its own: the program's transactions never reach this connection.
    hvdb::CDaoWorkspace workspace;
    hvdb::CDaoDatabase db(&workspace);
    try {
        db.Open(QString::fromUtf8(location));
    } catch (const hvdb::CDaoException &e) {
        error = QStringLiteral("The database \"%1\" could not be opened (%2: %3).")
                    .arg(QString::fromUtf8(location))
                    .arg(e.code())
                    .arg(e.description());
        return false;
    }
    // Templates are files anyone may edit: their SQL must never change the data.
    sqlite3_exec(db.handle(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    // The result is held back so that the setting is undone and the database closed after a failed
    // fetch as well.
    const bool ok = fetchAll(db.handle(), t, data, error);
    sqlite3_exec(db.handle(), "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
    db.Close();
    return ok;
}

} // namespace hvprint
