#pragma once

#include "hvsheet/CellRef.h"

#include <QString>

namespace hvsheet {

class Worksheet;

// The font of a range: setting a property changes it in every cell of the range and keeps
// the cells' other format properties; reading gives the first cell's.
class Font
{
public:
    Font(Worksheet *sheet, const RangeRef &range) : m_sheet(sheet), m_range(range) {}

    void SetName(const QString &name);
    void SetSize(double points);
    void SetBold(bool bold);
    // A palette index (1..56) or xlColorIndexAutomatic; other values throw SpreadsheetError.
    void SetColorIndex(int colorIndex);

    QString Name() const;
    double Size() const;
    bool Bold() const;
    int Color() const; // RGB; -1 automatic

private:
    Worksheet *m_sheet;
    RangeRef m_range;
};

} // namespace hvsheet
