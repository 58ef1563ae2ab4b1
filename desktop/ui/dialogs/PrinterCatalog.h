#pragma once

#include "core/PrinterInfo.h"

#include <vector>

// The printers of this computer: the print system's queues (CUPS), or the test seam's list.
class CPrinterCatalog
{
public:
    // In the print system's order; empty when there is no print server or no queue.
    static std::vector<CPrinterInfo> Available();
};
