/*
 * Builds small report templates and runs them through a print engine over a fresh database. A test
 * passes the JSON from listTemplate() to open(), which writes it to a file, opens a job and moves
 * its tables to the test database; render() then turns the job into parsed dump lines. SetUp()
 * must have run first, as it makes the database and opens the engine. Messages of the engine
 * gather in m_messages.
 */
#include "PrintTestSupport.h"

#include <QFile>

namespace printtest {

// The query goes into a JSON string unescaped, so it must hold no double quotes, backslashes or
// line breaks.
QByteArray listTemplate(const QString &query, const QString &members)
{
    QString json = QStringLiteral(R"({"format": "horavant-report", "version": 1, "title": "T",
        "tables": [{"name": "tblClient"}], "query": "%1")")
                       .arg(query);
    if (!members.isEmpty())
        json += QStringLiteral(", ") + members;
    return (json + QStringLiteral("}")).toUtf8();
}

void EngineTest::SetUp()
{
    m_db = hvtest::makeDatabase(m_dir);
    m_engine.openEngine();
    // A fixed date keeps printed dates the same on every run.
    m_engine.setPrintDate(QDate(2024, 1, 15));
    m_engine.setMessageHandler([this](const QString &m) { m_messages << m; });
}

void EngineTest::TearDown()
{
    // A test may already have closed the engine, so this can be the second call.
    m_engine.closeEngine();
}

QString EngineTest::writeTemplate(const QByteArray &json, const QString &name)
{
    const QString path = m_dir.file(name);
    EXPECT_TRUE(hvtest::writeFile(path, json));
    return path;
}

hvprint::JobHandle EngineTest::open(const QByteArray &json)
{
    const hvprint::JobHandle job = m_engine.openJob(writeTemplate(json));
    EXPECT_NE(job, 0) << m_engine.lastError().toStdString();
    relocate(job, m_db);
    return job;
}

// Sets the main tables, then visits each section for its subreports, whose tables are reached only
// through a job of their own.
void EngineTest::relocate(hvprint::JobHandle job, const QString &path)
{
    const auto setAll = [&](hvprint::JobHandle j) {
        for (std::int16_t t = 0; t < m_engine.tableCount(j); ++t) {
            hvprint::TableLocationEx rec;
            hvprint::copyText(rec.location, sizeof rec.location, path.toUtf8().constData());
            m_engine.setTableLocation(j, t, &rec);
        }
    };
    setAll(job);
    for (std::int16_t s = 0; s < m_engine.sectionCount(job); ++s) {
        const std::int16_t code = m_engine.sectionCode(job, s);
        for (std::int16_t i = 0; i < m_engine.subreportCount(job, code); ++i) {
            hvprint::SubreportInfo info;
            ASSERT_TRUE(m_engine.subreportInfo(job, m_engine.nthSubreport(job, code, i), &info));
            const hvprint::JobHandle sub =
                m_engine.openSubreport(job, QString::fromUtf8(info.name));
            setAll(sub);
            m_engine.closeSubreportJob(sub);
        }
    }
}

// Reads the whole record first, so that setting the day leaves the parameter's other fields
// unchanged.
void EngineTest::setDay(hvprint::JobHandle job, std::int16_t index, std::int32_t dayNumber)
{
    hvprint::ParameterField p;
    m_engine.getParameter(job, index, &p);
    p.currentValueSet = 1;
    hvprint::writeInt32LE(p.currentValue, dayNumber);
    m_engine.setParameter(job, index, &p);
}

std::vector<DumpLine> EngineTest::render(hvprint::JobHandle job)
{
    QString dump;
    EXPECT_TRUE(m_engine.renderText(job, dump)) << m_engine.lastError().toStdString();
    return parseDump(dump);
}

} // namespace printtest
