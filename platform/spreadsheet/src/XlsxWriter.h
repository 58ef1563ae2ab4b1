#pragma once

#include "PivotWriter.h"

#include <QString>

#include <vector>

namespace hvsheet {

class Workbook;

// Writes the workbook's sheets through libxlsxwriter (formats made from each distinct cell
// format, formulas with their values, widths, selection, title), with the pivot tables'
// computed cells over the sheet's own. Texts lose the control characters that XML cannot hold
// and are cut at 32,767 characters. Throws SpreadsheetError when the file cannot be written.
void writeXlsx(const Workbook &workbook, const QString &path, const std::vector<PivotPart> &pivots);

// A text as a cell can hold it (see above), in UTF-8; whether a text is one already.
QByteArray cellText(const QByteArray &utf8);
bool isCellText(QByteArrayView utf8);

} // namespace hvsheet
