/*
 * Fills g_settings for one run from the registry and, when one is set, from the look-up file.
 * ReadConduitSettings finds the conduit's entry, reads its options over the defaults, then the
 * desktop program's database path, and last lets LookupHandheldUser replace that path with the
 * user's own. The order matters, since each later source overrides the earlier one.
 */
#include "ConduitSettings.h"

#include "ConduitLog.h"
#include "ConduitRegistry.h"
#include "ConduitStrings.h"
#include "ConduitTextException.h"
#include "LookupTable.h"
#include "hvtable/CategoryMgr.h"

#include <QFile>

ConduitSettings g_settings;

const QString kHotSyncKeyUsRobotics = QStringLiteral("Software\\U.S. Robotics\\Pilot Desktop");
const QString kHotSyncKeyPalm = QStringLiteral("Software\\Palm Computing\\Pilot Desktop");
const QString kDesktopDataKey = QStringLiteral("Software\\Pemrik Software\\Horavant\\Data");

namespace {

constexpr std::uint32_t kCreatorTime = 0x54696D65; // 'Time'
constexpr std::uint32_t kCreatorXpns = 0x58706E73; // 'Xpns'
constexpr int kMaxEntries = 50;
constexpr int kShortText = 10;
constexpr int kLongText = 260;

// The conduit's entry under the manager's key; empty when there is none.
QString findEntry()
{
    QString manager = kHotSyncKeyUsRobotics;
    // The second key is tried only when the first does not exist, not when the first merely lacks
    // an entry for the conduit.
    if (!RegKeyExists(manager)) {
        manager = kHotSyncKeyPalm;
        if (!RegKeyExists(manager))
            return QString();
    }
    for (int i = 0; i < kMaxEntries; ++i) {
        const QString entry =
            manager + QLatin1Char('\\') + QString::asprintf("%s%i", "Application", i);
        // The numbering must have no gaps: with Application0 and Application2 present, the search
        // ends at 1 and never sees 2.
        if (!RegKeyExists(entry))
            return QString();
        // Reset for each entry, because RegReadDword keeps the bytes a short value does not cover
        // and would mix in the previous creator.
        std::uint32_t creator = 0;
        if (RegReadDword(entry, QStringLiteral("Creator"), &creator) == ERROR_SUCCESS
            && (creator == kCreatorTime || creator == kCreatorXpns))
            return entry;
    }
    return QString();
}

void readOptions(const QString &entry, ConduitSettings &s)
{
    const struct {
        const char *name;
        std::uint32_t *value;
    } dwords[] = {
        {"MSAccessIntegrate", &s.MSAccessIntegrate}, {"QIFIntegrate", &s.QIFIntegrate},
        {"QIFFilesToInclude", &s.QIFFilesToInclude}, {"ExportTextFiles", &s.ExportTextFiles},
        {"ColNameHeader", &s.ColNameHeader},         {"TimestampTextFiles", &s.TimestampTextFiles},
        {"FieldSeparator", &s.FieldSeparator},       {"10Doubles", &s.TenDoubles},
        {"MultiUserMode", &s.MultiUserMode},
    };
    // The results are ignored on purpose of the defaults: a failed read leaves the member as it
    // was.
    for (const auto &d : dwords)
        RegReadDword(entry, QLatin1String(d.name), d.value);
    // The limit includes the terminator, so a format may have 9 characters; the default "%m/%d/%Y"
    // has 8.
    RegReadText(entry, QStringLiteral("DateFormat"), kShortText, &s.DateFormat);
    RegReadText(entry, QStringLiteral("TimeFormat"), kShortText, &s.TimeFormat);
    RegReadText(entry, QStringLiteral("ExportCommandLine"), kLongText, &s.ExportCommandLine);
    RegReadText(entry, QStringLiteral("LookupFile"), kLongText, &s.LookupFile);
}

} // namespace

bool CompareNoCase(const QByteArray &a, const QByteArray &b)
{
    return hvtable::equalsNoCase1252(a.toStdString(), b.toStdString());
}

bool ReadConduitSettings(const QByteArray &userName)
{
    // Every run starts from the defaults: nothing of the previous run carries over.
    g_settings = ConduitSettings();
    const QString entry = findEntry();
    if (entry.isEmpty())
        return false;
    readOptions(entry, g_settings);
    if (RegKeyExists(kDesktopDataKey))
        RegReadText(kDesktopDataKey, QStringLiteral("DatabasePath"), kLongText,
                    &g_settings.DatabasePath);
    // Without a look-up file, MultiUserMode keeps the value read from the entry.
    if (g_settings.LookupFile.isEmpty())
        return true;
    try {
        LookupHandheldUser(g_settings.LookupFile, userName);
        // Also reached when the file could not be opened, since LookupHandheldUser then returns
        // normally. The mode makes syncItems send the item database from desktop to handheld.
        g_settings.MultiUserMode = 1;
        return true;
    } catch (const ConduitTextException &e) {
        QByteArray text = LoadConduitString(IDS_INIT_PROBLEM);
        AddLogEntry(text.replace("%s", e.message()), slInitProblem);
        return false;
    }
}

void LookupHandheldUser(const QString &path, const QByteArray &userName)
{
    CLookupTable table;
    if (table.Open(5, path) != CLookupTable::eOk)
        return;
    bool found = false;
    // Column 0 holds the user names, matched without regard to letter case.
    table.FindRow(0, CompareNoCase, userName, found);
    if (!found)
        throw ConduitTextException(LoadConduitString(IDS_NOT_IN_LOOKUP));
    QByteArray path2;
    bool present = false;
    // Without a usable column 2 the path from the registry stays in force.
    if (table.GetColumn(2, path2, present) == CLookupTable::eOk && present)
        g_settings.DatabasePath = QFile::decodeName(path2);
    table.Close();
}
