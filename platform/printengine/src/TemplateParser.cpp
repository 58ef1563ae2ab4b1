// The template format: a UTF-8 JSON object (platform/printengine/TEMPLATES.md describes it).
// Every key is checked, so that a misspelt one is an error and not a silently missing column.
#include "ReportTemplate.h"

#include "Formatter.h"
#include "Styles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace hvprint {

namespace {

// Carries the message from fail() through the nested parse calls to parseTemplate, which catches
// it and turns it into the error text.
struct TemplateError {
    QString message;
};

// Puts the place in front of the message, as in "groups[0].header: height_pt must be above 0"; the
// top-level object has an empty path and gets the message alone. Because it never returns,
// functions such as parseAlign can end with a call to it and no return value.
[[noreturn]] void fail(const QString &path, const QString &what)
{
    throw TemplateError{path.isEmpty() ? what : path + QStringLiteral(": ") + what};
}

// One JSON object being read: typed look-ups, and a check that no unknown key is left.
class Reader
{
public:
    // Anything but an object fails here, an absent value included, so callers with an optional
    // object test for undefined before they build a Reader.
    Reader(const QJsonValue &v, QString path) : m_path(std::move(path))
    {
        if (!v.isObject())
            fail(m_path, QStringLiteral("an object is expected"));
        m_obj = v.toObject();
    }
    // Destruction checks nothing. Each user has to call finish() itself, since throwing from a
    // destructor would end the program.
    ~Reader() = default;

    const QString &path() const { return m_path; }
    QString sub(const QString &key) const
    {
        return m_path.isEmpty() ? key : m_path + QLatin1Char('.') + key;
    }
    // Does not mark the key as read: a key that is only tested here is still reported by finish().
    bool has(const QString &key) const { return m_obj.contains(key); }

    // Marks the key as known, whether or not it is there. An absent key gives an undefined value,
    // which the typed look-ups replace by their default; an explicit null is not undefined and
    // fails their type check.
    QJsonValue take(const QString &key)
    {
        m_used.insert(key);
        return m_obj.value(key);
    }
    QString str(const QString &key, const QString &def = QString())
    {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return def;
        if (!v.isString())
            fail(sub(key), QStringLiteral("a text is expected"));
        return v.toString();
    }
    // Asks only that the key is there and holds a text; an empty text passes.
    QString requiredStr(const QString &key)
    {
        if (!has(key))
            fail(m_path, QStringLiteral("\"%1\" is missing").arg(key));
        return str(key);
    }
    // JSON numbers arrive as doubles, so callers that need an integer cast the result, which drops
    // any fraction.
    double num(const QString &key, double def = 0)
    {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return def;
        if (!v.isDouble())
            fail(sub(key), QStringLiteral("a number is expected"));
        return v.toDouble();
    }
    bool flag(const QString &key, bool def = false)
    {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return def;
        if (!v.isBool())
            fail(sub(key), QStringLiteral("true or false is expected"));
        return v.toBool();
    }
    // An absent key and an empty list look the same to the caller; those that need entries check
    // for an empty result.
    QJsonArray array(const QString &key)
    {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return {};
        if (!v.isArray())
            fail(sub(key), QStringLiteral("a list is expected"));
        return v.toArray();
    }
    // A text, or a list of texts joined by line feeds (long SQL reads better as lines).
    QString text(const QString &key)
    {
        // There is no default here: an absent key is neither a text nor a list and fails below.
        const QJsonValue v = take(key);
        if (v.isString())
            return v.toString();
        if (!v.isArray())
            fail(sub(key), QStringLiteral("a text or a list of texts is expected"));
        QStringList lines;
        for (const QJsonValue &l : v.toArray()) {
            if (!l.isString())
                fail(sub(key), QStringLiteral("a list of texts is expected"));
            lines << l.toString();
        }
        return lines.join(QLatin1Char('\n'));
    }
    QStringList strings(const QString &key)
    {
        QStringList out;
        for (const QJsonValue &v : array(key)) {
            if (!v.isString())
                fail(sub(key), QStringLiteral("a list of texts is expected"));
            out << v.toString();
        }
        return out;
    }
    // Wants exactly `count` entries. An absent key reads as an empty list and fails too, so an
    // optional list has to be tested with has() first.
    std::vector<double> numbers(const QString &key, std::size_t count)
    {
        const QJsonArray a = array(key);
        if (static_cast<std::size_t>(a.size()) != count)
            fail(sub(key), QStringLiteral("%1 numbers are expected").arg(count));
        std::vector<double> out;
        for (const QJsonValue &v : a) {
            if (!v.isDouble())
                fail(sub(key), QStringLiteral("%1 numbers are expected").arg(count));
            out.push_back(v.toDouble());
        }
        return out;
    }
    // Call this after the last look-up, because any key not yet taken counts as unknown. An object
    // with "heigth_pt", for example, fails here instead of silently using a default height.
    void finish() const
    {
        for (auto it = m_obj.begin(); it != m_obj.end(); ++it) {
            if (!m_used.contains(it.key()))
                fail(m_path, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        }
    }

private:
    QJsonObject m_obj;
    QString m_path;
    // The keys asked for so far; finish() compares the object's keys with them.
    QSet<QString> m_used;
};

// Counts from 0, so the third item of the detail band is "bands.detail.items[2]".
QString indexed(const QString &path, int i)
{
    return QStringLiteral("%1[%2]").arg(path).arg(i);
}

// The part after a token's colon is a format, except in {param:X}, where it is a parameter's name.
// Those names are checked later by checkParameterTokens, once the whole template is read.
void checkTokens(const QString &text, const QString &path)
{
    forEachToken(text, [&](const QString &name, const QString &arg) {
        ValueFormat f;
        if (name != QLatin1String("param") && !parseFormatSpec(arg, f))
            fail(path, QStringLiteral("unknown format \"%1\" in {%2}").arg(arg, name));
    });
}

ValueFormat parseFormat(const QString &spec, const QString &path)
{
    ValueFormat f;
    if (!parseFormatSpec(spec, f))
        fail(path, QStringLiteral("unknown format \"%1\"").arg(spec));
    return f;
}

// The results are the values of Qt::AlignLeft, Qt::AlignRight and Qt::AlignHCenter. An absent or
// empty text means left.
int parseAlign(const QString &a, const QString &path)
{
    if (a.isEmpty() || a == QLatin1String("left"))
        return 0x1;
    if (a == QLatin1String("right"))
        return 0x2;
    if (a == QLatin1String("center"))
        return 0x4;
    fail(path, QStringLiteral("align is left, right or center"));
}

ItemKind parseKind(const QString &k, const QString &path)
{
    // The names are compared with their case. A new ItemKind needs a row here and a case in
    // parseItem's switch for its own keys.
    static const std::pair<const char *, ItemKind> kinds[] = {
        {"text", ItemKind::Text},
        {"field", ItemKind::Field},
        {"lines", ItemKind::Lines},
        {"sum", ItemKind::Sum},
        {"count", ItemKind::Count},
        {"min", ItemKind::Min},
        {"max", ItemKind::Max},
        {"avg", ItemKind::Avg},
        {"percent", ItemKind::Percent},
        {"bar", ItemKind::Bar},
        {"line", ItemKind::Line},
        {"box", ItemKind::Box},
        {"subreport", ItemKind::Subreport},
    };
    for (const auto &[name, kind] : kinds) {
        if (k == QLatin1String(name))
            return kind;
    }
    fail(path, QStringLiteral("unknown item kind \"%1\"").arg(k));
}

// Reads the keys common to all kinds first, then those of the item's own kind. Since finish()
// refuses whatever was not taken, a key of another kind is an error: a "scope" on a field item is
// reported as unknown.
ReportItem parseItem(const QJsonValue &v, const QString &path)
{
    Reader r(v, path);
    ReportItem it;
    it.kind = parseKind(r.requiredStr(QStringLiteral("kind")), r.sub(QStringLiteral("kind")));
    it.x = r.num(QStringLiteral("x_pt"));
    it.y = r.num(QStringLiteral("y_pt"));
    it.w = r.num(QStringLiteral("w_pt"));
    it.h = r.num(QStringLiteral("h_pt"));
    it.align = parseAlign(r.str(QStringLiteral("align")), r.sub(QStringLiteral("align")));
    it.style = r.str(QStringLiteral("style"), QStringLiteral("body"));
    // Checked here because the style look-ups fall back to body without a word.
    if (!isKnownStyle(it.style))
        fail(r.sub(QStringLiteral("style")), QStringLiteral("unknown style \"%1\"").arg(it.style));
    it.format = parseFormat(r.str(QStringLiteral("format")), r.sub(QStringLiteral("format")));
    it.nullText = r.str(QStringLiteral("null_text"));
    switch (it.kind) {
    case ItemKind::Text:
        it.text = r.requiredStr(QStringLiteral("text"));
        checkTokens(it.text, r.sub(QStringLiteral("text")));
        break;
    case ItemKind::Lines:
        it.fields = r.strings(QStringLiteral("fields"));
        // Catches both an absent key and an empty list, as strings() returns the same for the two.
        if (it.fields.isEmpty())
            fail(path, QStringLiteral("\"fields\" is missing"));
        it.grow = r.flag(QStringLiteral("grow"));
        it.lineHeight = r.num(QStringLiteral("line_h_pt"));
        break;
    // A count can do without a field, unlike the other aggregates.
    case ItemKind::Count:
        it.field = r.str(QStringLiteral("field"));
        it.scope = r.str(QStringLiteral("scope"));
        break;
    case ItemKind::Field:
    case ItemKind::Bar:
        it.field = r.requiredStr(QStringLiteral("field"));
        break;
    case ItemKind::Sum:
    case ItemKind::Min:
    case ItemKind::Max:
    case ItemKind::Avg:
    case ItemKind::Percent:
        it.field = r.requiredStr(QStringLiteral("field"));
        it.scope = r.str(QStringLiteral("scope"));
        break;
    case ItemKind::Box:
        it.fill = QColor(r.str(QStringLiteral("fill")));
        it.stroke = r.flag(QStringLiteral("stroke"), true);
        it.penWidth = r.num(QStringLiteral("pen_pt"), 0.5);
        break;
    case ItemKind::Line:
        it.penWidth = r.num(QStringLiteral("pen_pt"), 0.5);
        break;
    case ItemKind::Subreport:
        it.subreport = r.requiredStr(QStringLiteral("name"));
        break;
    }
    // A subreport may have no width, the other kinds may not. A height of 0 is accepted, as it
    // stands for the rest of the band.
    if (it.w < 0 || it.h < 0 || (it.w == 0 && it.kind != ItemKind::Subreport))
        fail(path, QStringLiteral("w_pt must be above 0"));
    r.finish();
    return it;
}

// Takes the key from the parent's Reader, so the parent's finish() accepts it even when the band
// is absent. An absent band keeps `present` false and has no items; one that is given must have a
// height above 0, while its items are optional.
Band parseBand(Reader &parent, const QString &key)
{
    Band b;
    const QJsonValue v = parent.take(key);
    if (v.isUndefined())
        return b;
    Reader r(v, parent.sub(key));
    b.present = true;
    b.height = r.num(QStringLiteral("height_pt"));
    if (b.height <= 0)
        fail(r.path(), QStringLiteral("height_pt must be above 0"));
    const QJsonArray items = r.array(QStringLiteral("items"));
    for (int i = 0; i < items.size(); ++i)
        b.items.push_back(parseItem(items[i], indexed(r.sub(QStringLiteral("items")), i)));
    r.finish();
    return b;
}

// Without a "page" object the defaults of PageSetup stay: Letter, portrait, margins of 36 points.
void parsePage(Reader &top, PageSetup &page)
{
    const QJsonValue v = top.take(QStringLiteral("page"));
    if (v.isUndefined())
        return;
    Reader r(v, top.sub(QStringLiteral("page")));
    const QString paper = r.str(QStringLiteral("paper"), QStringLiteral("Letter"));
    if (paper == QLatin1String("Letter"))
        page.paper = QPageSize::Letter;
    else if (paper == QLatin1String("Legal"))
        page.paper = QPageSize::Legal;
    else if (paper == QLatin1String("A4"))
        page.paper = QPageSize::A4;
    else
        fail(r.sub(QStringLiteral("paper")), QStringLiteral("Letter, Legal or A4"));
    const QString o = r.str(QStringLiteral("orientation"), QStringLiteral("portrait"));
    if (o != QLatin1String("portrait") && o != QLatin1String("landscape"))
        fail(r.sub(QStringLiteral("orientation")), QStringLiteral("portrait or landscape"));
    page.landscape = o == QLatin1String("landscape");
    // Tested first because numbers() would refuse an absent list, and the default margins are to
    // be kept then.
    if (r.has(QStringLiteral("margins_in"))) {
        const std::vector<double> m = r.numbers(QStringLiteral("margins_in"), 4);
        // Inches become points at 72 to the inch, so 0.5 gives 36. The order is QMarginsF's: left,
        // top, right, bottom.
        page.margins = QMarginsF(m[0] * 72, m[1] * 72, m[2] * 72, m[3] * 72);
    }
    r.finish();
}

void parseParameters(Reader &top, ReportTemplate &t)
{
    const QJsonArray a = top.array(QStringLiteral("parameters"));
    for (int i = 0; i < a.size(); ++i) {
        Reader r(a[i], indexed(top.sub(QStringLiteral("parameters")), i));
        Parameter p;
        p.name = r.requiredStr(QStringLiteral("name"));
        p.prompt = r.str(QStringLiteral("prompt"), p.name);
        // The type must be given but is not stored, since this one accepted type is already
        // Parameter's default.
        if (r.requiredStr(QStringLiteral("type")) != QLatin1String("julian-day"))
            fail(r.sub(QStringLiteral("type")), QStringLiteral("the type is \"julian-day\""));
        if (r.has(QStringLiteral("default"))) {
            // The flag tells a default of 0 from no default at all.
            p.hasDefault = true;
            p.defaultValue = static_cast<std::int32_t>(r.num(QStringLiteral("default")));
        }
        // The limit is in UTF-8 bytes, not characters: an accented letter such as é takes two.
        if (p.name.toUtf8().size() > 255 || p.prompt.toUtf8().size() > 255)
            fail(r.path(), QStringLiteral("name and prompt hold at most 255 bytes"));
        r.finish();
        t.parameters.push_back(p);
    }
}

void parseTables(Reader &top, ReportTemplate &t)
{
    const QJsonArray a = top.array(QStringLiteral("tables"));
    for (int i = 0; i < a.size(); ++i) {
        Reader r(a[i], indexed(top.sub(QStringLiteral("tables")), i));
        TableRef tr;
        tr.name = r.requiredStr(QStringLiteral("name"));
        tr.location = r.str(QStringLiteral("location")).toUtf8();
        r.finish();
        t.tables.push_back(tr);
    }
    // Holds for subreports as well, as parseReport calls this for both. An absent list and an
    // empty one are refused alike.
    if (t.tables.empty())
        fail(top.sub(QStringLiteral("tables")), QStringLiteral("at least one table is expected"));
}

// The list runs from the outermost group to the innermost. A group's position in it becomes its
// index in the section codes, so the order must be kept.
void parseGroups(Reader &top, ReportTemplate &t)
{
    const QJsonArray a = top.array(QStringLiteral("groups"));
    for (int i = 0; i < a.size(); ++i) {
        Reader r(a[i], indexed(top.sub(QStringLiteral("groups")), i));
        Group g;
        g.name = r.requiredStr(QStringLiteral("name"));
        g.key = r.requiredStr(QStringLiteral("key"));
        g.newPageBefore = r.flag(QStringLiteral("new_page_before"));
        g.repeatHeader = r.flag(QStringLiteral("repeat_header"));
        g.header = parseBand(r, QStringLiteral("header"));
        g.footer = parseBand(r, QStringLiteral("footer"));
        r.finish();
        t.groups.push_back(g);
    }
}

void parseLayout(Reader &top, ReportTemplate &t);
// Declared ahead because parseSubreports and parseReport call each other.
std::shared_ptr<ReportTemplate> parseReport(const QJsonValue &v, const QString &path, bool sub);

// Each subreport holds a complete template of its own, which goes through parseReport with `sub`
// set.
void parseSubreports(Reader &top, ReportTemplate &t)
{
    const QJsonArray a = top.array(QStringLiteral("subreports"));
    for (int i = 0; i < a.size(); ++i) {
        Reader r(a[i], indexed(top.sub(QStringLiteral("subreports")), i));
        Subreport s;
        s.name = r.requiredStr(QStringLiteral("name"));
        if (s.name.toUtf8().size() > 127)
            fail(r.sub(QStringLiteral("name")), QStringLiteral("at most 127 bytes"));
        // Looks among the subreports already added, so the second of two equal names is the one
        // reported.
        if (t.findSubreport(s.name))
            fail(r.sub(QStringLiteral("name")), QStringLiteral("named twice"));
        s.suppressIfEmpty = r.flag(QStringLiteral("suppress_if_empty"), true);
        const QJsonValue links = r.take(QStringLiteral("links"));
        if (!links.isUndefined()) {
            // Building the Reader proves that the value is an object before it is walked below.
            Reader lr(links, r.sub(QStringLiteral("links")));
            const QJsonObject o = links.toObject();
            // Here the keys are data, not fixed names: each is a column of the subreport and its
            // value the main report's column. Reading them all through str() checks the values and
            // marks the keys as read, so that finish() accepts them.
            for (auto it = o.begin(); it != o.end(); ++it)
                s.links.emplace_back(it.key(), lr.str(it.key()));
            lr.finish();
        }
        // When "template" is absent the value is undefined, and the Reader in parseReport refuses
        // it under this path.
        s.report = parseReport(r.take(QStringLiteral("template")),
                               r.sub(QStringLiteral("template")), true);
        r.finish();
        t.subreports.push_back(s);
    }
}

// Every subreport item names a subreport, and every subreport is placed exactly once.
void checkSubreportPlacement(const ReportTemplate &t, const QString &path)
{
    // One counter per subreport, at the same index as in t.subreports.
    std::vector<int> placed(t.subreports.size(), 0);
    for (std::int16_t code : t.sectionCodes()) {
        // section() is not tested for nullptr because the codes come from this same template.
        // Absent bands simply have no items.
        for (const ReportItem &it : t.section(code)->items) {
            if (it.kind != ItemKind::Subreport)
                continue;
            const int i = t.subreportIndex(it.subreport);
            if (i < 0)
                fail(path, QStringLiteral("no subreport is named \"%1\"").arg(it.subreport));
            ++placed[static_cast<std::size_t>(i)];
        }
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // 0 means defined but not placed, 2 or more means placed again; both are refused.
        if (placed[i] != 1)
            fail(path,
                 QStringLiteral("the subreport \"%1\" must be placed in one band")
                     .arg(t.subreports[i].name));
    }
}

// {param:X} names a parameter of the main report, also in subreports.
void checkParameterTokens(const ReportTemplate &t, const std::vector<Parameter> &params,
                          const QString &path)
{
    for (std::int16_t code : t.sectionCodes()) {
        for (const ReportItem &it : t.section(code)->items) {
            // Only text items fill `text`; it stays empty for the other kinds.
            forEachToken(it.text, [&](const QString &name, const QString &arg) {
                if (name != QLatin1String("param"))
                    return;
                const auto p = std::find_if(params.begin(), params.end(),
                                            [&](const Parameter &pr) { return pr.name == arg; });
                if (p == params.end())
                    fail(path, QStringLiteral("{param:%1} names no parameter").arg(arg));
            });
        }
    }
    // The main report's list is handed down unchanged, because a subreport has no parameters of
    // its own: a "parameters" key in it is an unknown key.
    for (const Subreport &s : t.subreports)
        checkParameterTokens(*s.report, params, path);
}

// Aggregates name the report, an enclosing group of their band, or nothing (the innermost).
void checkScopes(const ReportTemplate &t, const QString &path)
{
    for (std::int16_t code : t.sectionCodes()) {
        for (const ReportItem &it : t.section(code)->items) {
            if (it.scope.isEmpty() || it.scope == QLatin1String("report"))
                continue;
            // Only the groups of this template count, so an aggregate in a subreport cannot name a
            // group of the main report.
            const auto g = std::find_if(t.groups.begin(), t.groups.end(),
                                        [&](const Group &gr) { return gr.name == it.scope; });
            if (g == t.groups.end())
                fail(path, QStringLiteral("the scope \"%1\" names no group").arg(it.scope));
        }
    }
}

// Parses the main report or, with `sub` set, a subreport. Everything is read first and the
// cross-checks follow, since bands refer to subreports and groups that may stand anywhere in the
// JSON. Any failure throws, so a template that is returned has passed all the checks.
std::shared_ptr<ReportTemplate> parseReport(const QJsonValue &v, const QString &path, bool sub)
{
    Reader r(v, path);
    auto t = std::make_shared<ReportTemplate>();
    // Only the main report reads these keys. In a subreport they are never taken, so finish()
    // refuses them, a "title" for instance.
    if (!sub) {
        if (r.requiredStr(QStringLiteral("format")) != QLatin1String("horavant-report"))
            fail(r.sub(QStringLiteral("format")),
                 QStringLiteral("\"horavant-report\" is expected"));
        // An absent version reads as 0 and is refused like any other number but 1.
        if (r.num(QStringLiteral("version")) != 1)
            fail(r.sub(QStringLiteral("version")), QStringLiteral("version 1 is expected"));
        t->title = r.requiredStr(QStringLiteral("title"));
        parsePage(r, t->page);
        parseParameters(r, *t);
    }
    parseTables(r, *t);
    if (!r.has(QStringLiteral("query")))
        fail(path, QStringLiteral("\"query\" is missing"));
    t->query = r.text(QStringLiteral("query"));
    parseGroups(r, *t);
    const QJsonValue bands = r.take(QStringLiteral("bands"));
    // The bands may be left out here; whether a detail band is needed depends on the layout and is
    // decided below.
    if (!bands.isUndefined()) {
        Reader b(bands, r.sub(QStringLiteral("bands")));
        t->reportHeader = parseBand(b, QStringLiteral("report_header"));
        t->pageHeader = parseBand(b, QStringLiteral("page_header"));
        t->detail = parseBand(b, QStringLiteral("detail"));
        t->pageFooter = parseBand(b, QStringLiteral("page_footer"));
        t->reportFooter = parseBand(b, QStringLiteral("report_footer"));
        t->noData = parseBand(b, QStringLiteral("no_data"));
        b.finish();
    }
    parseLayout(r, *t);
    parseSubreports(r, *t);
    r.finish();
    // Has to come after parseBand and parseSubreports, as it compares the items of the one with
    // the names from the other.
    checkSubreportPlacement(*t, path);
    checkScopes(*t, path);
    // Run once from the main report; the function goes down into the subreports itself, with the
    // main report's parameters.
    if (!sub)
        checkParameterTokens(*t, t->parameters, path);
    // A crosstab is described by its layout object and can do without a detail band; lists and
    // labels cannot.
    if (t->kind != ReportTemplate::Kind::Crosstab && !t->detail.present)
        fail(path, QStringLiteral("bands.detail is missing"));
    // This keeps the nesting to one level. Deeper subreports are still parsed by the recursion
    // before they are refused here.
    if (sub && (t->kind != ReportTemplate::Kind::List || !t->subreports.empty()))
        fail(path, QStringLiteral("a subreport is a list without subreports"));
    return t;
}

void parseLabels(Reader &r, LabelSheet &l)
{
    // The cast drops fractions, so 0.5 becomes 0 and is refused by the check at the end.
    l.across = static_cast<int>(r.num(QStringLiteral("across"), 3));
    l.down = static_cast<int>(r.num(QStringLiteral("down"), 10));
    const std::vector<double> label = r.numbers(QStringLiteral("label_in"), 2);
    const std::vector<double> origin = r.numbers(QStringLiteral("origin_in"), 2);
    const std::vector<double> pitch = r.numbers(QStringLiteral("pitch_in"), 2);
    // The sizes are given in inches and kept in points: a label of 2.5 by 1 becomes 180 by 72.
    l.label = QSizeF(label[0] * 72, label[1] * 72);
    l.origin = QPointF(origin[0] * 72, origin[1] * 72);
    l.pitch = QSizeF(pitch[0] * 72, pitch[1] * 72);
    const QString order = r.str(QStringLiteral("order"), QStringLiteral("across"));
    if (order != QLatin1String("across") && order != QLatin1String("down"))
        fail(r.sub(QStringLiteral("order")), QStringLiteral("across or down"));
    l.acrossFirst = order == QLatin1String("across");
    // isEmpty() is true when either the width or the height is 0 or less.
    if (l.across < 1 || l.down < 1 || l.label.isEmpty())
        fail(r.path(), QStringLiteral("a sheet has at least one label of some size"));
}

void parseCrosstab(Reader &r, Crosstab &c)
{
    const QJsonArray rows = r.array(QStringLiteral("rows"));
    for (int i = 0; i < rows.size(); ++i) {
        Reader d(rows[i], indexed(r.sub(QStringLiteral("rows")), i));
        CrosstabDimension dim;
        dim.field = d.requiredStr(QStringLiteral("field"));
        // Without a key of its own the level is compared by the field it shows.
        dim.key = d.str(QStringLiteral("key"), dim.field);
        dim.heading = d.str(QStringLiteral("heading"));
        dim.width = d.num(QStringLiteral("w_pt"), 100);
        dim.nullText = d.str(QStringLiteral("null_text"));
        d.finish();
        c.rows.push_back(dim);
    }
    // Two levels are the most a crosstab can have; the second is what brings subtotals.
    if (c.rows.empty() || c.rows.size() > 2)
        fail(r.sub(QStringLiteral("rows")), QStringLiteral("one or two row levels"));
    c.columnKey = r.requiredStr(QStringLiteral("column"));
    c.columnLabel = r.str(QStringLiteral("column_label"), c.columnKey);
    c.value = r.requiredStr(QStringLiteral("value"));
    // The default is two decimals, not the plain text that an absent format means for an item.
    c.format = parseFormat(r.str(QStringLiteral("format"), QStringLiteral("num:2")),
                           r.sub(QStringLiteral("format")));
    c.columnWidth = r.num(QStringLiteral("column_w_pt"), 48);
    c.totalWidth = r.num(QStringLiteral("total_w_pt"), 56);
    c.rowHeight = r.num(QStringLiteral("row_h_pt"), 13);
    c.maxColumns = static_cast<int>(r.num(QStringLiteral("max_columns_per_page"), 8));
    c.subtotalText = r.str(QStringLiteral("subtotal_text"), QStringLiteral("Total"));
    c.totalText = r.str(QStringLiteral("total_text"), QStringLiteral("Total"));
    c.totalHeading = r.str(QStringLiteral("total_heading"), QStringLiteral("Total"));
    // Checked after the cast, so 0.9 counts as 0 and fails; a page must have room for at least one
    // column.
    if (c.maxColumns < 1)
        fail(r.sub(QStringLiteral("max_columns_per_page")), QStringLiteral("at least 1"));
}

// Without a "layout" object the template stays a list, the default of `kind`.
void parseLayout(Reader &top, ReportTemplate &t)
{
    const QJsonValue v = top.take(QStringLiteral("layout"));
    if (v.isUndefined())
        return;
    Reader r(v, top.sub(QStringLiteral("layout")));
    const QString kind = r.requiredStr(QStringLiteral("kind"));
    if (kind == QLatin1String("list")) {
        // A list has no settings, so any key besides "kind" is refused by finish() below.
        t.kind = ReportTemplate::Kind::List;
    } else if (kind == QLatin1String("labels")) {
        t.kind = ReportTemplate::Kind::Labels;
        parseLabels(r, t.labels);
    } else if (kind == QLatin1String("crosstab")) {
        t.kind = ReportTemplate::Kind::Crosstab;
        parseCrosstab(r, t.crosstab);
    } else {
        fail(r.sub(QStringLiteral("kind")), QStringLiteral("list, labels or crosstab"));
    }
    r.finish();
}

int lineOf(const QByteArray &json, int offset)
{
    return 1 + static_cast<int>(std::count(json.begin(), json.begin() + offset, '\n'));
}

} // namespace

bool parseFormatSpec(const QString &spec, ValueFormat &f)
{
    const QString kind = spec.section(QLatin1Char(':'), 0, 0);
    // Takes everything after the first colon, later colons included: "time:h:mm" splits into
    // "time" and "h:mm".
    const QString arg = spec.section(QLatin1Char(':'), 1);
    // Clears what the caller had in `f`. After a false result it may hold a half-read format and
    // should not be used.
    f = ValueFormat();
    if (spec.isEmpty() || spec == QLatin1String("text"))
        return true;
    if (kind == QLatin1String("num")) {
        bool ok = true;
        f.kind = ValueFormat::Number;
        // "num" gives 2 decimals and "num:0" none; "num:x" fails in toInt and "num:7" is over the
        // limit of 6.
        f.decimals = arg.isEmpty() ? 2 : arg.toInt(&ok);
        return ok && f.decimals >= 0 && f.decimals <= 6;
    }
    // Compares the whole text, so "int:2" is refused. The decimals stay at 0 from the reset above.
    if (spec == QLatin1String("int")) {
        f.kind = ValueFormat::Number;
        return true;
    }
    if (kind == QLatin1String("date")) {
        f.kind = ValueFormat::Date;
        // The pattern is taken as it is; no pattern is refused here.
        f.pattern = arg.isEmpty() ? QStringLiteral("MM/dd/yyyy") : arg;
        return true;
    }
    if (kind == QLatin1String("time")) {
        f.kind = ValueFormat::Time;
        f.pattern = arg.isEmpty() ? QStringLiteral("h:mm AP") : arg;
        return true;
    }
    return false;
}

std::shared_ptr<ReportTemplate> parseTemplate(const QByteArray &json, QString &error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError) {
        // Broken JSON is reported by line, while errors in the content are reported by their path
        // in the template.
        error = QStringLiteral("line %1: %2").arg(lineOf(json, pe.offset)).arg(pe.errorString());
        return nullptr;
    }
    try {
        // When the top level is a list, object() gives an empty object, and the parse fails
        // because "format" is missing.
        return parseReport(doc.object(), QString(), false);
    } catch (const TemplateError &e) {
        // `error` is written only on failure, so callers should go by the returned pointer.
        error = e.message;
        return nullptr;
    }
}

// A file that cannot be opened gives the system's message; after that the errors are those of
// parseTemplate, without the file's name.
std::shared_ptr<ReportTemplate> loadTemplate(const QString &path, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return nullptr;
    }
    return parseTemplate(f.readAll(), error);
}

} // namespace hvprint
