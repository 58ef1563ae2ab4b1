/*
 * Drives LibreOffice and Python as child processes and parses the files they leave. convert()
 * writes into outDir, and the other functions take up its results from there: a converted .ods
 * goes through odsContent() to dataPilots(), and a CSV made with csvFilter() goes to csvLines().
 * Each process is waited for with a time limit, so the calls block.
 */
#include "LibreOffice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QXmlStreamReader>

namespace hvtest {

bool LibreOffice::convert(const QStringList &files, const QString &filter, const QString &outDir,
                          QString *log) const
{
    QProcess p;
    // Error messages are merged into standard output, so that the single readAll() below puts both
    // into the log.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The profile of its own keeps this run apart from a LibreOffice the user has open; with a
    // shared profile, the running instance could take over the request.
    QStringList args{QStringLiteral("--headless"),
                     QStringLiteral("--norestore"),
                     QStringLiteral("-env:UserInstallation=")
                         + QUrl::fromLocalFile(m_profile).toString(),
                     QStringLiteral("--convert-to"),
                     filter,
                     QStringLiteral("--outdir"),
                     outDir};
    p.start(QStringLiteral("soffice"), args + files);
    const bool done = p.waitForFinished(300000);
    const QString output = QString::fromUtf8(p.readAll());
    if (log)
        *log = output;
    // done is false when soffice did not start as well as when it ran past the 300 seconds. The
    // log is filled before this return, so the caller has the output in both cases.
    if (!done || p.exitCode() != 0)
        return false;
    // The part before the first colon is the file extension: "csv:Text - txt..." gives "csv", and
    // plain "ods" stays as it is.
    const QString ext = filter.section(u':', 0, 0);
    for (const QString &f : files) {
        const QString base = QFileInfo(f).completeBaseName();
        // The wildcard allows for the sheet name in CSV output: book.xlsx may give
        // book-Sheet1.csv, but also a plain book.ods.
        if (QDir(outDir).entryList({base + QStringLiteral("*.") + ext}).isEmpty())
            return false;
    }
    return true;
}

QString LibreOffice::csvFilter(bool formulas)
{
    // Separator 44 (,), text delimiter 34 ("), UTF-8 (76), first line 1, no cell format,
    // language 1033, quoted text, detect numbers, as shown, formulas, no spaces, all sheets.
    return QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,%1,"
                          "false,-1")
        .arg(formulas ? QStringLiteral("true") : QStringLiteral("false"));
}

QByteArray LibreOffice::odsContent(const QString &odsPath)
{
    QProcess p;
    // The path travels as an argument of its own, sys.argv[1], so spaces or quotes in it cannot
    // break the script. If the archive cannot be read, Python's message goes to standard error and
    // the result is empty.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral(
                 "import sys, zipfile; "
                 "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read('content.xml'))"),
             odsPath});
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

std::vector<LibreOffice::DataPilot> LibreOffice::dataPilots(const QByteArray &contentXml)
{
    std::vector<DataPilot> pilots;
    QXmlStreamReader xml(contentXml);
    // readNextStartElement() also returns false at an end tag, so the loop goes on until atEnd()
    // and thereby visits start tags at all depths in document order. Malformed XML ends it early,
    // with the tables found so far.
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        const auto a = xml.attributes();
        const QStringView n = xml.name();
        // name() comes without its namespace prefix, while the attributes below are looked up with
        // theirs.
        if (n == u"data-pilot-table") {
            pilots.emplace_back();
            pilots.back().name = a.value(QLatin1String("table:name")).toString();
            pilots.back().targetRange =
                a.value(QLatin1String("table:target-range-address")).toString();
        } else if (n == u"source-cell-range" && !pilots.empty()) {
            // This element and the fields are nested in their table, so they belong to the last
            // one added. The empty() check protects back() when none has been seen.
            pilots.back().sourceRange =
                a.value(QLatin1String("table:cell-range-address")).toString();
        } else if (n == u"data-pilot-field" && !pilots.empty()) {
            const QString field = a.value(QLatin1String("table:source-field-name")).toString();
            const QString o = a.value(QLatin1String("table:orientation")).toString();
            // A field listed twice keeps the orientation of its last entry.
            pilots.back().orientation[field] = o;
            if (o == u"data") {
                pilots.back().function[field] = a.value(QLatin1String("table:function")).toString();
                pilots.back().displayName[field] =
                    a.value(QLatin1String("tableooo:display-name")).toString();
            }
        }
    }
    return pilots;
}

QStringList LibreOffice::csvLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty rest, and ends as "a" and "b". Just one
    // empty rest is removed, so a blank last row is kept. A line break inside a quoted field also
    // starts a new entry.
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace hvtest
