#pragma once

#include <QString>

// The spreadsheet report server (HVXLReport) that Copy to Excel creates by ProgID. The program
// registers it at every start, as it registers its own class, so that an installed system needs
// no separate step.

// The server library: the one installed beside the program (<prefix>/lib/horavant), else the one
// this build made; empty when neither is there.
QString ReportServerLibrary(const QString &programDir);
// Registers `library` unless both report classes already name it (then the library is not even
// loaded). True when the classes name it afterwards; false, and nothing said, when the library is
// missing or refuses (Copy to Excel then says "Can't create Excel report!").
bool RegisterReportServer(const QString &library);
