// reports-showcase DATABASE INSTALLDIR WHAT: the report windows in a real window, for a picture
// taken from outside. WHAT is "dates" (the date dialog over the document's range, February
// 1998), "setup" (Print Setup with two printers), or a report command's preview: "bytrip"
// (Expenses by Trip), "byclient" (Time Entries by Client), "crosstab" or "labels" (Avery 5160),
// run from the main frame with the date dialog confirmed. The program ends by itself after ten
// seconds.
#include "core/HoravantDoc.h"
#include "core/PrinterInfo.h"
#include "core/TestSeam.h"
#include "resources/CommandIds.h"
#include "ui/dialogs/PrintSetupDlg.h"
#include "ui/dialogs/ReportDateDlg.h"
#include "ui/frame/MainFrame.h"
#include "ui/framework/WinApp.h"

#include "hvreg/Profile.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <map>

namespace {

// Confirms the date dialog of a report command once it is up.
class AcceptDates : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<CReportDateDlg *>(watched)) {
            auto *dlg = static_cast<QDialog *>(watched);
            QTimer::singleShot(300, dlg, [dlg] { dlg->accept(); });
        }
        return false;
    }
};

std::vector<CPrinterInfo> printers()
{
    CPrinterInfo office;
    office.name = QStringLiteral("Office_LaserJet");
    office.makeAndModel = QStringLiteral("HP LaserJet 4250 Postscript (recommended)");
    office.location = QStringLiteral("Second floor, copy room");
    office.description = QStringLiteral("Duplex, letter and legal trays");
    office.isDefault = true;
    CPrinterInfo labels;
    labels.name = QStringLiteral("Labels");
    labels.state = CPrinterInfo::Active;
    labels.makeAndModel = QStringLiteral("DYMO LabelWriter 450");
    return {office, labels};
}

} // namespace

int main(int argc, char **argv)
{
    CWinApp app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: reports-showcase DATABASE INSTALLDIR WHAT\n");
        return 2;
    }
    hvreg::Profile::WriteProfileString(QStringLiteral("Core"), QStringLiteral("InstallDir"),
                                       QString::fromLocal8Bit(argv[2]));
    CHoravantDoc doc;
    doc.m_strDBPath = QString::fromLocal8Bit(argv[1]);
    doc.m_db.Open(doc.m_strDBPath);
    doc.m_dtBeginDate = hvdb::OleDate::fromDate(QDate(1998, 2, 1));
    doc.m_dtEndDate = hvdb::OleDate::fromDate(QDate(1998, 2, 28));
    TestSeam::SetPrinterList(printers);
    const QString what = QString::fromLocal8Bit(argv[3]);
    QTimer::singleShot(10000, [] { QCoreApplication::exit(0); });

    if (what == QLatin1String("dates")) {
        CReportDateDlg dlg(nullptr, &doc);
        dlg.move(40, 40);
        return dlg.DoModal() >= 0 ? 0 : 1;
    }
    if (what == QLatin1String("setup")) {
        CPrintSetupDlg dlg(printers());
        dlg.move(40, 40);
        return dlg.DoModal() >= 0 ? 0 : 1;
    }
    const std::map<QString, int> commands = {
        {QStringLiteral("bytrip"), ID_REPORTS_EXPENSE_BY_TRIP},
        {QStringLiteral("byclient"), ID_REPORTS_TIME_BY_CLIENT},
        {QStringLiteral("crosstab"), ID_REPORTS_TIME_CROSSTAB},
        {QStringLiteral("labels"), ID_REPORTS_CLIENT_LIST_AVERY_5160},
    };
    const auto command = commands.find(what);
    if (command == commands.end()) {
        std::fprintf(stderr, "reports-showcase: unknown WHAT\n");
        return 2;
    }
    AcceptDates accept;
    app.installEventFilter(&accept);
    auto *frame = new CMainFrame(&doc);
    frame->show();
    const int id = command->second;
    QTimer::singleShot(300, frame, [frame, id] { frame->SendCommand(id); });
    const int result = app.exec();
    delete frame;
    return result;
}
