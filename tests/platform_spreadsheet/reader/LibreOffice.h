#pragma once

#include <QString>
#include <QStringList>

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

private:
    QString m_profile;
};

} // namespace hvtest
