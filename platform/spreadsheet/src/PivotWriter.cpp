/*
 * Adds pivot tables to a finished .xlsx package by building their XML as strings and rewriting the
 * zip archive. addPivotTables makes a cache definition and a table definition for each PivotPart,
 * then ties them in with relationships, content types and an entry in the workbook's cache list.
 * The edits go through Package, which holds the touched parts in memory until commit writes them,
 * so an error before that leaves the file as it was. The XML refers to fields and items by index,
 * so the order inside PivotLayout is what binds the pieces together.
 */
#include "PivotWriter.h"

#include "hvsheet/CellStyle.h"
#include "hvsheet/PivotTable.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Worksheet.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <list>

#include <zip.h>

namespace hvsheet {

namespace {

const char kMainNs[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char kRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char kPackageRelNs[] = "http://schemas.openxmlformats.org/package/2006/relationships";
const char kXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Makes text fit for an attribute value. Tabs and line breaks become character references, since
// an XML parser would turn the raw characters into spaces there. Other characters below 0x20 are
// dropped because XML 1.0 cannot hold them.
QString escaped(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\t':
        case u'\n':
        case u'\r':
            out += QStringLiteral("&#%1;").arg(c.unicode());
            break;
        default:
            if (c.unicode() >= 0x20)
                out += c;
        }
    }
    return out;
}

// The result starts with a space, so attributes can be strung together behind an element name.
// Name and value go in with a single arg call, so a value such as 50%1 is not searched for place
// markers again.
QString attr(const char *name, const QString &value)
{
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), escaped(value));
}

// Gives the shortest digits that read back as the same double, with a point as the decimal sign
// whatever the user's locale.
QString number(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// The whole part of the serial counts days from 1899-12-30 and the fraction is the time of day, so
// 45292.5 gives 2024-01-01T12:00:00.
QString isoDate(double serial)
{
    // Rounding down instead of towards zero keeps the fraction from going negative for serials
    // below zero.
    const double day = std::floor(serial);
    const qint64 secs = std::llround((serial - day) * 86400.0);
    const QDateTime dt(QDate(1899, 12, 30).addDays(qint64(day)), QTime(0, 0).addSecs(secs));
    return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Blanks make no difference here. In a field that mixes dates with plain numbers or text, the
// dates are written as serial numbers. The cache field, its shared items and the pivot field all
// ask this function, so that they agree on the form.
bool datesOnly(const PivotCacheField &f)
{
    return f.hasDate && !f.hasNumber && !f.hasText;
}

// The flags tell the application which kinds of value the field holds, and a flag is left out
// where the schema's default already fits. Whole numbers from 1 to 10 off the axes give
// containsSemiMixedTypes 0, containsString 0, containsNumber 1, containsInteger 1, minValue 1 and
// maxValue 10.
QString sharedItemsXml(const PivotCacheField &f)
{
    QString a;
    const bool anyNumber = f.hasNumber || f.hasDate;
    if (!f.hasText && !f.hasBlank && anyNumber)
        a += attr("containsSemiMixedTypes", QStringLiteral("0"));
    if (datesOnly(f))
        a += attr("containsNonDate", QStringLiteral("0"));
    if (f.hasDate)
        a += attr("containsDate", QStringLiteral("1"));
    if (!f.hasText && (anyNumber || f.hasBlank))
        a += attr("containsString", QStringLiteral("0"));
    if (f.hasBlank)
        a += attr("containsBlank", QStringLiteral("1"));
    if (f.hasText && anyNumber)
        a += attr("containsMixedTypes", QStringLiteral("1"));
    // Plain numbers take precedence: a field with both numbers and dates gets its limits as
    // numbers, and the date limits are written when dates are the sole numbers.
    if (f.hasNumber) {
        a += attr("containsNumber", QStringLiteral("1"));
        if (f.allIntegers)
            a += attr("containsInteger", QStringLiteral("1"));
        a += attr("minValue", number(f.minValue)) + attr("maxValue", number(f.maxValue));
    } else if (f.hasDate) {
        a += attr("minDate", isoDate(f.minValue)) + attr("maxDate", isoDate(f.maxValue));
    }
    // Without an axis nothing refers to the field's values by index, so the list of items can be
    // left out.
    if (!f.onAxis)
        return QStringLiteral("<sharedItems%1/>").arg(a);
    a += attr("count", QString::number(f.items.size()));
    QString items;
    // A value's position in this list is the index that the pivot field's items refer to, so the
    // order must stay that of the layout.
    for (const CellValue &v : f.items) {
        switch (v.kind) {
        case CellValue::Blank:
            items += QLatin1String("<m/>");
            break;
        case CellValue::Number:
            items += datesOnly(f) ? QStringLiteral("<d%1/>").arg(attr("v", isoDate(v.number)))
                                  : QStringLiteral("<n%1/>").arg(attr("v", number(v.number)));
            break;
        case CellValue::Text:
            items += QStringLiteral("<s%1/>").arg(attr("v", v.text));
            break;
        case CellValue::Error:
            items += QStringLiteral("<e%1/>").arg(attr("v", v.text));
            break;
        }
    }
    return QStringLiteral("<sharedItems%1>%2</sharedItems>").arg(a, items);
}

// Defaults are left out: no t means a data line, no r means that nothing is repeated, and an x
// without v means item 0. A line with repeat 1 and items {2} keeps the first field's item from the
// line above and takes item 2 for the second field.
QString axisLinesXml(const char *tag, const std::vector<PivotAxisLine> &lines)
{
    QString xml = QStringLiteral("<%1 count=\"%2\">").arg(QLatin1String(tag)).arg(lines.size());
    for (const PivotAxisLine &line : lines) {
        xml += QLatin1String("<i");
        if (line.type == PivotAxisLine::Subtotal)
            xml += attr("t", QStringLiteral("default"));
        else if (line.type == PivotAxisLine::Grand)
            xml += attr("t", QStringLiteral("grand"));
        if (line.repeat > 0)
            xml += attr("r", QString::number(line.repeat));
        xml += u'>';
        for (int x : line.items)
            xml += x == 0 ? QStringLiteral("<x/>") : QStringLiteral("<x v=\"%1\"/>").arg(x);
        xml += QLatin1String("</i>");
    }
    return xml + QStringLiteral("</%1>").arg(QLatin1String(tag));
}

QString pivotFieldXml(const PivotPart &part, int field)
{
    const PivotTable &t = *part.table;
    const PivotCacheField &f = part.layout.fields[size_t(field)];
    auto on = [field](const std::vector<int> &axis) {
        return std::find(axis.begin(), axis.end(), field) != axis.end();
    };
    QString a;
    if (on(t.rowFields()))
        a += attr("axis", QStringLiteral("axisRow"));
    else if (on(t.columnFields()))
        a += attr("axis", QStringLiteral("axisCol"));
    // The field may be in the data list more than once, but an attribute may appear once per
    // element, hence the break.
    for (const auto &d : t.dataFields())
        if (d.field == field) {
            a += attr("dataField", QStringLiteral("1"));
            break;
        }
    a += QLatin1String(" compact=\"0\" outline=\"0\" showAll=\"0\"");
    // Id 0 is General, which takes over when builtInFormatId gives a negative result.
    if (f.onAxis && datesOnly(f))
        a += attr("numFmtId", QString::number(std::max(0, builtInFormatId(f.numberFormat))));
    if (!f.onAxis)
        return QStringLiteral("<pivotField%1/>").arg(a);
    // The count has one extra for the default subtotal item that closes the list. The other items
    // map one to one to the shared items, so three values give a count of 4 and x from 0 to 2.
    QString items = QStringLiteral("<items count=\"%1\">").arg(f.items.size() + 1);
    for (size_t i = 0; i < f.items.size(); ++i)
        items += QStringLiteral("<item x=\"%1\"/>").arg(i);
    items += QLatin1String("<item t=\"default\"/></items>");
    return QStringLiteral("<pivotField%1>%2</pivotField>").arg(a, items);
}

QString fieldListXml(const char *tag, const std::vector<int> &fields)
{
    QString xml = QStringLiteral("<%1 count=\"%2\">").arg(QLatin1String(tag)).arg(fields.size());
    for (int f : fields)
        xml += QStringLiteral("<field x=\"%1\"/>").arg(f);
    return xml + QStringLiteral("</%1>").arg(QLatin1String(tag));
}

} // namespace

// sheetName is the sheet that holds the source data, which need not be the one that shows the
// table.
QByteArray pivotCacheDefinitionXml(const PivotPart &part, const QString &sheetName)
{
    QString xml = QLatin1String(kXmlHead);
    xml += QStringLiteral("<pivotCacheDefinition xmlns=\"%1\" xmlns:r=\"%2\" refreshOnLoad=\"1\" "
                          "saveData=\"0\" createdVersion=\"3\" refreshedVersion=\"3\" "
                          "minRefreshableVersion=\"3\" recordCount=\"%3\">")
               .arg(QLatin1String(kMainNs), QLatin1String(kRelNs))
               .arg(part.layout.recordCount);
    xml += QStringLiteral("<cacheSource type=\"worksheet\"><worksheetSource%1%2/></cacheSource>")
               .arg(attr("ref", rangeName(part.table->sourceRange())), attr("sheet", sheetName));
    xml += QStringLiteral("<cacheFields count=\"%1\">").arg(part.layout.fields.size());
    // The order of the fields here sets the indexes by which the pivot table definition names
    // them.
    for (const PivotCacheField &f : part.layout.fields) {
        const int fmt = datesOnly(f) ? std::max(0, builtInFormatId(f.numberFormat)) : 0;
        xml += QStringLiteral("<cacheField%1%2>%3</cacheField>")
                   .arg(attr("name", f.name), attr("numFmtId", QString::number(fmt)),
                        sharedItemsXml(f));
    }
    xml += QLatin1String("</cacheFields></pivotCacheDefinition>");
    return xml.toUtf8();
}

// The axes and data fields come from the table but the lines and the location from the layout, so
// the layout must be computed after the last change to the fields. cacheId must equal the id in
// the workbook's cache list, which is how the application finds the cache.
QByteArray pivotTableXml(const PivotPart &part, int cacheId)
{
    const PivotTable &t = *part.table;
    const PivotLayout &l = part.layout;
    QString xml = QLatin1String(kXmlHead);
    xml += QStringLiteral("<pivotTableDefinition xmlns=\"%1\"%2%3 applyNumberFormats=\"0\" "
                          "applyBorderFormats=\"0\" applyFontFormats=\"0\" "
                          "applyPatternFormats=\"0\" applyAlignmentFormats=\"0\" "
                          "applyWidthHeightFormats=\"1\" dataCaption=\"Data\" "
                          "updatedVersion=\"3\" minRefreshableVersion=\"3\" "
                          "useAutoFormatting=\"1\" itemPrintTitles=\"1\" createdVersion=\"3\" "
                          "indent=\"0\" compact=\"0\" compactData=\"0\" outline=\"0\" "
                          "outlineData=\"0\" gridDropZones=\"1\" multipleFieldFilters=\"0\">")
               .arg(QLatin1String(kMainNs), attr("name", t.Name()),
                    attr("cacheId", QString::number(cacheId)));
    // The header and data positions are offsets within the location range, not rows and columns of
    // the sheet.
    xml += QStringLiteral("<location%1 firstHeaderRow=\"%2\" firstDataRow=\"%3\" "
                          "firstDataCol=\"%4\"/>")
               .arg(attr("ref", rangeName(l.location)))
               .arg(l.firstHeaderRow)
               .arg(l.firstDataRow)
               .arg(l.firstDataCol);
    xml += QStringLiteral("<pivotFields count=\"%1\">").arg(l.fields.size());
    for (int f = 0; f < int(l.fields.size()); ++f)
        xml += pivotFieldXml(part, f);
    xml += QLatin1String("</pivotFields>");
    // The schema fixes the order of these elements: rows before columns, each field list ahead of
    // its items, and the data fields after both.
    xml += fieldListXml("rowFields", t.rowFields()) + axisLinesXml("rowItems", l.rowLines);
    xml += fieldListXml("colFields", t.columnFields()) + axisLinesXml("colItems", l.columnLines);
    xml += QStringLiteral("<dataFields count=\"%1\">").arg(t.dataFields().size());
    for (const auto &d : t.dataFields()) {
        xml += QStringLiteral("<dataField%1 fld=\"%2\"").arg(attr("name", d.name)).arg(d.field);
        // Sum is the default summary, so it goes unnamed.
        if (d.count)
            xml += attr("subtotal", QStringLiteral("count"));
        xml += QLatin1String(" baseField=\"0\" baseItem=\"0\"");
        if (const int fmt = builtInFormatId(d.numberFormat); fmt > 0)
            xml += attr("numFmtId", QString::number(fmt));
        xml += QLatin1String("/>");
    }
    xml += QLatin1String("</dataFields><pivotTableStyleInfo name=\"PivotStyleLight16\" "
                         "showRowHeaders=\"1\" showColHeaders=\"1\" showRowStripes=\"0\" "
                         "showColStripes=\"0\" showLastColumn=\"1\"/></pivotTableDefinition>");
    return xml.toUtf8();
}

namespace {

// An .xlsx package opened for rewriting: parts are read once, changed in memory and written
// back together; parts that are not changed are copied as they are.
class Package
{
public:
    // With flags of 0 an existing archive is opened and a missing one is an error, not created. If
    // this throws, the destructor does not run, but m_zip is null then and nothing is left open.
    explicit Package(const QString &path) : m_path(path)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), 0, &error);
        if (!m_zip)
            fail(QStringLiteral("it cannot be opened (%1).").arg(error));
    }
    // An archive still open here was not committed, or its commit failed. zip_discard then drops
    // the pending changes and leaves the file alone.
    ~Package()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;

    // The part's content, empty for a part the package lacks.
    QByteArray &part(const QString &name)
    {
        // A part asked for again comes from the map with the edits made so far, which lets several
        // tables add to the same .rels part. Callers change the returned reference in place, and
        // commit writes back each part that was asked for.
        auto it = m_parts.find(name);
        if (it == m_parts.end())
            it = m_parts.insert(name, read(name));
        return *it;
    }

    // Ends the use of the package: m_zip is null after success, so neither part nor commit may be
    // called again.
    void commit()
    {
        for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it) {
            // The final 0 below tells libzip not to take over the buffer, and it reads the bytes
            // as late as zip_close. They must stay in place until then, and a list does not move
            // its elements as it grows.
            const QByteArray &data = m_buffers.emplace_back(it.value());
            zip_source_t *src =
                zip_source_buffer(m_zip, data.constData(), zip_uint64_t(data.size()), 0);
            // Once added, the source belongs to the archive; after a failed add it is still ours
            // to free. ZIP_FL_OVERWRITE replaces an entry of the same name and adds a new one
            // where there is none.
            if (!src
                || zip_file_add(m_zip, it.key().toUtf8().constData(), src,
                                ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                    < 0) {
                if (src)
                    zip_source_free(src);
                fail(QString::fromUtf8(zip_strerror(m_zip)));
            }
        }
        if (zip_close(m_zip) < 0)
            fail(QString::fromUtf8(zip_strerror(m_zip)));
        // A successful zip_close has freed the handle, so the destructor must not see it. After a
        // failed one the handle is still valid and is left for the destructor to discard.
        m_zip = nullptr;
    }

private:
    QByteArray read(const QString &name)
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(m_zip, n.constData(), 0, &st) != 0)
            return QByteArray();
        zip_file_t *f = zip_fopen(m_zip, n.constData(), 0);
        if (!f)
            fail(QString::fromUtf8(zip_strerror(m_zip)));
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(f, data.data(), st.size);
        // Closed before the length check, so that throwing on a short read does not leak the
        // handle.
        zip_fclose(f);
        if (got != zip_int64_t(st.size))
            fail(QStringLiteral("the part %1 cannot be read.").arg(name));
        return data;
    }

    // The reason follows a colon in the message, so it starts in lower case when worded here.
    [[noreturn]] void fail(const QString &reason) const
    {
        throw SpreadsheetError(
            SpreadsheetError::kMethodFailed,
            QStringLiteral("Cannot add the pivot tables to '%1': %2").arg(m_path, reason));
    }

    QString m_path;
    zip_t *m_zip = nullptr;
    QMap<QString, QByteArray> m_parts;
    std::list<QByteArray> m_buffers; // alive until the package is written
};

const QString kRelTypeBase = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/"
                                            "relationships/");

// Adds a relationship to a .rels part (made when missing); returns its id.
QString addRelationship(QByteArray &rels, const QString &type, const QString &target)
{
    if (rels.isEmpty())
        rels = QByteArray(kXmlHead) + "<Relationships xmlns=\"" + kPackageRelNs
            + "\"></Relationships>";
    // New ids follow the highest number in use and gaps are not filled: with rId1 and rId4
    // present, the next is rId5.
    int highest = 0;
    static const QRegularExpression ids(QStringLiteral("Id=\"rId(\\d+)\""));
    for (auto it = ids.globalMatch(QString::fromUtf8(rels)); it.hasNext();)
        highest = std::max(highest, it.next().captured(1).toInt());
    const QString id = QStringLiteral("rId%1").arg(highest + 1);
    const QByteArray rel = QStringLiteral("<Relationship Id=\"%1\" Type=\"%2\" Target=\"%3\"/>")
                               .arg(id, kRelTypeBase + type, target)
                               .toUtf8();
    const qsizetype end = rels.lastIndexOf("</Relationships>");
    rels.insert(end < 0 ? rels.size() : end, rel);
    return id;
}

// partName is the absolute name with a leading slash, unlike the names of the zip entries. Earlier
// entries are not looked up, so call this once for each part.
void addContentType(QByteArray &types, const QString &partName, const QString &type)
{
    const QByteArray entry =
        QStringLiteral("<Override PartName=\"%1\" ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.spreadsheetml.%2\"/>")
            .arg(partName, type)
            .toUtf8();
    const qsizetype end = types.lastIndexOf("</Types>");
    types.insert(end < 0 ? types.size() : end, entry);
}

// The list of pivot caches goes right after calcPr (or at the end) of workbook.xml.
void addPivotCaches(QByteArray &workbook, const QByteArray &caches)
{
    qsizetype at = -1;
    const qsizetype calc = workbook.indexOf("<calcPr");
    // calcPr is taken to be an empty element, as the list goes in right after the first closing
    // bracket that follows its name.
    if (calc >= 0) {
        const qsizetype close = workbook.indexOf('>', calc);
        at = close < 0 ? -1 : close + 1;
    }
    if (at < 0)
        at = workbook.lastIndexOf("</workbook>");
    if (at < 0)
        at = workbook.size();
    workbook.insert(at, "<pivotCaches>" + caches + "</pivotCaches>");
}

} // namespace

// Numbering starts at 1 on each call, and the number serves the part names as well as the cache
// id, so all tables of a workbook belong in one call. Each table gets a cache of its own, even
// when two share a source.
void addPivotTables(const QString &path, const std::vector<PivotPart> &parts)
{
    Package pkg(path);
    QByteArray caches;
    for (size_t i = 0; i < parts.size(); ++i) {
        const PivotPart &p = parts[i];
        const int n = int(i) + 1;
        const QString cacheName = QStringLiteral("pivotCacheDefinition%1.xml").arg(n);
        const QString tableName = QStringLiteral("pivotTable%1.xml").arg(n);
        pkg.part(QStringLiteral("xl/pivotCache/") + cacheName) =
            pivotCacheDefinitionXml(p, p.table->sourceSheet()->Name());
        pkg.part(QStringLiteral("xl/pivotTables/") + tableName) = pivotTableXml(p, n);
        // Targets are relative to the folder of the part that owns the relationships: a table in
        // xl/pivotTables goes up one level to reach its cache, while the workbook in xl does not.
        addRelationship(pkg.part(QStringLiteral("xl/pivotTables/_rels/%1.rels").arg(tableName)),
                        QStringLiteral("pivotCacheDefinition"),
                        QStringLiteral("../pivotCache/") + cacheName);
        addRelationship(
            pkg.part(QStringLiteral("xl/worksheets/_rels/sheet%1.xml.rels").arg(p.sheetIndex + 1)),
            QStringLiteral("pivotTable"), QStringLiteral("../pivotTables/") + tableName);
        // The workbook's .rels part may already list other parts, so this id is separate from n.
        // With rId1 to rId4 taken, the first table has cache id 1 but rId5.
        const QString wbRel = addRelationship(
            pkg.part(QStringLiteral("xl/_rels/workbook.xml.rels")),
            QStringLiteral("pivotCacheDefinition"), QStringLiteral("pivotCache/") + cacheName);
        caches +=
            QStringLiteral("<pivotCache cacheId=\"%1\" r:id=\"%2\"/>").arg(n).arg(wbRel).toUtf8();
        QByteArray &types = pkg.part(QStringLiteral("[Content_Types].xml"));
        addContentType(types, QStringLiteral("/xl/pivotTables/") + tableName,
                       QStringLiteral("pivotTable+xml"));
        addContentType(types, QStringLiteral("/xl/pivotCache/") + cacheName,
                       QStringLiteral("pivotCacheDefinition+xml"));
    }
    // Done once after the loop, because the workbook holds a single pivotCaches element with an
    // entry for each table.
    addPivotCaches(pkg.part(QStringLiteral("xl/workbook.xml")), caches);
    pkg.commit();
}

} // namespace hvsheet
