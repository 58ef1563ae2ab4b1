#pragma once

#include "hvprint/PrintEngineApi.h"
#include "hvprint/Records.h"

#include <QByteArray>
#include <QColor>
#include <QMarginsF>
#include <QPageSize>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace hvprint {

// How a value becomes text.
struct ValueFormat {
    enum Kind { Text, Number, Date, Time };
    Kind kind = Text;
    int decimals = 0;
    QString pattern; // Date and Time: a QDate or QTime pattern, in the C locale
};

enum class ItemKind {
    Text,
    Field,
    Lines,
    Sum,
    Count,
    Min,
    Max,
    Avg,
    Percent,
    Bar,
    Line,
    Box,
    Subreport
};

// One thing placed in a band, in points from the band's top left corner.
struct ReportItem {
    ItemKind kind = ItemKind::Text;
    QString text;       // Text: with {tokens}
    QString field;      // Field, aggregates, Percent, Bar
    QStringList fields; // Lines: one or more lines each, blank ones left out
    ValueFormat format;
    QString nullText;
    QString scope;     // aggregates, Percent: "" the enclosing group, "report", or a group name
    QString subreport; // Subreport: its name
    double x = 0, y = 0, w = 0, h = 0; // h 0: down to the band's bottom
    int align = 0x1;                   // Qt::AlignLeft
    QString style = QStringLiteral("body");
    bool grow = false;     // Lines: the band grows so that every line shows
    double lineHeight = 0; // Lines: 0 takes the style's
    QColor fill;           // Box
    bool stroke = true;    // Box
    double penWidth = 0.5; // Line, Box
};

struct Band {
    bool present = false;
    double height = 0;
    std::vector<ReportItem> items;
};

struct Group {
    QString name;
    QString key; // the column whose change starts a new group
    bool newPageBefore = false;
    bool repeatHeader = false; // shown again at the top of a page the group continues on
    Band header;
    Band footer;
};

struct TableRef {
    QString name;
    QByteArray location; // UTF-8 path of the database file; empty until relocated
};

struct Parameter {
    QString name;
    QString prompt;
    std::uint16_t type = kParamJulianDay;
    bool hasDefault = false;
    std::int32_t defaultValue = 0;
    bool currentSet = false;
    std::int32_t currentValue = 0;
};

struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::Letter;
    bool landscape = false;
    QMarginsF margins{36, 36, 36, 36}; // points
};

struct LabelSheet {
    int across = 3;
    int down = 10;
    QSizeF label;
    QPointF origin; // top left corner of the first label
    QSizeF pitch;   // from one label's corner to the next one's
    bool acrossFirst = true;
};

struct CrosstabDimension {
    QString field; // shown
    QString key;   // compared; the shown field when empty
    QString heading;
    double width = 100;
    QString nullText;
};

struct Crosstab {
    std::vector<CrosstabDimension> rows; // one or two levels; two give subtotals
    QString columnKey;
    QString columnLabel;
    QString value;
    ValueFormat format;
    double columnWidth = 48;
    double totalWidth = 56;
    double rowHeight = 13;
    int maxColumns = 8; // per page; further columns continue on following pages
    QString subtotalText = QStringLiteral("Total");
    QString totalText = QStringLiteral("Total");
    QString totalHeading = QStringLiteral("Total");
};

struct ReportTemplate;

struct Subreport {
    QString name;
    std::vector<std::pair<QString, QString>> links; // (subreport column, main report column)
    bool suppressIfEmpty = true;
    std::shared_ptr<ReportTemplate> report;
};

struct ReportTemplate {
    enum class Kind { List, Labels, Crosstab };

    QString title;
    PageSetup page;
    std::vector<Parameter> parameters;
    std::vector<TableRef> tables;
    QString query;
    std::vector<Group> groups;
    Band reportHeader, pageHeader, detail, pageFooter, reportFooter;
    Band noData; // in place of the detail lines when there are none
    Kind kind = Kind::List;
    LabelSheet labels;
    Crosstab crosstab;
    std::vector<Subreport> subreports;

    // The sections in their fixed order: report header, page header, group headers, detail,
    // group footers (innermost first), page footer, report footer.
    std::vector<std::int16_t> sectionCodes() const;
    const Band *section(std::int16_t code) const;
    const Subreport *findSubreport(const QString &name) const;
    int subreportIndex(const QString &name) const; // -1 when unknown
};

// Reads a template file; nullptr with `error` (naming the place) when it is missing or invalid.
std::shared_ptr<ReportTemplate> loadTemplate(const QString &path, QString &error);
std::shared_ptr<ReportTemplate> parseTemplate(const QByteArray &json, QString &error);

// Reads a format: "text", "num[:N]", "int", "date[:PATTERN]", "time[:PATTERN]". False for
// anything else.
bool parseFormatSpec(const QString &spec, ValueFormat &format);

} // namespace hvprint
