// The engine's calls on jobs: tables, sections, subreports, parameters, and why a job cannot run.
#include "PrintTestSupport.h"

#include "RawDb.h"

#include <cstring>

namespace {

using printtest::EngineTest;
using printtest::listTemplate;
using printtest::texts;

const char *const kSectionsTemplate =
    R"({"format": "horavant-report", "version": 1, "title": "Jobs",
  "parameters": [{"name": "From", "type": "julian-day", "prompt": "Start date"},
                 {"name": "To", "type": "julian-day", "default": 2450872}],
  "tables": [{"name": "tblClient"}, {"name": "tblProject", "location": "/elsewhere.mdb"}],
  "query": "SELECT 1 AS a, 2 AS b",
  "groups": [{"name": "g0", "key": "a"},
             {"name": "g1", "key": "b", "footer": {"height_pt": 10, "items": [
                {"kind": "subreport", "name": "S1"}, {"kind": "subreport", "name": "S2"}]}}],
  "bands": {"detail": {"height_pt": 10, "items": [{"kind": "subreport", "name": "S3"}]}},
  "subreports": [
    {"name": "S1", "template": {"tables": [{"name": "tblTime"}], "query": "SELECT 1 AS x",
      "bands": {"detail": {"height_pt": 10, "items": []}}}},
    {"name": "S2", "template": {"tables": [{"name": "tblExpense"}, {"name": "tblCity"}],
      "query": "SELECT 1 AS x", "bands": {"detail": {"height_pt": 10, "items": []}}}},
    {"name": "S3", "template": {"tables": [{"name": "tblUser"}], "query": "SELECT 1 AS x",
      "bands": {"detail": {"height_pt": 10, "items": []}}}}]})";

class EngineJobTest : public EngineTest
{
protected:
    hvprint::JobHandle openRaw(const QByteArray &json)
    {
        return m_engine.openJob(writeTemplate(json));
    }
    QString location(hvprint::JobHandle job, std::int16_t index)
    {
        hvprint::TableLocationEx rec;
        m_engine.getTableLocation(job, index, &rec);
        return QString::fromUtf8(rec.location);
    }
};

TEST_F(EngineJobTest, SectionsComeInTheirFixedOrderWithTheirSubreports)
{
    const hvprint::JobHandle job = openRaw(kSectionsTemplate);
    std::vector<std::int16_t> codes;
    for (std::int16_t i = 0; i < m_engine.sectionCount(job); ++i)
        codes.push_back(m_engine.sectionCode(job, i));
    EXPECT_EQ(codes,
              (std::vector<std::int16_t>{1000, 2000, 3000, 3001, 4000, 5001, 5000, 7000, 8000}));
    EXPECT_EQ(m_engine.sectionCode(job, 9), 0);

    struct Case {
        std::int16_t code, index;
        const char *name; // nullptr: no such subreport
    };
    const Case cases[] = {{5001, 0, "S1"},    {5001, 1, "S2"},    {4000, 0, "S3"},
                          {5001, 2, nullptr}, {3000, 0, nullptr}, {1234, 0, nullptr}};
    for (const Case &c : cases) {
        hvprint::SubreportInfo info;
        std::strcpy(info.name, "untouched");
        const bool ok =
            m_engine.subreportInfo(job, m_engine.nthSubreport(job, c.code, c.index), &info);
        EXPECT_EQ(ok, c.name != nullptr) << c.code << "/" << c.index;
        EXPECT_STREQ(info.name, c.name ? c.name : "untouched");
    }
    EXPECT_EQ(m_engine.subreportCount(job, 5001), 2);
    EXPECT_EQ(m_engine.subreportCount(job, 5000), 0);

    const hvprint::JobHandle sub = m_engine.openSubreport(job, QStringLiteral("S2"));
    EXPECT_NE(sub, 0);
    EXPECT_NE(sub, job);
    EXPECT_EQ(m_engine.tableCount(sub), 2);
    EXPECT_EQ(m_engine.openSubreport(job, QStringLiteral("S9")), 0);
}

TEST_F(EngineJobTest, TableLocationsTakeBothRecordSizes)
{
    const hvprint::JobHandle job = openRaw(kSectionsTemplate);
    ASSERT_EQ(m_engine.tableCount(job), 2);
    EXPECT_EQ(location(job, 0), QString());
    EXPECT_EQ(location(job, 1), QStringLiteral("/elsewhere.mdb"));

    const QByteArray longPath = "/" + QByteArray(299, 'p'); // 300 bytes
    hvprint::TableLocationEx ex;
    hvprint::copyText(ex.location, sizeof ex.location, longPath.constData());
    m_engine.setTableLocation(job, 0, &ex);
    EXPECT_EQ(location(job, 0).toUtf8(), longPath);
    hvprint::TableLocation shortRec;
    m_engine.getTableLocation(job, 0, &shortRec);
    EXPECT_EQ(QByteArray(shortRec.location), longPath.left(255)); // cut to fit, still terminated

    std::strcpy(shortRec.location, "/short.mdb");
    m_engine.setTableLocation(job, 1, &shortRec);
    EXPECT_EQ(location(job, 1), QStringLiteral("/short.mdb"));

    // Records of another size, and indexes out of range, are left alone.
    hvprint::TableLocation odd;
    odd.structSize = 100;
    std::strcpy(odd.location, "kept");
    m_engine.getTableLocation(job, 1, &odd);
    m_engine.setTableLocation(job, 1, &odd);
    EXPECT_STREQ(odd.location, "kept");
    EXPECT_EQ(location(job, 1), QStringLiteral("/short.mdb"));
    hvprint::TableLocation beyond;
    std::strcpy(beyond.location, "kept");
    m_engine.getTableLocation(job, 2, &beyond);
    EXPECT_STREQ(beyond.location, "kept");
}

TEST_F(EngineJobTest, ParameterFieldsDescribeThemselvesAndTakeCurrentValues)
{
    const hvprint::JobHandle job = openRaw(kSectionsTemplate);
    hvprint::ParameterField from, to, none;
    m_engine.getParameter(job, 0, &from);
    m_engine.getParameter(job, 1, &to);
    std::strcpy(none.name, "untouched");
    m_engine.getParameter(job, 2, &none);
    EXPECT_EQ(from.valueType, hvprint::kParamJulianDay);
    EXPECT_STREQ(from.name, "From");
    EXPECT_STREQ(from.prompt, "Start date");
    EXPECT_EQ(from.defaultValueSet + from.currentValueSet, 0);
    EXPECT_STREQ(to.prompt, "To");
    EXPECT_EQ(to.defaultValueSet, 1);
    EXPECT_EQ(hvprint::readInt32LE(to.defaultValue), 2450872);
    EXPECT_STREQ(none.name, "untouched");

    from.currentValueSet = 1;
    hvprint::writeInt32LE(from.currentValue, 2450845);
    m_engine.setParameter(job, 0, &from);
    hvprint::ParameterField back;
    m_engine.getParameter(job, 0, &back);
    EXPECT_EQ(back.currentValueSet, 1);
    EXPECT_EQ(hvprint::readInt32LE(back.currentValue), 2450845);
}

// Day numbers are bound as the start of their day in the stored form (days since 1899-12-30),
// and "_next" as the start of the following day; the dates show as the user chose them.
TEST_F(EngineJobTest, DayParametersAreBoundAsStoredDates)
{
    struct Case {
        std::int32_t from, to;
        const char *shown, *fromValue, *toNext;
    };
    const Case cases[] = {
        {2450845, 2450872, "02/01/1998 - 02/28/1998", "35827", "35855"},
        {1757582, 5373483, "01/01/0100 - 12/31/9999", "-657434", "2958466"}, // the "All" preset
    };
    const QByteArray json = listTemplate(
        "SELECT :From AS f, :To_next AS t",
        R"("parameters": [{"name": "From", "type": "julian-day"}, {"name": "To", "type": "julian-day"}],
           "bands": {"detail": {"height_pt": 12, "items": [
             {"kind": "text", "text": "{param:From} - {param:To}", "w_pt": 200},
             {"kind": "field", "field": "f", "format": "int", "w_pt": 50},
             {"kind": "field", "field": "t", "format": "int", "w_pt": 50}]}})");
    for (const Case &c : cases) {
        const hvprint::JobHandle job = open(json);
        setDay(job, 0, c.from);
        setDay(job, 1, c.to);
        const auto lines = render(job);
        EXPECT_EQ(texts(lines, "detail", "text"), QStringList{c.shown});
        EXPECT_EQ(texts(lines, "detail", "field", "f"), QStringList{c.fromValue});
        EXPECT_EQ(texts(lines, "detail", "field", "t"), QStringList{c.toNext});
    }
}

TEST_F(EngineJobTest, ReportsThatCannotRunSayWhy)
{
    const QString detailA = QStringLiteral(
        R"("bands": {"detail": {"height_pt": 12, "items": [{"kind": "field", "field": "a", "w_pt": 50}]}})");
    enum Place { Relocate, LeaveAlone, MissingFile };
    struct Case {
        QByteArray json;
        Place place;
        const char *reason;
    };
    const Case cases[] = {
        {listTemplate("SELECT 1 AS a", detailA)
             .replace("[{\"name\": \"tblClient\"}]",
                      "[{\"name\": \"tblClient\", \"location\": \"/a.mdb\"}, "
                      "{\"name\": \"x\", \"location\": \"/x.mdb\"}]"),
         LeaveAlone, "name different databases"},
        {listTemplate("SELECT 1 AS a", detailA), LeaveAlone, "name no database"},
        {listTemplate("SELECT 1 AS a", detailA), MissingFile, "could not be opened (3024"},
        {listTemplate("SELECT 1 AS a",
                      detailA + R"(, "parameters": [{"name": "From", "type": "julian-day"}])"),
         Relocate, "No value was given for the parameter \"From\""},
        {listTemplate("SELEC 1 AS a", detailA), Relocate, "query is not valid"},
        {listTemplate("SELECT 1 AS a; SELECT 2", detailA), Relocate, "one SELECT statement"},
        {listTemplate("UPDATE tblCurrency SET CurrencyName = 'x'", detailA), Relocate,
         "one SELECT statement"},
        {listTemplate("SELECT 1 AS b", detailA), Relocate, "names the column \"a\""},
        {listTemplate("SELECT :Foo AS a", detailA), Relocate, "unknown parameter \":Foo\""},
    };
    for (const Case &c : cases) {
        const hvprint::JobHandle job = openRaw(c.json);
        ASSERT_NE(job, 0) << c.json.toStdString();
        if (c.place == Relocate)
            relocate(job, m_db);
        else if (c.place == MissingFile)
            relocate(job, m_dir.file(QStringLiteral("missing.mdb")));
        QString dump;
        EXPECT_FALSE(m_engine.renderText(job, dump)) << c.reason;
        EXPECT_TRUE(m_engine.lastError().contains(QString::fromUtf8(c.reason)))
            << m_engine.lastError().toStdString() << " / " << c.reason;
    }
    EXPECT_EQ(hvtest::RawDb(m_db).text("SELECT CurrencyName FROM tblCurrency WHERE CurrencyId = 1"),
              QStringLiteral("US Dollar"));
    EXPECT_TRUE(m_messages.isEmpty()); // only a started job tells the user
}

TEST_F(EngineJobTest, AStartThatFailsTellsTheUserOnceAndMakesNoWindow)
{
    const hvprint::JobHandle job = openRaw(listTemplate(
        "SELECT 1 AS a",
        R"("bands": {"detail": {"height_pt": 12, "items": [{"kind": "field", "field": "a", "w_pt": 50}]}})"));
    m_engine.outputToWindow(job, QStringLiteral("Print Preview"), hvprint::CW_USEDEFAULT,
                            hvprint::CW_USEDEFAULT, hvprint::CW_USEDEFAULT, hvprint::CW_USEDEFAULT,
                            0x110F0000, nullptr);
    EXPECT_FALSE(m_engine.startJob(job, 1));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains(QStringLiteral("name no database")));
    EXPECT_FALSE(m_engine.windowHandle(job).isWindow());
}

// The program opens a subreport, relocates its tables and closes it at once: the change must
// stay in the report.
TEST_F(EngineJobTest, RelocationThroughASubreportJobOutlivesIt)
{
    const hvprint::JobHandle job = openRaw(listTemplate(
        "SELECT 1 AS k",
        R"("bands": {"detail": {"height_pt": 12, "items": [{"kind": "subreport", "name": "S"}]}},
           "subreports": [{"name": "S", "links": {"k": "k"}, "template": {
              "tables": [{"name": "tblCurrency"}],
              "query": "SELECT 1 AS k, CurrencyName FROM tblCurrency ORDER BY CurrencyId",
              "bands": {"detail": {"height_pt": 12, "items": [
                {"kind": "field", "field": "CurrencyName", "w_pt": 100}]}}}}])"));
    hvprint::TableLocationEx rec;
    hvprint::copyText(rec.location, sizeof rec.location, m_db.toUtf8().constData());
    m_engine.setTableLocation(job, 0, &rec);
    QString dump;
    EXPECT_FALSE(m_engine.renderText(job, dump));
    EXPECT_TRUE(m_engine.lastError().contains(QStringLiteral("name no database")));

    const hvprint::JobHandle sub = m_engine.openSubreport(job, QStringLiteral("S"));
    m_engine.setTableLocation(sub, 0, &rec);
    m_engine.closeJob(sub);
    EXPECT_EQ(texts(render(job), "S/detail", "field"), (QStringList{"US Dollar", "Mileage"}));
}

} // namespace
