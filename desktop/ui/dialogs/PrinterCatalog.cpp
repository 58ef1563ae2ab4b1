/*
 * Produces the list of printers, either from a function set in the test seam or by copying the
 * facts of each queue that Qt reports into a CPrinterInfo.
 */
#include "ui/dialogs/PrinterCatalog.h"

#include "core/TestSeam.h"

#include <QPrinterInfo>

namespace {

CPrinterInfo::State stateOf(QPrinter::PrinterState state)
{
    switch (state) {
    case QPrinter::Idle:
        return CPrinterInfo::Idle;
    case QPrinter::Active:
        return CPrinterInfo::Active;
    case QPrinter::Aborted:
        return CPrinterInfo::Aborted;
    // Error, like a state not named here, falls through to the return below.
    case QPrinter::Error:
        break;
    }
    return CPrinterInfo::Error;
}

} // namespace

std::vector<CPrinterInfo> CPrinterCatalog::Available()
{
    // A list function that is set replaces the query entirely, even when it returns no printers.
    if (const TestSeam::PrinterList &list = TestSeam::GetPrinterList())
        return list();
    std::vector<CPrinterInfo> printers;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        CPrinterInfo p;
        p.name = info.printerName();
        p.state = stateOf(info.state());
        p.makeAndModel = info.makeAndModel();
        p.location = info.location();
        p.description = info.description();
        p.isDefault = info.isDefault();
        printers.push_back(std::move(p));
    }
    return printers;
}
