/*
 * Turns the rows of a selection into tab-separated lines of a text file. Both exports call
 * exportLines with their own SELECT, order and line writer; it asks for the nickname, creates the
 * file, opens the recordset and hands both to the writer. The writer copies each record into a
 * plain row struct, and the two format functions turn that struct into a line without touching the
 * database or the file. Column names in the SELECT texts and in the writers have to match.
 */
#include "core/TimeslipsExport.h"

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

#include "hvdb/DaoRecordset.h"

#include <functional>

namespace {

const char kTimeSelect[] =
    "SELECT tblTime.StartTime, tblTime.EndTime, tblTime.Reference, tblTime.Notes, "
    "tblClient.ClientName, tblProject.ProjectName, tblActivity.ActivityName, "
    "tblCategory.CategoryName ";
// The id settles the order of entries that start at the same moment, so repeated exports of the
// same data list them alike.
const char kTimeOrder[] = "ORDER BY tblTime.StartTime, tblTime.TimeId";
const char kExpenseSelect[] =
    "SELECT tblExpense.ExpenseTime, tblExpense.BusinessPurpose, tblExpense.Notes, "
    "tblExpense.ExpenseAmount, tblExpenseType.ExpenseTypeName, tblClient.ClientName, "
    "tblProject.ProjectName ";
const char kExpenseOrder[] = "ORDER BY tblExpense.ExpenseTime, tblExpense.ExpenseId";

int fieldIndex(const hvdb::CDaoRecordset &rs, const char *name)
{
    return rs.GetFieldIndex(QLatin1String(name));
}

void writeTimeLines(CExchangeFile &out, hvdb::CDaoRecordset &rs, const QString &nickname)
{
    const int start = fieldIndex(rs, "StartTime"), end = fieldIndex(rs, "EndTime"),
              client = fieldIndex(rs, "ClientName"), project = fieldIndex(rs, "ProjectName"),
              activity = fieldIndex(rs, "ActivityName"), reference = fieldIndex(rs, "Reference"),
              notes = fieldIndex(rs, "Notes");
    // One row serves all records: each pass assigns every member, so nothing is left over from the
    // entry before. A member added to the struct needs an assignment here too.
    TimeslipsTimeRow row;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        row.start = rs.GetFieldValue(start).toDate();
        row.end = rs.GetFieldValue(end).toDate();
        row.client = rs.GetFieldValue(client).toString();
        row.project = rs.GetFieldValue(project).toString();
        row.activity = rs.GetFieldValue(activity).toString();
        row.reference = rs.GetFieldValue(reference).toString();
        row.notes = rs.GetFieldValue(notes).toString();
        out.WriteLine(TimeslipsFormatTime(row, nickname));
    }
}

void writeExpenseLines(CExchangeFile &out, hvdb::CDaoRecordset &rs, const QString &nickname)
{
    const int time = fieldIndex(rs, "ExpenseTime"), type = fieldIndex(rs, "ExpenseTypeName"),
              client = fieldIndex(rs, "ClientName"), project = fieldIndex(rs, "ProjectName"),
              amount = fieldIndex(rs, "ExpenseAmount"), purpose = fieldIndex(rs, "BusinessPurpose"),
              notes = fieldIndex(rs, "Notes");
    TimeslipsExpenseRow row;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        row.expenseTime = rs.GetFieldValue(time).toDate();
        row.expenseType = rs.GetFieldValue(type).toString();
        row.client = rs.GetFieldValue(client).toString();
        row.project = rs.GetFieldValue(project).toString();
        row.amount = rs.GetFieldValue(amount).toCurrency();
        row.businessPurpose = rs.GetFieldValue(purpose).toString();
        row.notes = rs.GetFieldValue(notes).toString();
        out.WriteLine(TimeslipsFormatExpense(row, nickname));
    }
}

using LineWriter = std::function<void(CExchangeFile &, hvdb::CDaoRecordset &, const QString &)>;

// The steps both exports share: nickname, file, the selection's rows, the error reports.
void exportLines(const QString &path, const SelectionCondition &condition, ExchangeHost &host,
                 const QString &selectFrom, const QString &orderBy, const LineWriter &write,
                 const char *errorFormat)
{
    // Comes before Create so that Cancel leaves a file already at that path as it was. An empty
    // string is not a cancel: the export goes on with it.
    const std::optional<QString> nickname = host.AskTimeslipsNickname();
    if (!nickname)
        return;
    CExchangeFile out;
    if (!out.Create(path)) {
        AfxMessageBox(AfxFormatString1(IDS_CANNOT_OPEN_FILE, path), MB_ICONSTOP);
        return;
    }
    // The error is caught here rather than passed on so that Close still runs and the lines
    // written so far are kept. The recordset lives inside the block and is gone before the message
    // appears.
    try {
        hvdb::CDaoRecordset rs(&g_pDoc->m_db);
        OpenSelection(rs, selectFrom, condition, orderBy, hvdb::dbOpenForwardOnly);
        write(out, rs, *nickname);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText(errorFormat, e), MB_ICONSTOP);
    }
    // Runs after a database error as well, so one export can show two messages.
    if (!out.Close())
        AfxMessageBox(AfxFormatString1(IDS_EXPORT_INCOMPLETE, path), MB_ICONSTOP);
}

} // namespace

QString TimeslipsFormatTime(const TimeslipsTimeRow &row, const QString &nickname)
{
    // Nine fields, empty ones included, so each line has eight tabs and a column keeps its place.
    // Only the start's date is written: an entry from 03/01/1998 23:30 to 03/02/1998 00:15 begins
    // with 03/01/1998, 23:30 and 00:15.
    const QStringList fields = {
        FormatExchangeDate(row.start, true),
        FormatExchangeTime(row.start),
        FormatExchangeTime(row.end),
        ExchangeFieldText(nickname),
        ExchangeFieldText(row.client),
        ExchangeFieldText(row.project),
        ExchangeFieldText(row.activity),
        CleanFreeText(row.reference),
        CleanFreeText(row.notes),
    };
    return fields.join(QLatin1Char('\t'));
}

QString TimeslipsFormatExpense(const TimeslipsExpenseRow &row, const QString &nickname)
{
    // Eight fields joined by seven tabs. An amount of 12.5 becomes 12.50 where the locale's
    // decimal sign is a point; its currency is not written.
    const QStringList fields = {
        FormatExchangeDate(row.expenseTime, true),
        ExchangeFieldText(nickname),
        ExchangeFieldText(row.expenseType),
        ExchangeFieldText(row.client),
        ExchangeFieldText(row.project),
        CrtFormat("%.2f", row.amount.toDouble()),
        CleanFreeText(row.businessPurpose),
        CleanFreeText(row.notes),
    };
    return fields.join(QLatin1Char('\t'));
}

void TimeslipsExportTime(const QString &path, const SelectionCondition &condition,
                         ExchangeHost &host)
{
    exportLines(path, condition, host,
                QLatin1String(kTimeSelect) + QLatin1String(kTimeOverviewFromWithCategory),
                QLatin1String(kTimeOrder), writeTimeLines, "TimeslipsExportTime %d: %s\n");
}

void TimeslipsExportExpense(const QString &path, const SelectionCondition &condition,
                            ExchangeHost &host)
{
    exportLines(path, condition, host,
                QLatin1String(kExpenseSelect) + QLatin1String(kExpenseSelectionFrom),
                QLatin1String(kExpenseOrder), writeExpenseLines, "TimeslipsExportExpense %d: %s\n");
}
