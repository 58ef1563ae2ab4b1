// The registry form of the conduit's registration.
#include "ConduitSetupApp.h"

#include "RegBuffer.h"

#include "hvreg/Transaction.h"

using namespace regbuf;

namespace {

QString entryKey(const QString &hotSyncKey, int i)
{
    return hotSyncKey + QStringLiteral("\\Application%1").arg(i);
}

bool isConduitEntry(const QString &entry)
{
    std::uint32_t creator = 0;
    return queryDword(entry, QStringLiteral("Creator"), creator) == ERROR_SUCCESS
        && (creator == CConduitSetupApp::kCreatorTime || creator == CConduitSetupApp::kCreatorXpns);
}

int readDword(const QString &entry, const char *name, std::uint32_t defaultValue)
{
    std::uint32_t value = defaultValue;
    queryDword(entry, QString::fromLatin1(name), value);
    return static_cast<int>(value);
}

QString readString(const QString &entry, const char *name, int bufferSize,
                   const QString &defaultValue)
{
    QString value = defaultValue;
    queryString(entry, QString::fromLatin1(name), bufferSize, value);
    return value;
}

bool writeDword(const QString &entry, const char *name, int value)
{
    return setDword(entry, QString::fromLatin1(name), static_cast<std::uint32_t>(value))
        == ERROR_SUCCESS;
}

bool writeString(const QString &entry, const char *name, const QString &value)
{
    return setString(entry, QString::fromLatin1(name), value) == ERROR_SUCCESS;
}

} // namespace

QString CConduitSetupApp::HotSyncKey()
{
    for (const char *key : {kHotSyncKey, kHotSyncKey2}) {
        if (keyExists(QString::fromLatin1(key)))
            return QString::fromLatin1(key);
    }
    return QString();
}

bool CConduitSetupApp::LoadConduitSettings()
{
    if (m_bWin32s)
        return LoadConduitSettingsFromIni();
    bool found = false;
    if (const QString hotSync = HotSyncKey(); !hotSync.isEmpty()) {
        for (int i = 0; keyExists(entryKey(hotSync, i)); ++i) {
            if (isConduitEntry(entryKey(hotSync, i))) {
                ReadOptions(entryKey(hotSync, i));
                found = true;
                break;
            }
        }
    }
    QString path;
    if (queryString(QString::fromLatin1(kDataKey), QStringLiteral("DatabasePath"), 260, path)
        == ERROR_SUCCESS)
        m_strDatabasePath = path;
    return found;
}

void CConduitSetupApp::ReadOptions(const QString &entry)
{
    m_nIntegrate = readDword(entry, "Integrate", 1);
    m_nMSAccessIntegrate = readDword(entry, "MSAccessIntegrate", 1);
    m_nQIFIntegrate = readDword(entry, "QIFIntegrate", 1);
    m_nQIFFilesToInclude = readDword(entry, "QIFFilesToInclude", 1);
    m_nExportTextFiles = readDword(entry, "ExportTextFiles", 1);
    m_nColNameHeader = readDword(entry, "ColNameHeader", 1);
    m_nTimestampTextFiles = readDword(entry, "TimestampTextFiles", 1);
    m_n10Doubles = readDword(entry, "10Doubles", 0);
    m_nMultiUserMode = readDword(entry, "MultiUserMode", 0);
    m_nFieldSeparator = readDword(entry, "FieldSeparator", '\t');
    m_strDateFormat = readString(entry, "DateFormat", 10, QStringLiteral("%m/%d/%Y"));
    m_strTimeFormat = readString(entry, "TimeFormat", 10, QStringLiteral("%I:%M %p"));
    m_strExportCommandLine = readString(entry, "ExportCommandLine", 260, QString());
    m_strLookupFile = readString(entry, "LookupFile", 260, QString());
}

void CConduitSetupApp::SaveConduitSettings()
{
    if (m_bWin32s)
        return SaveConduitSettingsToIni();
    QString entry;
    {
        // The search and a creation are one step for other writers, so that two copies of the
        // tool starting at once cannot both create an entry.
        hvreg::Transaction transaction;
        const QString hotSync = HotSyncKey();
        if (!transaction.isValid() || hotSync.isEmpty())
            return;
        for (int i = 0; entry.isEmpty(); ++i) {
            const QString candidate = entryKey(hotSync, i);
            if (!keyExists(candidate)) {
                CreateEntry(hotSync, candidate);
                transaction.commit();
                return;
            }
            if (isConduitEntry(candidate))
                entry = candidate;
        }
    }
    WriteOptions(entry);
}

void CConduitSetupApp::CreateEntry(const QString &hotSyncKey, const QString &entry)
{
    if (createKey(entry) != ERROR_SUCCESS)
        return;
    setDword(entry, QStringLiteral("Creator"), kCreatorTime);
    setDword(entry, QStringLiteral("Version"), 2);
    setDword(entry, QStringLiteral("Integrate"), 1);
    setString(entry, QStringLiteral("Directory"), QStringLiteral("Horvtrak"));
    setString(entry, QStringLiteral("Conduit"), QString::fromLatin1(kConduit));
    setString(entry, QStringLiteral("File0"), QStringLiteral("time"));
    setString(entry, QStringLiteral("Remote0"), QStringLiteral("TimeDB-PEMRIK"));
    RegisterNotifier(hotSyncKey);
}

// One write per value, each in the file when it returns; the chain stops at the first failure.
void CConduitSetupApp::WriteOptions(const QString &entry)
{
    writeString(entry, "Conduit", QString::fromLatin1(kConduit));
    const bool chain = writeDword(entry, "ColNameHeader", m_nColNameHeader)
        && writeDword(entry, "FieldSeparator", m_nFieldSeparator)
        && writeDword(entry, "MSAccessIntegrate", m_nMSAccessIntegrate)
        && writeDword(entry, "QIFIntegrate", m_nQIFIntegrate)
        && writeDword(entry, "QIFFilesToInclude", m_nQIFFilesToInclude)
        && writeDword(entry, "Integrate", m_nIntegrate)
        && writeDword(entry, "10Doubles", m_n10Doubles)
        && writeDword(entry, "TimestampTextFiles", m_nTimestampTextFiles)
        && writeDword(entry, "MultiUserMode", m_nMultiUserMode)
        && writeDword(entry, "ExportTextFiles", m_nExportTextFiles)
        && writeString(entry, "DateFormat", m_strDateFormat)
        && writeString(entry, "TimeFormat", m_strTimeFormat)
        && writeString(entry, "LookupFile", m_strLookupFile)
        && writeString(entry, "ExportCommandLine", m_strExportCommandLine);
    if (chain) {
        writeString(entry, "Module", QString::fromLatin1(kModule));
        writeString(entry, "Name", QStringLiteral("Horvtrak"));
    }
}

void CConduitSetupApp::RegisterNotifier(const QString &hotSyncKey)
{
    const QString key = hotSyncKey + QStringLiteral("\\HotSync Manager");
    if (!keyExists(key))
        return;
    const QString notifier = QString::fromLatin1(kNotifier);
    for (int n = 0;; ++n) {
        const QString name = QStringLiteral("Notifier%1").arg(n);
        QString value;
        const Status status = queryString(key, name, 50, value);
        if (status == ERROR_FILE_NOT_FOUND) {
            setString(key, name, notifier);
            return;
        }
        // Another letter case, or a value too long for the buffer, is another notifier.
        if (status == ERROR_SUCCESS && value == notifier)
            return;
    }
}
