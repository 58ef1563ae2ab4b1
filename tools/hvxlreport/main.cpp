// hvxlreport: creates a report object of the spreadsheet report server by ProgID through the
// automation layer, puts the strings given, calls Generate and saves the workbook to the given
// .xlsx file without opening a spreadsheet program. Also registers the server.
//
//   hvxlreport [--expense | --class PROGID] [--user TEXT] [--client TEXT] ... DATABASE QUERY OUT
//   hvxlreport --register [LIBRARY] | --unregister [LIBRARY]
//
// Exit status: 0 done; 1 the report failed (its error number and description are printed; the
// workbook holds what was written before the failure); 2 bad arguments; 3 the report object
// cannot be created; 4 registration failed.
#include "hvxlreport/ReportInterface.h"

#include "hvauto/ClassRegistry.h"
#include "hvauto/DispatchDriver.h"
#include "hvauto/DispatchException.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

struct PutOption {
    const char *name;
    const char *description;
    hvxlreport::DispId id;
};

const PutOption kPuts[] = {
    {"user", "The user name (caption, User column).", hvxlreport::kUserName},
    {"client", "The term for client.", hvxlreport::kClientAlias},
    {"project", "The term for project.", hvxlreport::kProjectAlias},
    {"activity", "The term for activity.", hvxlreport::kActivityAlias},
    {"expense-type", "The term for expense type.", hvxlreport::kExpenseTypeAlias},
    {"paid-by", "The term for the paid-by account.", hvxlreport::kPaidByAlias},
    {"vendor", "The term for vendor.", hvxlreport::kVendorAlias},
};

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// The server library: beside an installed program, else the one this build made.
QString defaultServer()
{
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral(HV_XLREPORT_INSTALLED));
    if (QFileInfo::exists(installed))
        return QFileInfo(installed).canonicalFilePath();
    return QStringLiteral(HV_XLREPORT_BUILT);
}

int registration(bool doRegister, const QString &library)
{
    QString error;
    const bool ok = doRegister ? hvauto::ClassRegistry::registerServer(library, &error)
                               : hvauto::ClassRegistry::unregisterServer(library, &error);
    if (!ok) {
        err() << "hvxlreport: " << (doRegister ? "registering " : "unregistering ") << library
              << " failed: " << error << Qt::endl;
        return 4;
    }
    return 0;
}

int runReport(const QCommandLineParser &args)
{
    const QStringList pos = args.positionalArguments();
    if (pos.size() != 3) {
        err() << "hvxlreport: expected DATABASE QUERY OUTPUT (see --help)" << Qt::endl;
        return 2;
    }
    QString progId = QString::fromLatin1(hvxlreport::kTimeReportProgId);
    if (args.isSet(QStringLiteral("expense")))
        progId = QString::fromLatin1(hvxlreport::kExpenseReportProgId);
    if (args.isSet(QStringLiteral("class")))
        progId = args.value(QStringLiteral("class"));
    hvauto::DispatchDriver report;
    QString error;
    if (!report.CreateDispatch(progId, &error)) {
        err() << "hvxlreport: cannot create " << progId << ": " << error << Qt::endl;
        return 3;
    }
    try {
        for (const PutOption &p : kPuts)
            if (args.isSet(QString::fromLatin1(p.name)))
                report.SetProperty(p.id, args.value(QString::fromLatin1(p.name)));
        report.SetProperty(hvxlreport::kOutputFile, QFileInfo(pos.at(2)).absoluteFilePath());
        report.InvokeHelper(hvxlreport::kGenerate, hvauto::Method, {pos.at(0), pos.at(1)});
    } catch (const hvauto::DispatchException &e) {
        err() << "hvxlreport: error " << e.code() << ": " << e.description() << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hvxlreport"));
    QCommandLineParser args;
    args.setApplicationDescription(
        QStringLiteral("Writes a time or expense report of the spreadsheet report server to an "
                       ".xlsx file: DATABASE QUERY OUTPUT."));
    args.addHelpOption();
    args.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The database file."));
    args.addPositionalArgument(QStringLiteral("query"), QStringLiteral("The SELECT statement."));
    args.addPositionalArgument(QStringLiteral("output"),
                               QStringLiteral("The .xlsx file to write."));
    args.addOption({QStringLiteral("expense"), QStringLiteral("The expense report.")});
    args.addOption({QStringLiteral("class"), QStringLiteral("The report class by ProgID."),
                    QStringLiteral("progid")});
    for (const PutOption &p : kPuts)
        args.addOption({QString::fromLatin1(p.name), QString::fromLatin1(p.description),
                        QStringLiteral("text")});
    args.addOption({QStringLiteral("register"),
                    QStringLiteral("Register the report server (this build's or the installed "
                                   "one, or the LIBRARY given) and exit.")});
    args.addOption({QStringLiteral("unregister"), QStringLiteral("Remove the registration.")});
    args.process(app);
    const bool reg = args.isSet(QStringLiteral("register"));
    if (reg || args.isSet(QStringLiteral("unregister"))) {
        const QStringList pos = args.positionalArguments();
        return registration(
            reg, pos.isEmpty() ? defaultServer() : QFileInfo(pos.first()).absoluteFilePath());
    }
    return runReport(args);
}
