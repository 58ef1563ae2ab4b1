/*
 * Prepares a filled database for each test and runs one report template over it, from opening the
 * job to a parsed text dump. The order in render matters: the tables are pointed at the database
 * and the date parameters are set before the text is rendered, and the job is deleted only
 * afterwards. The two static setters need nothing from the fixture object, so tests with their own
 * engine and jobs can call them too.
 */
#include "desktop_reports/ReportFixture.h"

#include "core/DateHelpers.h"
#include "core/ReportEngine.h"
#include "core/ReportJob.h"
#include "support/RawDb.h"

#include "hvprint/PrintEngine.h"

#include <cstring>

void ReportFixture::SetUp()
{
    m_db = hvtest::makeDatabase(m_dir);
    hvtest::RawDb(m_db).exec(QString::fromUtf8(
        hvtest::fileBytes(QStringLiteral(HV_FIXTURES_DIR "/reports/fixture-data.sql"))));
    // A fixed print date keeps the output the same on whatever day the tests run. It is set on the
    // one shared engine instance, not on the fixture.
    hvprint::PrintEngine::instance().setPrintDate(QDate(2024, 1, 15));
}

QString ReportFixture::templatePath(const QString &file)
{
    return QStringLiteral(HV_REPORTS_DIR "/") + file;
}

namespace {

void setTables(CReportJob *job, const QByteArray &path)
{
    for (short t = 0; t < job->GetTableCount(); ++t) {
        // At most 255 bytes and the closing zero, 256 in all, are copied by the strcpy below; the
        // size is counted in UTF-8 bytes, not in characters.
        if (path.size() < 256) {
            hvprint::TableLocation rec;
            // The record is read first and only its location replaced, so what else the engine put
            // in it goes back unchanged.
            job->GetTableLocation(t, rec);
            std::strcpy(rec.location, path.constData());
            job->SetTableLocation(t, rec);
        } else {
            hvprint::TableLocationEx rec;
            job->GetTableLocation(t, rec);
            // A failed assertion leaves only this helper: the remaining tables keep their
            // location, and the caller goes on with the test marked as failed.
            ASSERT_TRUE(hvprint::copyText(rec.location, sizeof rec.location, path.constData()));
            job->SetTableLocation(t, rec);
        }
    }
}

} // namespace

void ReportFixture::setTableLocations(CReportJob *job, const QString &dbPath)
{
    const QByteArray path = dbPath.toUtf8();
    setTables(job, path);
    for (short s = 0; s < job->GetSectionCount(); ++s) {
        const short code = job->GetSectionCode(s);
        const short count = job->GetSubreportCount(code);
        for (short i = 0; i < count; ++i) {
            const hvprint::SubreportHandle sub = job->GetNthSubreport(code, i);
            hvprint::SubreportInfo info;
            hvprint::prepare(info);
            if (!job->GetSubreportInfo(sub, info))
                continue;
            if (CReportJob *subJob = job->OpenSubreport(QString::fromUtf8(info.name))) {
                setTables(subJob, path);
                // The subreport job was opened just to change its tables; deleting it closes its
                // handle and takes it off the parent's list before the next one is opened.
                delete subJob;
            }
        }
    }
}

void ReportFixture::setDateRange(CReportJob *job, const QDate &from, const QDate &to)
{
    const QDate dates[] = {from, to};
    // Field 0 takes From and field 1 takes To. Each is read, marked as set and written back, so
    // its other members are kept.
    for (short i = 0; i < 2; ++i) {
        hvprint::ParameterField p;
        hvprint::prepare(p);
        job->GetParameter(i, p);
        p.currentValueSet = 1;
        const QDate &d = dates[i];
        // The lowest byte comes first: January 1 of the year 100 is day 1757582, or 0x1AD18E, and
        // is stored as 8E D1 1A 00.
        hvprint::writeInt32LE(
            p.currentValue,
            static_cast<std::int32_t>(DateToJulianDay(d.year(), d.month(), d.day())));
        job->SetParameter(i, p);
    }
}

std::vector<printtest::DumpLine> ReportFixture::render(const QString &file, const QDate &from,
                                                       const QDate &to, QStringList *overflows,
                                                       const QString &dbPath)
{
    CReportEngine engine;
    engine.Open();
    CReportJob *job = engine.OpenJob(templatePath(file));
    if (!job) {
        ADD_FAILURE() << file.toStdString() << ": "
                      << hvprint::PrintEngine::instance().lastError().toStdString();
        // The empty result lets the caller stop before it looks at a last line.
        return {};
    }
    job->JobCall107();
    setTableLocations(job, dbPath.isEmpty() ? m_db : dbPath);
    // An invalid From means an undated report, whose parameters are left alone.
    if (from.isValid())
        setDateRange(job, from, to);
    QString dump;
    // A failure is noted without returning, so the job is still deleted below.
    if (!hvprint::PrintEngine::instance().renderText(job->GetHandle(), dump, overflows))
        ADD_FAILURE() << file.toStdString() << ": "
                      << hvprint::PrintEngine::instance().lastError().toStdString();
    delete job;
    return printtest::parseDump(dump);
}
