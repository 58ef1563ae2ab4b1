/*
 * Writes a tab-separated file for QuickBooks: the lines of a scratch file first, then the
 * activities as items, the clients and their projects as customers and jobs, and last the selected
 * time entries. QuickbooksExportTime() drives these steps in that order on one CExchangeFile. The
 * write functions read the database and hand plain values to the QuickbooksFormat functions, which
 * build the lines. A name stored with an item's QuickBooks link takes precedence over the
 * program's own name, in the lists as well as in the time entries, so that both refer to an item
 * alike.
 */
#include "core/QuickbooksExport.h"

#include "core/DaoErrorText.h"
#include "core/ExchangeFile.h"
#include "core/ExchangeHost.h"
#include "core/ExchangeText.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/OverviewFromClauses.h"
#include "core/SelectionCondition.h"
#include "resources/StringTable.h"

#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"

#include <QFile>
#include <QHash>

#include <cmath>
#include <cstdio>

namespace {

// These limits apply to the parts of a name between colons, not to the whole name.
constexpr int kItemNameLength = 13;
constexpr int kCustomerNameLength = 41;

// Item rows fill the first five of these columns, up to INVITEMTYPE, and leave out the rest.
const char kItemHeader[] =
    "!INVITEM\tNAME\tREFNUM\tTIMESTAMP\tINVITEMTYPE\tDESC\tACCNT\tASSETACCNT\tCOGSACCNT\tQNTY\t"
    "TAXABLE\tPAYMETH\tTAXVEND\tTAXDIST\tPREFVEND\tREORDERPOINT\tEXTRA\tCUSTFLD1\tCUSTFLD2\t"
    "CUSTFLD3\tCUSTFLD4\tCUSTFLD5\tDEP_TYPE\tISPASSEDTHRU\tHIDDEN\tDELCOUNT";
// Customer and job rows share this header and fill its first four columns.
const char kCustomerHeader[] =
    "!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tBADDR2\tBADDR3\tBADDR4\tBADDR5\tSADDR1\tSADDR2\t"
    "SADDR3\tSADDR4\tSADDR5\tPHONE1\tPHONE2\tFAXNUM\tCONT1\tCONT2\tCTYPE\tTERMS\tTAXABLE\tLIMIT\t"
    "RESALENUM\tREP\tTAXITEM\tSALUTATION\tCOMPANYNAME\tFIRSTNAME\tMIDINIT\tLASTNAME\tJOBDESC\t"
    "JOBTYPE\tJOBSTATUS\tJOBSTART\tJOBPROJEND\tJOBEND\tHIDDEN\tDELCOUNT";
// The column order is the order of the fields in QuickbooksFormatTimeAct(); change both together.
const char kTimeHeader[] = "!TIMEACT\tDATE\tJOB\tEMP\tITEM\tPITEM\tDURATION\tPROJ\tNOTE\t"
                           "XFERTOPAYROLL\tBILLINGSTATUS";

// The link's table id belongs to the join: a link row of another list with the same number is
// no link of these items.
const char kItemsSql[] =
    "SELECT tblQuickbooks.*, tblActivity.ActivityName FROM tblActivity LEFT JOIN tblQuickbooks "
    "ON (tblActivity.ActivityId = tblQuickbooks.EntryId AND tblQuickbooks.TableId = 1) "
    "ORDER BY tblActivity.ActivityName, tblActivity.ActivityId;";
const char kCustomersSql[] =
    "SELECT tblQuickbooks.*, tblClient.ClientName, tblClientInfo.* FROM (tblClient LEFT JOIN "
    "tblQuickbooks ON (tblClient.ClientId = tblQuickbooks.EntryId AND tblQuickbooks.TableId = "
    "5)) LEFT JOIN tblClientInfo ON tblClient.ClientId = tblClientInfo.ClientId ORDER BY "
    "tblClient.ClientName, tblClient.ClientId;";
// The inner join leaves out projects without a client, as a job's name needs a customer part. The
// left join keeps projects that have no link.
const char kJobsSql[] =
    "SELECT tblQuickbooks.*, tblProject.ProjectName, tblClient.ClientName FROM tblClient INNER "
    "JOIN (tblProject LEFT JOIN tblQuickbooks ON (tblProject.ProjectId = tblQuickbooks.EntryId "
    "AND tblQuickbooks.TableId = 20)) ON tblClient.ClientId = tblProject.ClientId ORDER BY "
    "tblProject.ProjectName, tblProject.ProjectId;";
// The time overview's FROM clause, so that its condition applies, and the entry's category.
const char kTimeSelect[] =
    "SELECT tblTime.*, tblClient.ClientName, tblProject.ProjectName, tblActivity.ActivityName, "
    "tblCategory.CategoryName ";
// The id settles the order of entries that start at the same time.
const char kTimeOrder[] = "ORDER BY tblTime.StartTime, tblTime.TimeId";

QString orZero(const QString &text)
{
    // An item without a link has a NULL Refnum and Timestamp, which arrive here as empty text and
    // are written as 0.
    return text.isEmpty() ? QStringLiteral("0") : ExchangeFieldText(text);
}

QString quotedWithComma(const QString &name)
{
    return name.contains(QLatin1Char(',')) ? QLatin1Char('"') + name + QLatin1Char('"') : name;
}

QString linkedName(const hvdb::CDaoRecordset &rs, int ownName, int longName)
{
    const hvdb::Value link = rs.GetFieldValue(longName);
    // Falls back on NULL alone: a LongName that is present but empty is taken as it is.
    return link.isNull() ? rs.GetFieldValue(ownName).toString() : link.toString();
}

// The LongName of each link, by table id and item id (the first link row of an item).
class LinkNames
{
public:
    // Reads the whole link table once, so that naming an entry's client, project and activity
    // costs no further query. Joining the links into the time query instead would repeat an entry
    // whose item has several link rows.
    explicit LinkNames(hvdb::CDaoDatabase &db)
    {
        hvdb::CDaoRecordset rs(&db);
        rs.Open(hvdb::dbOpenForwardOnly,
                QStringLiteral("SELECT tblQuickbooks.TableId, tblQuickbooks.EntryId, "
                               "tblQuickbooks.LongName FROM tblQuickbooks;"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const qint64 key = this->key(rs.GetFieldValue(0).toLong(), rs.GetFieldValue(1));
            // A later row for the same item is ignored, even when the first one's LongName is
            // NULL; name() then returns the item's own name.
            if (!m_names.contains(key))
                m_names.insert(key, rs.GetFieldValue(2));
        }
    }
    // The link's LongName when the item has a link with one, else `own`.
    QString name(std::int32_t tableId, const hvdb::Value &entryId, const QString &own) const
    {
        // A time entry without a client, project or activity has no id to look up.
        if (entryId.isNull())
            return own;
        const auto it = m_names.constFind(key(tableId, entryId));
        return it == m_names.cend() || it->isNull() ? own : it->toString();
    }

private:
    static qint64 key(std::int32_t tableId, const hvdb::Value &entryId)
    {
        // The table id fills the upper 32 bits and the item id the lower. Table 5 with item 7
        // gives 5 * 4294967296 + 7 = 21474836487. The unsigned cast keeps a negative id from
        // spreading its sign bits over the table id.
        return (qint64(tableId) << 32) | quint32(entryId.toLong());
    }
    QHash<qint64, hvdb::Value> m_names;
};

void writeItems(CExchangeFile &out, hvdb::CDaoDatabase &db)
{
    out.WriteLine(QString::fromLatin1(kItemHeader));
    hvdb::CDaoRecordset rs(&db);
    rs.Open(hvdb::dbOpenSnapshot, QString::fromLatin1(kItemsSql));
    // Positions are looked up by name because tblQuickbooks.* comes first in the SELECT, so they
    // shift with that table's columns.
    const int name = rs.GetFieldIndex(QStringLiteral("ActivityName"));
    const int longName = rs.GetFieldIndex(QStringLiteral("LongName"));
    const int refnum = rs.GetFieldIndex(QStringLiteral("Refnum"));
    const int timestamp = rs.GetFieldIndex(QStringLiteral("Timestamp"));
    for (; !rs.IsEOF(); rs.MoveNext())
        out.WriteLine(QuickbooksFormatItem(linkedName(rs, name, longName),
                                           rs.GetFieldValue(refnum).toString(),
                                           rs.GetFieldValue(timestamp).toString()));
}

void writeCustomers(CExchangeFile &out, hvdb::CDaoDatabase &db)
{
    out.WriteLine(QString::fromLatin1(kCustomerHeader));
    hvdb::CDaoRecordset clients(&db);
    clients.Open(hvdb::dbOpenSnapshot, QString::fromLatin1(kCustomersSql));
    const int name = clients.GetFieldIndex(QStringLiteral("ClientName"));
    const int longName = clients.GetFieldIndex(QStringLiteral("LongName"));
    const int refnum = clients.GetFieldIndex(QStringLiteral("Refnum"));
    const int timestamp = clients.GetFieldIndex(QStringLiteral("Timestamp"));
    for (; !clients.IsEOF(); clients.MoveNext())
        out.WriteLine(QuickbooksFormatCustomer(linkedName(clients, name, longName),
                                               clients.GetFieldValue(refnum).toString(),
                                               clients.GetFieldValue(timestamp).toString()));

    // Jobs are CUST rows too, so they follow the customers without a header of their own.
    hvdb::CDaoRecordset jobs(&db);
    jobs.Open(hvdb::dbOpenSnapshot, QString::fromLatin1(kJobsSql));
    const int project = jobs.GetFieldIndex(QStringLiteral("ProjectName"));
    const int client = jobs.GetFieldIndex(QStringLiteral("ClientName"));
    const int jobLongName = jobs.GetFieldIndex(QStringLiteral("LongName"));
    const int jobRefnum = jobs.GetFieldIndex(QStringLiteral("Refnum"));
    const int jobTimestamp = jobs.GetFieldIndex(QStringLiteral("Timestamp"));
    for (; !jobs.IsEOF(); jobs.MoveNext()) {
        const std::optional<QString> line = QuickbooksFormatJob(
            jobs.GetFieldValue(client).toString(), linkedName(jobs, project, jobLongName),
            jobs.GetFieldValue(jobRefnum).toString(), jobs.GetFieldValue(jobTimestamp).toString());
        // A project with an empty name gives no line.
        if (line)
            out.WriteLine(*line);
    }
}

void writeTimeEntries(CExchangeFile &out, hvdb::CDaoDatabase &db,
                      const SelectionCondition &condition, const QString &employee)
{
    out.WriteLine(QString::fromLatin1(kTimeHeader));
    const LinkNames links(db);
    hvdb::CDaoRecordset rs(&db);
    // The condition may name any table of the time overview's FROM clause, so the query has to use
    // that clause. One pass in order is enough, hence the forward-only set.
    OpenSelection(rs, QLatin1String(kTimeSelect) + QLatin1String(kTimeOverviewFromWithCategory),
                  condition, QLatin1String(kTimeOrder), hvdb::dbOpenForwardOnly);
    // The positions are resolved once, before the loop, rather than for each entry.
    const auto field = [&rs](const char *name) { return rs.GetFieldIndex(QLatin1String(name)); };
    const int start = field("StartTime"), end = field("EndTime"), clientId = field("ClientId"),
              projectId = field("ProjectId"), activityId = field("ActivityId"),
              client = field("ClientName"), project = field("ProjectName"),
              activity = field("ActivityName"), category = field("CategoryName"),
              reference = field("Reference"), chargeCode = field("ChargeCode");
    QuickbooksTimeAct row;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        row.start = rs.GetFieldValue(start).toDate();
        row.end = rs.GetFieldValue(end).toDate();
        // 5, 20 and 1 are the link table ids of clients, projects and activities, the same as in
        // the joins of the list queries.
        row.client = links.name(5, rs.GetFieldValue(clientId), rs.GetFieldValue(client).toString());
        row.project =
            links.name(20, rs.GetFieldValue(projectId), rs.GetFieldValue(project).toString());
        row.activity =
            links.name(1, rs.GetFieldValue(activityId), rs.GetFieldValue(activity).toString());
        row.category = rs.GetFieldValue(category).toString();
        row.reference = rs.GetFieldValue(reference).toString();
        row.chargeCode = rs.GetFieldValue(chargeCode);
        out.WriteLine(QuickbooksFormatTimeAct(row, employee));
    }
}

// Step 4: the scratch file's lines, as they are. False when it cannot be read.
bool copyScratchFile(CExchangeFile &out, const QString &scratchPath)
{
    QFile scratch(scratchPath);
    if (!scratch.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = scratch.readAll();
    if (scratch.error() != QFileDevice::NoError)
        return false;
    QList<QByteArray> lines = text.split('\n');
    // Text ending in a line break splits into one empty piece too many: "a\n" gives "a" and "".
    // Dropping it avoids an extra blank line.
    if (text.endsWith('\n'))
        lines.removeLast();
    for (QByteArray &line : lines) {
        // Lines ending in LF or CR LF both come out with CR LF. The bytes are otherwise passed on
        // without any change of encoding.
        if (line.endsWith('\r'))
            line.chop(1);
        out.WriteBytes(line + "\r\n");
    }
    return true;
}

} // namespace

// Cuts the parts between colons to n characters and keeps the colons. With n = 5, "Smith &
// Co:Website" becomes "Smith:Websi".
QString CutNameSegments(const QString &name, int n)
{
    if (name.size() <= n)
        return name; // no part can be longer
    QString out;
    out.reserve(name.size());
    int counter = 0;
    for (const QChar c : name) {
        if (c == QLatin1Char(':')) {
            out += c;
            // A colon starts a new part with its full allowance; the colon itself is not counted.
            counter = 0;
            continue;
        }
        if (counter < n)
            out += c;
        ++counter;
    }
    return out;
}

QString QuickbooksFormatItem(const QString &name, const QString &refnum, const QString &timestamp)
{
    // The name is cut before it is quoted, so the quotes neither use up the length nor lose their
    // closing mark. Passing the three values to one arg() call keeps a "%2" inside a name from
    // being taken as a placeholder.
    return QStringLiteral("INVITEM\t%1\t%2\t%3\tSERV")
        .arg(quotedWithComma(CutNameSegments(ExchangeFieldText(name), kItemNameLength)),
             orZero(refnum), orZero(timestamp));
}

QString QuickbooksFormatCustomer(const QString &name, const QString &refnum,
                                 const QString &timestamp)
{
    return QStringLiteral("CUST\t%1\t%2\t%3")
        .arg(quotedWithComma(CutNameSegments(ExchangeFieldText(name), kCustomerNameLength)),
             orZero(refnum), orZero(timestamp));
}

std::optional<QString> QuickbooksFormatJob(const QString &clientName, const QString &projectName,
                                           const QString &refnum, const QString &timestamp)
{
    if (projectName.isEmpty())
        return std::nullopt;
    // The two halves are cut separately, so a long client name takes nothing from the project's
    // length. Quoting comes after joining: a comma in either half puts the quotes around the whole
    // pair.
    const QString job = CutNameSegments(ExchangeFieldText(clientName), kCustomerNameLength)
        + QLatin1Char(':') + CutNameSegments(ExchangeFieldText(projectName), kCustomerNameLength);
    return QStringLiteral("CUST\t%1\t%2\t%3")
        .arg(quotedWithComma(job), orZero(refnum), orZero(timestamp));
}

void QuickbooksDuration(double spanDays, int &hours, int &minutes)
{
    const double h24 = 24.0 * spanDays;
    hours = int(std::trunc(std::trunc(h24) + 0.005));
    minutes = int(std::trunc(60.0 * (h24 - hours) + 0.5));
    // Rounding can reach a full hour: 1 h 59 min 40 s gives 1 hour and 60 minutes, which becomes 2
    // hours and 0 minutes.
    if (minutes == 60) {
        ++hours;
        minutes = 0;
    }
}

QString QuickbooksFormatTimeAct(const QuickbooksTimeAct &row, const QString &employee)
{
    int hours = 0, minutes = 0;
    QuickbooksDuration(row.end.days - row.start.days, hours, minutes);
    char duration[32];
    // Pads both numbers to two digits, as in "01:30". Hours do not wrap at 24, so a longer span
    // keeps its full count.
    std::snprintf(duration, sizeof duration, "%.2d:%.2d", hours, minutes);
    // A NULL charge code counts as 0. Codes 0 and 2 give billing status 1, and other codes give 0.
    const int charge = row.chargeCode.isNull() ? 0 : row.chargeCode.toLong();
    const int billing = charge == 0 || charge == 2 ? 1 : 0;
    // Client, project and activity are cut to the same lengths as in the list rows, so that an
    // entry carries the name its list row has.
    QString job = CutNameSegments(ExchangeFieldText(row.client), kCustomerNameLength);
    if (!row.project.isEmpty())
        job +=
            QLatin1Char(':') + CutNameSegments(ExchangeFieldText(row.project), kCustomerNameLength);
    // One value for each column of kTimeHeader. The empty string holds the place of PITEM; without
    // it the duration and all that follows would move one column to the left. The category goes
    // into PROJ and the reference into NOTE.
    const QStringList fields = {
        QStringLiteral("TIMEACT"),
        FormatExchangeDate(row.start, false),
        job,
        ExchangeFieldText(employee),
        CutNameSegments(ExchangeFieldText(row.activity), kItemNameLength),
        QString(),
        QString::fromLatin1(duration),
        ExchangeFieldText(row.category),
        CleanFreeText(row.reference, 1000),
        QStringLiteral("N"),
        QString::number(billing),
    };
    return fields.join(QLatin1Char('\t'));
}

void QuickbooksExportTime(const QString &path, const SelectionCondition &condition,
                          ExchangeHost &host)
{
    // Asked before the output is created, so cancelling the question ends the export without
    // touching the path.
    const std::optional<QString> employee = host.AskQuickBooksEmployee();
    if (!employee)
        return;
    CExchangeFile out;
    if (!out.Create(path)) {
        AfxMessageBox(AfxFormatString1(IDS_CANNOT_OPEN_FILE, path), MB_ICONSTOP);
        return;
    }
    const QString scratchPath = QuickbooksScratchPath(g_pDoc->m_strDBPath);
    if (!copyScratchFile(out, scratchPath)) {
        // The output is closed before the dialog appears. At this point no list or time entry has
        // been written.
        out.Close();
        host.ShowErrorDialog(AfxFormatString1(IDS_NO_QB_SCRATCH_FILE, scratchPath),
                             LoadString(IDS_QB_IMPORT_LIST_FIRST));
        return;
    }
    // An engine error in one section skips the remaining ones. Lines already written stay in the
    // output, and control still reaches Close() below.
    try {
        writeItems(out, g_pDoc->m_db);
        writeCustomers(out, g_pDoc->m_db);
        writeTimeEntries(out, g_pDoc->m_db, condition, *employee);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("QuickbooksExportTime %d: %s\n", e), MB_ICONSTOP);
    }
    // Reports output that could not be completed; after an engine error this can be a second
    // message.
    if (!out.Close())
        AfxMessageBox(AfxFormatString1(IDS_EXPORT_INCOMPLETE, path), MB_ICONSTOP);
}
