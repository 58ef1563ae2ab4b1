// Invalid templates give no job, and the reason names the place.
#include "PrintTestSupport.h"

namespace {

using printtest::EngineTest;
using printtest::listTemplate;

class TemplateTest : public EngineTest
{};

TEST_F(TemplateTest, InvalidTemplatesGiveNoJobAndSayWhy)
{
    // The cases below edit this text with replace(), so its exact spelling and spacing matter: a
    // pattern that matches nothing leaves the template valid, openJob() then gives a job and the
    // case fails. The second test opens the same band successfully, so each refusal is due to the
    // edit.
    const QString detail = QStringLiteral(
        R"("bands": {"detail": {"height_pt": 12, "items": [{"kind": "field", "field": "a", "w_pt": 50}]}})");
    struct Case {
        QByteArray json;
        // Only a part of the message, looked up with contains(), so the words around it may change
        // without breaking the case.
        const char *reason;
    };
    // The first text breaks off after the comma on its second line, so its reason has to give that
    // line. Later reasons give a path such as bands.detail.items[0].kind, or quote the name that
    // was not understood.
    const Case cases[] = {
        {"{\"format\": \"horavant-report\",\n \"version\": 1,", "line 2"},
        {listTemplate("SELECT 1 AS a", detail + ", \"colour\": 1"), "unknown key \"colour\""},
        {listTemplate("SELECT 1 AS a", detail)
             .replace("\"field\", \"field\"", "\"feild\", \"field\""),
         "bands.detail.items[0].kind: unknown item kind \"feild\""},
        {listTemplate("SELECT 1 AS a", detail)
             .replace("\"w_pt\": 50", "\"w_pt\": 50, \"format\": \"num:x\""),
         "unknown format \"num:x\""},
        {listTemplate("SELECT 1 AS a", detail)
             .replace("\"w_pt\": 50", "\"w_pt\": 50, \"style\": \"huge\""),
         "unknown style \"huge\""},
        {listTemplate("SELECT 1 AS a", detail)
             .replace("\"kind\": \"field\", \"field\": \"a\"",
                      "\"kind\": \"sum\", \"field\": \"a\", \"scope\": \"day\""),
         "the scope \"day\" names no group"},
        {listTemplate("SELECT 1 AS a", detail)
             .replace("\"kind\": \"field\", \"field\": \"a\"",
                      "\"kind\": \"text\", \"text\": \"{param:From}\""),
         "{param:From} names no parameter"},
        {listTemplate("SELECT 1 AS a", detail)
             .replace("\"kind\": \"field\", \"field\": \"a\"",
                      "\"kind\": \"subreport\", \"name\": \"Sub\""),
         "no subreport is named \"Sub\""},
        {listTemplate("SELECT 1 AS a", detail)
             .replace("\"tables\": [{\"name\": \"tblClient\"}]", "\"tables\": []"),
         "tables: at least one table"},
        {listTemplate("SELECT 1 AS a", QString()), "bands.detail is missing"},
        {listTemplate("SELECT 1 AS a",
                      detail + R"(, "parameters": [{"name": "From", "type": "date"}])"),
         "parameters[0].type"},
    };
    for (const Case &c : cases) {
        const QString path = writeTemplate(c.json);
        EXPECT_EQ(m_engine.openJob(path), 0) << c.json.toStdString();
        EXPECT_TRUE(m_engine.lastError().contains(QString::fromUtf8(c.reason)))
            << m_engine.lastError().toStdString() << " / " << c.reason;
    }
    // Checked once after all cases: a refused template must not leave a half-opened job in the
    // engine.
    EXPECT_EQ(m_engine.jobCount(), 0);
}

TEST_F(TemplateTest, NoJobWithoutAFileOrAnOpenEngine)
{
    EXPECT_EQ(m_engine.openJob(m_dir.file(QStringLiteral("missing.rpt"))), 0);
    const QString path = writeTemplate(listTemplate(
        "SELECT 1 AS a",
        R"("bands": {"detail": {"height_pt": 12, "items": [{"kind": "field", "field": "a", "w_pt": 50}]}})"));
    // The same file is refused while the engine is closed and accepted after openEngine(), which
    // shows that the closed engine was the reason for the 0 and not the template.
    m_engine.closeEngine();
    EXPECT_EQ(m_engine.openJob(path), 0);
    m_engine.openEngine();
    EXPECT_NE(m_engine.openJob(path), 0);
}

} // namespace
