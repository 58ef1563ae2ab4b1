// hvreport: renders a report template over a database.
//   hvreport --template FILE --db FILE [--from YYYY-MM-DD --to YYYY-MM-DD]
//            [--pdf OUT.pdf] [--dump OUT.txt|-] [--print-date YYYY-MM-DD] [--landscape]
//            [--preview]
// With --dump, items whose text does not fit its box are listed on standard error.
// Every table of the template and of its subreports is pointed at the database, as the
// program's report commands do; --from and --to fill the first two parameters.

#include "core/DateHelpers.h"

#include "hvprint/PrintEngine.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: hvreport --template FILE --db FILE [--from YYYY-MM-DD --to "
                 "YYYY-MM-DD] [--pdf OUT] [--dump OUT|-] [--print-date YYYY-MM-DD] "
                 "[--landscape] [--preview]\n");
    return 2;
}

// Covers the tables of this one job only; a subreport has its own job handle and needs its own
// call.
void setLocation(hvprint::PrintEngine &e, hvprint::JobHandle job, const QByteArray &path)
{
    for (std::int16_t t = 0; t < e.tableCount(job); ++t) {
        hvprint::TableLocationEx rec;
        hvprint::copyText(rec.location, sizeof rec.location, path.constData());
        e.setTableLocation(job, t, &rec);
    }
}

// Handles the main report first, then goes through the sections and opens each subreport as a job
// of its own. It goes one level down: subreports inside a subreport are not visited.
void relocate(hvprint::PrintEngine &e, hvprint::JobHandle job, const QByteArray &path)
{
    setLocation(e, job, path);
    for (std::int16_t s = 0; s < e.sectionCount(job); ++s) {
        // Subreports are looked up by section code, which is not the same as the section's index
        // s.
        const std::int16_t code = e.sectionCode(job, s);
        for (std::int16_t i = 0; i < e.subreportCount(job, code); ++i) {
            hvprint::SubreportInfo info;
            // A subreport whose details cannot be read is skipped, and the rest are still
            // relocated.
            if (!e.subreportInfo(job, e.nthSubreport(job, code, i), &info))
                continue;
            const hvprint::JobHandle sub = e.openSubreport(job, QString::fromUtf8(info.name));
            setLocation(e, sub, path);
            // The handle is closed right after use, so the new location has to outlast it in the
            // parent job.
            e.closeJob(sub);
        }
    }
}

bool setDate(hvprint::PrintEngine &e, hvprint::JobHandle job, std::int16_t index,
             const QString &text)
{
    const QDate d = QDate::fromString(text, Qt::ISODate);
    // An unreadable date becomes -1, the same result the next test rejects, so the job's parameter
    // is untouched when this returns false.
    const long jdn = d.isValid() ? DateToJulianDay(d.year(), d.month(), d.day()) : -1;
    if (jdn < 0)
        return false;
    hvprint::ParameterField p;
    // The parameter is read first so that its other members go back unchanged; only the value and
    // its "set" mark are replaced. The date travels as a Julian day number in four little-endian
    // bytes.
    e.getParameter(job, index, &p);
    p.currentValueSet = 1;
    hvprint::writeInt32LE(p.currentValue, static_cast<std::int32_t>(jdn));
    e.setParameter(job, index, &p);
    return true;
}

struct Options {
    QString templ, db, from, to, pdf, dump, printDate;
    bool landscape = false, preview = false;
};

bool parseArguments(QStringList args, Options &o)
{
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        // Points at the member that the option fills, or is null for flags and unknown words.
        QString *value = a == "--template" ? &o.templ
            : a == "--db"                  ? &o.db
            : a == "--from"                ? &o.from
            : a == "--to"                  ? &o.to
            : a == "--pdf"                 ? &o.pdf
            : a == "--dump"                ? &o.dump
            : a == "--print-date"          ? &o.printDate
                                           : nullptr;
        // The next argument is taken as the value whatever it looks like. With none left, the
        // option matches neither flag below and parsing fails.
        if (value && !args.isEmpty())
            *value = args.takeFirst();
        else if (a == "--landscape")
            o.landscape = true;
        else if (a == "--preview")
            o.preview = true;
        else
            return false;
    }
    // At least one output, --pdf, --dump or --preview, is required, since the run would otherwise
    // produce nothing.
    return !o.templ.isEmpty() && !o.db.isEmpty()
        && (!o.pdf.isEmpty() || !o.dump.isEmpty() || o.preview);
}

bool writeDump(hvprint::PrintEngine &e, hvprint::JobHandle job, const QString &dump)
{
    QString text;
    QStringList overflows;
    // Rendering comes before the file is opened, so a failed render leaves an earlier dump as it
    // was.
    if (!e.renderText(job, text, &overflows)) {
        std::fprintf(stderr, "hvreport: %s\n", qUtf8Printable(e.lastError()));
        return false;
    }
    QFile out;
    // Both branches are true on failure. The comma sets the file name before open() runs, and "-"
    // writes to standard output instead.
    if (dump == "-" ? !out.open(stdout, QIODevice::WriteOnly)
                    : (out.setFileName(dump), !out.open(QIODevice::WriteOnly)))
        return false;
    out.write(text.toUtf8());
    // Overflows are only reported; they do not change the result.
    for (const QString &o : overflows)
        std::fprintf(stderr, "hvreport: does not fit: %s\n", qUtf8Printable(o));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Options o;
    if (!parseArguments(app.arguments().mid(1), o))
        return usage();

    hvprint::PrintEngine &e = hvprint::PrintEngine::instance();
    // Installed before the engine opens, so messages from the opening steps reach standard error
    // as well.
    e.setMessageHandler(
        [](const QString &m) { std::fprintf(stderr, "hvreport: %s\n", qUtf8Printable(m)); });
    // Without --print-date the empty text gives an invalid QDate, and that is what the engine
    // receives.
    e.setPrintDate(QDate::fromString(o.printDate, Qt::ISODate));
    e.openEngine();
    const hvprint::JobHandle job = e.openJob(o.templ);
    if (job == 0) {
        std::fprintf(stderr, "hvreport: %s\n", qUtf8Printable(e.lastError()));
        return 1;
    }
    // Tables, parameters and orientation are all set before the first output, so the PDF, the dump
    // and the preview share them.
    relocate(e, job, o.db.toUtf8());
    // Parameter 0 takes --from and parameter 1 takes --to; each is set only when given. A bad date
    // ends with the usage message and exit code 2.
    if ((!o.from.isEmpty() && !setDate(e, job, 0, o.from))
        || (!o.to.isEmpty() && !setDate(e, job, 1, o.to)))
        return usage();
    if (o.landscape) {
        const hvprint::DevMode dm{hvprint::DM_ORIENTATION, hvprint::DMORIENT_LANDSCAPE};
        e.selectPrinter(job, QString(), QString(), QString(), &dm);
    }
    // Outputs run in the order PDF, dump, preview, and a failure stops those that follow.
    if (!o.pdf.isEmpty() && !e.exportPdf(job, o.pdf)) {
        std::fprintf(stderr, "hvreport: %s\n", qUtf8Printable(e.lastError()));
        return 1;
    }
    if (!o.dump.isEmpty() && !writeDump(e, job, o.dump))
        return 1;
    if (o.preview) {
        e.outputToWindow(job, QStringLiteral("Print Preview"), hvprint::CW_USEDEFAULT,
                         hvprint::CW_USEDEFAULT, hvprint::CW_USEDEFAULT, hvprint::CW_USEDEFAULT,
                         hvprint::WS_VISIBLE, nullptr);
        e.setJobFlag(job, 1);
        if (!e.startJob(job, 1))
            return 1;
        // The window is asked for only after the job has started, and waiting here keeps
        // closeEngine() from running while the preview is in use.
        hvprint::waitForWindow(e.windowHandle(job));
    }
    e.closeEngine();
    return 0;
}
