/*
 * Runs a Python script on an .xlsx file and answers questions from the JSON it prints. read()
 * keeps the whole document in m_root, and the accessors walk down from there: sheet, cell by its
 * A1 name, then a key of that cell. A step that finds nothing yields an empty JSON value, so a
 * missing sheet, cell or key ends as "", 0 or an empty object and not as an error.
 */
#include "XlsxContent.h"

#include <QJsonDocument>
#include <QProcess>

namespace hvtest {

std::optional<XlsxContent> XlsxContent::read(const QString &path, const QStringList &rowSpans,
                                             QString *error)
{
    QProcess p;
    // HV_READ_XLSX_SCRIPT has to be a string literal, set when compiling, because QStringLiteral
    // accepts nothing else.
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(HV_READ_XLSX_SCRIPT), path} + rowSpans);
    const bool done = p.waitForFinished(300000);
    // Standard output and standard error stay separate, so a warning from Python cannot end up
    // inside the JSON.
    const QByteArray out = p.readAllStandardOutput();
    // The exit status is tested before the exit code, which has no meaning after a crash.
    if (!done || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(p.readAllStandardError());
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &parse);
    // Catches output that does not parse, which gives a null document, as well as JSON whose top
    // level is no object.
    if (!doc.isObject()) {
        if (error)
            *error = parse.errorString();
        return std::nullopt;
    }
    XlsxContent c;
    c.m_root = doc.object();
    return c;
}

QJsonObject XlsxContent::sheet(int index) const
{
    return m_root.value(QLatin1String("sheets")).toArray().at(index).toObject();
}

QJsonObject XlsxContent::cell(const QString &a1, int sheetIndex) const
{
    return sheet(sheetIndex).value(QLatin1String("cells")).toObject().value(a1).toObject();
}

QJsonValue XlsxContent::value(const QString &a1, int sheetIndex) const
{
    return cell(a1, sheetIndex).value(QLatin1String("v"));
}

QString XlsxContent::text(const QString &a1, int sheetIndex) const
{
    // There is no conversion between the kinds: a cell holding 1.5 gives "" here and 1.5 from
    // number(), while a cell holding the text "007" gives 0 from number().
    return value(a1, sheetIndex).toString();
}

double XlsxContent::number(const QString &a1, int sheetIndex) const
{
    return value(a1, sheetIndex).toDouble();
}

QString XlsxContent::formula(const QString &a1, int sheetIndex) const
{
    return cell(a1, sheetIndex).value(QLatin1String("f")).toString();
}

QString XlsxContent::format(const QString &a1, int sheetIndex) const
{
    return cell(a1, sheetIndex).value(QLatin1String("fmt")).toString();
}

QJsonObject XlsxContent::font(const QString &a1, int sheetIndex) const
{
    return cell(a1, sheetIndex).value(QLatin1String("font")).toObject();
}

QString XlsxContent::fillColor(const QString &a1, int sheetIndex) const
{
    const QJsonObject fill = cell(a1, sheetIndex).value(QLatin1String("fill")).toObject();
    // A pattern fill can carry a colour too; it is reported as no fill, so that "" means the cell
    // has no solid background.
    if (fill.value(QLatin1String("type")).toString() != QLatin1String("solid"))
        return QString();
    return fill.value(QLatin1String("color")).toString();
}

QString XlsxContent::border(const QString &a1, const char *edge, int sheetIndex) const
{
    // A cell without borders and an edge without a line both give "", as does a misspelt edge
    // name.
    return cell(a1, sheetIndex)
        .value(QLatin1String("border"))
        .toObject()
        .value(QLatin1String(edge))
        .toString();
}

double XlsxContent::width(const QString &column, int sheetIndex) const
{
    return sheet(sheetIndex).value(QLatin1String("widths")).toObject().value(column).toDouble();
}

QJsonArray XlsxContent::pivots(int sheetIndex) const
{
    return sheet(sheetIndex).value(QLatin1String("pivots")).toArray();
}

} // namespace hvtest
