// The PILOT.INI form of the conduit's registration (Win32s): every value is text.
#include "ConduitSetupApp.h"

#include "PrivateProfile.h"
#include "WindowsPlatform.h"

using namespace hvini;

namespace {

constexpr int kCreatorTimeDecimal = 1416195429; // 'Time'
constexpr int kCreatorXpnsDecimal = 1483763315; // 'Xpns'

QString sectionName(int i)
{
    return QStringLiteral("Application%1").arg(i);
}

// A section that is missing or has no keys ends the search.
bool sectionInUse(const QString &section)
{
    return !GetPrivateProfileSectionKeys(section, 100, winplat::PilotIniPath()).isEmpty();
}

bool isConduitSection(const QString &section)
{
    const int creator =
        GetPrivateProfileInt(section, QStringLiteral("Creator"), -1, winplat::PilotIniPath());
    return creator == kCreatorTimeDecimal || creator == kCreatorXpnsDecimal;
}

int readInt(const QString &section, const char *key, int defaultValue)
{
    return GetPrivateProfileInt(section, QString::fromLatin1(key), defaultValue,
                                winplat::PilotIniPath());
}

QString readText(const QString &section, const char *key, const QString &defaultValue, int size)
{
    return GetPrivateProfileString(section, QString::fromLatin1(key), defaultValue, size,
                                   winplat::PilotIniPath());
}

bool write(const QString &section, const char *key, const QString &value)
{
    return WritePrivateProfileString(section, QString::fromLatin1(key), value,
                                     winplat::PilotIniPath());
}

QString flag(int value)
{
    return value != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// A section with keys but without our Creator belongs to another conduit, here as in the
// save: were the search to end there, every start would find no entry and the save that
// follows would write the members' starting values over the entry further on.
bool CConduitSetupApp::LoadConduitSettingsFromIni()
{
    for (int i = 0; sectionInUse(sectionName(i)); ++i) {
        if (isConduitSection(sectionName(i))) {
            ReadOptionsFromIni(sectionName(i));
            return true;
        }
    }
    return false;
}

void CConduitSetupApp::ReadOptionsFromIni(const QString &section)
{
    m_nColNameHeader = readInt(section, "ColNameHeader", 1);
    m_nIntegrate = readInt(section, "Integrate", 1);
    m_nQIFIntegrate = readInt(section, "QIFIntegrate", 1);
    m_nQIFFilesToInclude = readInt(section, "QIFFilesToInclude", 1);
    m_nTimestampTextFiles = readInt(section, "TimestampTextFiles", 1);
    m_nFieldSeparator = readInt(section, "FieldSeparator", '\t');
    m_nExportTextFiles = readInt(section, "ExportTextFiles", 1);
    m_strDateFormat = readText(section, "DateFormat", QStringLiteral("%m/%d/%Y"), 20);
    m_strTimeFormat = readText(section, "TimeFormat", QStringLiteral("%I:%M %p"), 20);
    m_strExportCommandLine = readText(section, "ExportCommandLine", QString(), 260);
}

void CConduitSetupApp::SaveConduitSettingsToIni()
{
    for (int i = 0;; ++i) {
        const QString section = sectionName(i);
        if (!sectionInUse(section)) {
            CreateIniSection(section);
            return;
        }
        if (isConduitSection(section)) {
            WriteOptionsToIni(section);
            return;
        }
    }
}

void CConduitSetupApp::CreateIniSection(const QString &section)
{
    if (!WritePrivateProfileSection(section, {QStringLiteral("Directory=Horvtrak")},
                                    winplat::PilotIniPath()))
        return;
    write(section, "Creator", QString::number(kCreatorXpnsDecimal));
    write(section, "Integrate", QStringLiteral("0"));
    write(section, "Conduit", QString::fromLatin1(kConduit));
    write(section, "File0", QStringLiteral("time"));
    write(section, "Module", QStringLiteral("PlaceHolder"));
    write(section, "Remote0", QStringLiteral("TimeDB-PEMRIK"));
    write(section, "Name", QStringLiteral("Horvtrak"));
}

// A QIF value other than 0, 1 and 2 (-1 when no button was chosen) is written as its number,
// as the registry stores it.
void CConduitSetupApp::WriteOptionsToIni(const QString &section)
{
    write(section, "Conduit", QString::fromLatin1(kConduit));
    const bool chain = write(section, "ColNameHeader", flag(m_nColNameHeader))
        && write(section, "QIFIntegrate", QString::number(m_nQIFIntegrate))
        && write(section, "QIFFilesToInclude", flag(m_nQIFFilesToInclude))
        && write(section, "Integrate", flag(m_nIntegrate))
        && write(section, "TimestampTextFiles", flag(m_nTimestampTextFiles))
        && write(section, "ExportTextFiles", flag(m_nExportTextFiles))
        && write(section, "FieldSeparator", QString::number(m_nFieldSeparator))
        && write(section, "DateFormat", m_strDateFormat)
        && write(section, "TimeFormat", m_strTimeFormat);
    if (chain)
        write(section, "ExportCommandLine", m_strExportCommandLine);
}
