#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace hvtest {

// LibreOffice run headless (soffice), with a profile of its own below profileDir.
class LibreOffice
{
public:
    explicit LibreOffice(const QString &profileDir) : m_profile(profileDir) {}

    // Converts every file with the filter ("ods", or csvFilter()) into outDir in one run.
    // False when soffice fails or writes nothing; its output is in log.
    bool convert(const QStringList &files, const QString &filter, const QString &outDir,
                 QString *log = nullptr) const;

    // Comma-separated, UTF-8, every sheet (files NAME-SHEET.csv), numbers as shown in the
    // en-US locale; with formulas, formula cells give their formula text instead.
    static QString csvFilter(bool formulas = false);

    // The text of a converted .ods file's content.xml.
    static QByteArray odsContent(const QString &odsPath);

    // A pivot table (data pilot) as LibreOffice saved it in content.xml.
    struct DataPilot {
        QString name;
        QString targetRange;                // "Sheet1.A10:Sheet1.F20"
        QString sourceRange;                // "Sheet1.A1:Sheet1.F6"
        QMap<QString, QString> orientation; // by source field name: row, column, data, hidden
        QMap<QString, QString> function;    // of the data fields: sum, count
        QMap<QString, QString> displayName; // of the data fields: "Sum of Total"
    };
    static std::vector<DataPilot> dataPilots(const QByteArray &contentXml);

    // The lines of a converted CSV file, line ends removed.
    static QStringList csvLines(const QString &path);

private:
    QString m_profile;
};

} // namespace hvtest
