#include "core/QuickbooksImport.h"

#include "core/DaoErrorText.h"
#include "core/ExchangeHost.h"
#include "core/ExchangeText.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/QuickBooksActvQry.h"
#include "core/QuickBooksClientQry.h"
#include "core/QuickBooksProjectQry.h"
#include "resources/StringTable.h"

#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoWorkspace.h"
#include "hvsys/System.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr int kMaxNameLength = 64;
// What one read of the file takes at most: the characters of a line, its line feed included.
// A longer line is read as several.
constexpr qsizetype kMaxReadLength = 510;

struct IifFile {
    std::vector<QString> reads; // lines, or parts of longer ones, without their line ends
    QString problem;            // why the file is refused; empty when it is not
};

QString withoutLineEnd(QString text)
{
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

// Columns a header line announces: its tab-separated names, trailing empty ones not counted.
int headerColumns(QString header)
{
    while (header.endsWith(QLatin1Char('\t')))
        header.chop(1);
    return int(header.count(QLatin1Char('\t'))) + 1;
}

// Whether a whole line of the file is a record that has been cut short: a service item without
// its type, a customer without its time stamp, or the file's last line, which has no line end,
// shorter than its header line.
bool isCutShort(const QString &line, bool lastWithoutEnd, QHash<QString, int> &headers)
{
    IifFields fields;
    const int n = SplitIifLine(line, fields);
    if (n == 0)
        return false;
    const QString &kind = fields[0];
    if (kind.startsWith(QLatin1Char('!'))) {
        headers.insert(kind.mid(1), headerColumns(line));
        return false;
    }
    if ((kind == QLatin1String("INVITEM") && n < 5) || (kind == QLatin1String("CUST") && n < 4))
        return true;
    const auto header = headers.constFind(kind);
    return lastWithoutEnd && header != headers.cend()
        && line.count(QLatin1Char('\t')) + 1 < *header;
}

// The file as the import reads it: text mode (CR LF is a line feed), Windows-1252, in reads of
// at most 510 characters; refused when it holds binary data or a record cut short.
IifFile readIifFile(const QByteArray &raw, const QString &path)
{
    IifFile file;
    if (raw.contains('\0')) {
        file.problem = AfxFormatString1(IDS_IIF_NOT_TEXT, path);
        return file;
    }
    QByteArray text = raw;
    text.replace("\r\n", "\n");
    QHash<QString, int> headers;
    int lineNumber = 1;
    for (qsizetype pos = 0; pos < text.size(); ++lineNumber) {
        const qsizetype lineFeed = text.indexOf('\n', pos);
        const qsizetype end = lineFeed < 0 ? text.size() : lineFeed + 1;
        const QString line = withoutLineEnd(hvsys::fromCp1252(text.mid(pos, end - pos)));
        if (isCutShort(line, lineFeed < 0, headers)) {
            file.problem = AfxFormatString2(IDS_IIF_LINE_CUT, path, QString::number(lineNumber));
            file.reads.clear();
            return file;
        }
        for (qsizetype at = pos; at < end; at += kMaxReadLength) {
            const QByteArray part = text.mid(at, qMin(kMaxReadLength, end - at));
            file.reads.push_back(withoutLineEnd(hvsys::fromCp1252(part)));
        }
        pos = end;
    }
    return file;
}

// The id of the best of the rows: the shortest name (an exact match first), then the lowest
// id; nullopt for none.
template<typename Name, typename Id>
std::optional<std::int32_t> bestMatch(hvdb::CDaoRecordset &rs, Name name, Id id)
{
    std::optional<std::pair<qsizetype, std::int32_t>> best;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const auto key = std::make_pair(name().size(), id());
        if (!best || key < *best)
            best = key;
    }
    if (!best)
        return std::nullopt;
    return best->second;
}

hvdb::Value textOrNull(const QString &text)
{
    return text.isEmpty() ? hvdb::Value() : hvdb::Value(text);
}

// Adds an activity, client or project with its name cut to 64 characters; its new id.
std::int32_t addItem(const char *table, const char *key, const char *nameColumn,
                     const QString &name, std::int32_t clientId = hvdb::kNoId)
{
    hvdb::CDaoRecordset rs(&g_pDoc->m_db);
    rs.Open(hvdb::dbOpenDynaset,
            QStringLiteral("SELECT * FROM %1 WHERE (%1.%2 = 0);")
                .arg(QLatin1String(table), QLatin1String(key)));
    rs.AddNew();
    rs.SetFieldValue(QLatin1String(nameColumn), hvdb::Value(name.left(kMaxNameLength)));
    if (clientId != hvdb::kNoId)
        rs.SetFieldValue(QStringLiteral("ClientId"), hvdb::Value(clientId));
    rs.Update();
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    const std::int32_t id = rs.GetFieldValue(QLatin1String(key)).toLong();
    rs.Close();
    return id;
}

// Writes the item's link row: the QuickBooks name, reference number (field 2) and time stamp
// (field 3), under the item's id and its table's id.
void writeLink(std::int32_t tableId, std::int32_t entryId, const QString &longName,
               const IifFields &fields)
{
    const auto run = [&](const char *sql) {
        hvdb::CDaoQueryDef qd(&g_pDoc->m_db);
        qd.Create(QString(), QLatin1String(sql));
        qd.SetParamValue(QStringLiteral("pTableId"), hvdb::Value(tableId));
        qd.SetParamValue(QStringLiteral("pEntryId"), hvdb::Value(entryId));
        qd.SetParamValue(QStringLiteral("pLongName"), textOrNull(longName));
        qd.SetParamValue(QStringLiteral("pRefnum"), textOrNull(fields[2]));
        qd.SetParamValue(QStringLiteral("pTimestamp"), textOrNull(fields[3]));
        qd.Execute(hvdb::dbFailOnError);
        return qd.GetRecordsAffected();
    };
    if (run("PARAMETERS [pTableId] Long, [pEntryId] Long, [pLongName] Text ( 255 ), [pRefnum] "
            "Text ( 255 ), [pTimestamp] Text ( 255 ); UPDATE tblQuickbooks SET "
            "tblQuickbooks.LongName = [pLongName], tblQuickbooks.Refnum = [pRefnum], "
            "tblQuickbooks.Timestamp = [pTimestamp] WHERE ((tblQuickbooks.TableId = [pTableId]) "
            "AND (tblQuickbooks.EntryId = [pEntryId]));")
        == 0)
        run("PARAMETERS [pTableId] Long, [pEntryId] Long, [pLongName] Text ( 255 ), [pRefnum] "
            "Text ( 255 ), [pTimestamp] Text ( 255 ); INSERT INTO tblQuickbooks ( TableId, "
            "EntryId, LongName, Refnum, [Timestamp] ) VALUES ([pTableId], [pEntryId], "
            "[pLongName], [pRefnum], [pTimestamp]);");
}

// The client of a job's customer part: the best of the clients whose name begins with it.
std::optional<std::int32_t> firstClientId(const QString &clientPart)
{
    CQuickBooksClientQry rs(&g_pDoc->m_db);
    rs.OpenByNamePrefix(clientPart);
    return bestMatch(
        rs, [&rs] { return rs.m_strClientName; }, [&rs] { return rs.m_lClientId; });
}

void importClient(const QString &name, const IifFields &fields)
{
    std::optional<std::int32_t> id = firstClientId(name);
    if (!id)
        id = addItem("tblClient", "ClientId", "ClientName", name); // no message when cut
    writeLink(5, *id, name, fields);
}

void importJob(const QString &name, const IifFields &fields)
{
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    const QString clientPart = name.left(colon);
    const QString projectPart = name.mid(colon + 1); // further colons stay in the project
    if (projectPart.size() > kMaxNameLength)
        AfxMessageBox(LoadString(IDS_QB_ITEM_TOO_LONG), MB_OK);
    // The projects of the best of the clients whose name begins with the customer part. Without
    // such a client the project is looked for, and made, without a client, so that importing
    // the file again finds the project made the first time.
    const std::int32_t clientId = firstClientId(clientPart).value_or(hvdb::kNoId);
    CQuickBooksProjectQry rs(&g_pDoc->m_db);
    rs.OpenByNamePrefix(projectPart, clientId);
    std::optional<std::int32_t> id = bestMatch(
        rs, [&rs] { return rs.m_strProjectName; }, [&rs] { return rs.m_lProjectId; });
    rs.Close();
    if (!id)
        id = addItem("tblProject", "ProjectId", "ProjectName", projectPart, clientId);
    writeLink(20, *id, projectPart, fields);
}

void deleteLinks()
{
    hvdb::CDaoQueryDef qd(&g_pDoc->m_db);
    qd.Create(QString(), QStringLiteral("DELETE * from tblQuickbooks;"));
    qd.Execute(hvdb::dbFailOnError);
}

QString cutAtLineBreak(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n'))
            return text.left(i);
    return text;
}

void writeScratchLine(QSaveFile &scratch, const QString &line)
{
    scratch.write(hvsys::toCp1252(line) + "\r\n");
}

// One read of the file, by its record kind; counts the items and customers.
void importRead(const QString &read, QSaveFile &scratch, int &count)
{
    IifFields fields;
    const int n = SplitIifLine(read, fields);
    if (n == 0)
        return;
    const QString &kind = fields[0];
    if (kind == QLatin1String("!TIMERHDR") || kind == QLatin1String("!EMP")
        || kind == QLatin1String("EMP")) {
        writeScratchLine(scratch, cutAtLineBreak(read));
    } else if (kind == QLatin1String("TIMERHDR")) {
        fields[2] = QStringLiteral("52");
        fields[5] = QStringLiteral("Y");
        QStringList written(fields.begin(), fields.begin() + n);
        writeScratchLine(scratch, written.join(QLatin1Char('\t')));
    } else if (kind == QLatin1String("INVITEM") && fields[4] == QLatin1String("SERV")) {
        QuickbooksImportItem(fields);
        ++count;
    } else if (kind == QLatin1String("CUST")) {
        QuickbooksImportCustomer(fields);
        ++count;
    }
}

void reportDatabaseError(const hvdb::CDaoException &e)
{
    AfxMessageBox(DaoErrorText("QuickbooksImportItemList %d: %s\n", e), MB_ICONSTOP);
}

class WaitShown
{
public:
    WaitShown(ExchangeHost &host, const QString &message) : m_host(host)
    {
        m_host.BeginWait(message);
    }
    ~WaitShown() { m_host.EndWait(); }
    WaitShown(const WaitShown &) = delete;
    WaitShown &operator=(const WaitShown &) = delete;

private:
    ExchangeHost &m_host;
};

} // namespace

int SplitIifLine(const QString &line, IifFields &fields)
{
    for (QString &field : fields)
        field.clear();
    int count = 0;
    qsizetype pos = 0;
    while (count < kIifFieldCount && pos < line.size()) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'), pos);
        if (tab < 0) {
            fields[size_t(count++)] = line.mid(pos);
            break;
        }
        fields[size_t(count++)] = line.mid(pos, tab - pos);
        pos = tab + 1;
    }
    return count;
}

QString QuickbooksPrefixPattern(const QString &name)
{
    QString pattern;
    for (const QChar c : name.left(kMaxNameLength)) {
        if (c == QLatin1Char('[') || c == QLatin1Char('*') || c == QLatin1Char('?')
            || c == QLatin1Char('#')) {
            pattern += QLatin1Char('[');
            pattern += c;
            pattern += QLatin1Char(']');
        } else {
            pattern += c;
        }
    }
    return pattern + QLatin1Char('*');
}

void QuickbooksImportItem(const IifFields &fields)
{
    const QString &name = fields[1];
    if (name.isEmpty())
        return;
    CQuickBooksActvQry rs(&g_pDoc->m_db);
    rs.OpenByNamePrefix(name);
    std::optional<std::int32_t> id = bestMatch(
        rs, [&rs] { return rs.m_strActivityName; }, [&rs] { return rs.m_lActivityId; });
    rs.Close();
    if (!id) {
        if (name.size() > kMaxNameLength)
            AfxMessageBox(LoadString(IDS_QB_ITEM_TOO_LONG), MB_OK);
        id = addItem("tblActivity", "ActivityId", "ActivityName", name);
    }
    writeLink(1, *id, name, fields);
}

void QuickbooksImportCustomer(const IifFields &fields)
{
    QString name = fields[1];
    // QuickBooks puts a name that holds a comma between double quotes; only those quotes go.
    if (name.size() >= 2 && name.contains(QLatin1Char(',')) && name.startsWith(QLatin1Char('"'))
        && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    if (name.isEmpty())
        return;
    if (name.contains(QLatin1Char(':')))
        importJob(name, fields);
    else
        importClient(name, fields);
}

void QuickbooksImportItemList(const QString &path, ExchangeHost &host)
{
    QFile in(path);
    QByteArray raw;
    if (in.open(QIODevice::ReadOnly))
        raw = in.readAll();
    if (!in.isOpen() || in.error() != QFileDevice::NoError) {
        AfxMessageBox(QStringLiteral("Could not open file: ") + path, MB_ICONSTOP);
        return;
    }
    in.close();
    const IifFile file = readIifFile(raw, path);
    if (!file.problem.isEmpty()) {
        AfxMessageBox(file.problem, MB_ICONSTOP);
        return;
    }
    const QString scratchPath = QuickbooksScratchPath(g_pDoc->m_strDBPath);
    QSaveFile scratch(scratchPath);
    if (!scratch.open(QIODevice::WriteOnly)) {
        AfxMessageBox(AfxFormatString1(IDS_CANNOT_OPEN_FILE, scratchPath), MB_ICONSTOP);
        return;
    }
    hvdb::TransactionGuard transaction(*g_pDoc->m_db.workspace());
    try {
        deleteLinks();
    } catch (const hvdb::CDaoException &e) {
        reportDatabaseError(e); // nothing changed: the old links and scratch file stay
        scratch.cancelWriting();
        return;
    }
    int count = 0;
    {
        WaitShown wait(host, LoadString(IDS_IMPORTING_QB));
        try {
            for (const QString &read : file.reads)
                importRead(read, scratch, count);
        } catch (const hvdb::CDaoException &e) {
            reportDatabaseError(e); // the rows written before it stay
        }
        bool committed = true;
        try {
            transaction.commit();
        } catch (const hvdb::CDaoException &e) {
            reportDatabaseError(e); // rolled back: the old scratch file belongs to the old links
            committed = false;
            count = 0;
        }
        if (!committed)
            scratch.cancelWriting();
        else if (!scratch.commit())
            AfxMessageBox(AfxFormatString1(IDS_CANNOT_OPEN_FILE, scratchPath), MB_ICONSTOP);
        AfxMessageBox(CrtFormatId(IDS_IMPORTED_RECORDS, count), MB_ICONINFORMATION);
    }
}
