#pragma once

#include "core/PrinterInfo.h"

#include <QString>
#include <QStringList>

#include <vector>

// Print Setup without its window: the printers of this computer, the one chosen and what the
// dialog says about it. The choice starts at the printer chosen before when it is still there,
// else at the default printer, else at the first.
class CPrintSetupState
{
public:
    CPrintSetupState(std::vector<CPrinterInfo> printers, const QString &chosenBefore);

    bool IsEmpty() const { return m_printers.empty(); }
    QStringList Names() const;
    int Current() const { return m_current; }
    // Chooses the printer at a list index; an index out of range changes nothing.
    void Choose(int index);

    // The chosen printer's queue name, status, type, location and comment; empty when there is
    // no printer.
    QString Device() const;
    QString Status() const;
    QString Type() const;
    QString Where() const;
    QString Comment() const;

    // "Ready", "Printing" or "Error".
    static QString StatusText(CPrinterInfo::State state);

private:
    const CPrinterInfo *Chosen() const;

    std::vector<CPrinterInfo> m_printers;
    int m_current = -1;
};
