#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The conduit's settings, read at the start of every synchronisation from its entry in the
// HotSync manager's registration (each value that is missing or unreadable takes its default)
// and from the desktop program's "DatabasePath".
struct ConduitSettings {
    std::uint32_t MSAccessIntegrate = 1;
    std::uint32_t QIFIntegrate = 1;
    std::uint32_t QIFFilesToInclude = 1;
    std::uint32_t ExportTextFiles = 1;
    std::uint32_t ColNameHeader = 1;
    std::uint32_t TimestampTextFiles = 1;
    std::uint32_t FieldSeparator = 9; // the low byte is the character
    std::uint32_t TenDoubles = 0;     // "10Doubles"
    std::uint32_t MultiUserMode = 0;
    QString DateFormat = QStringLiteral("%m/%d/%Y");
    QString TimeFormat = QStringLiteral("%I:%M %p");
    QString ExportCommandLine;
    QString LookupFile;
    QString DatabasePath;

    char fieldSeparator() const { return char(FieldSeparator & 0xFF); }
};

// The settings of the current run (process-wide, read by every part of the conduit).
extern ConduitSettings g_settings;

// The registry keys the settings come from.
extern const QString kHotSyncKeyUsRobotics; // "Software\U.S. Robotics\Pilot Desktop"
extern const QString kHotSyncKeyPalm;       // "Software\Palm Computing\Pilot Desktop"
extern const QString kDesktopDataKey;       // "Software\Pemrik Software\Horavant\Data"

// Starts from the defaults, finds the conduit's entry (the first "Application<i>", i < 50,
// up to the first missing one, whose Creator is 'Time' or 'Xpns'), reads the settings and
// the database path, and looks the HotSync user up in the look-up file when one is set
// (which turns multi-user mode on). False when there is no entry, or when the look-up file
// does not list the user (then logged with activity 22).
bool ReadConduitSettings(const QByteArray &userName);

// Sets DatabasePath from the user's row of the look-up file (column 2, unless "*"). Throws
// ConduitTextException when the file has no row for the user; does nothing when the file
// cannot be opened.
void LookupHandheldUser(const QString &path, const QByteArray &userName);

// Windows-1252 texts equal ignoring letter case.
bool CompareNoCase(const QByteArray &a, const QByteArray &b);
