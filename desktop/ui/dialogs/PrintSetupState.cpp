/*
 * Holds the printer list and the index of the chosen one, and answers each question about that
 * printer through Chosen(). The constructor picks the starting index and Choose moves it. The
 * index is -1 only for an empty list, and then each text comes back empty.
 */
#include "ui/dialogs/PrintSetupState.h"

#include <utility>

CPrintSetupState::CPrintSetupState(std::vector<CPrinterInfo> printers, const QString &chosenBefore)
    : m_printers(std::move(printers))
{
    // One pass finds both candidates, and the "< 0" tests keep the first match of each. With
    // printers A, B (default) and C, a former choice of C gives before = 2 and byDefault = 1, so
    // index 2 wins; a former choice that is gone leaves before at -1, and index 1 wins.
    int before = -1, byDefault = -1;
    for (int i = 0; i < int(m_printers.size()); ++i) {
        if (before < 0 && !chosenBefore.isEmpty() && m_printers[size_t(i)].name == chosenBefore)
            before = i;
        if (byDefault < 0 && m_printers[size_t(i)].isDefault)
            byDefault = i;
    }
    m_current = before >= 0 ? before : byDefault >= 0 ? byDefault : m_printers.empty() ? -1 : 0;
}

QStringList CPrintSetupState::Names() const
{
    QStringList names;
    for (const CPrinterInfo &p : m_printers)
        names << p.name;
    return names;
}

void CPrintSetupState::Choose(int index)
{
    if (index >= 0 && index < int(m_printers.size()))
        m_current = index;
}

const CPrinterInfo *CPrintSetupState::Chosen() const
{
    // Points into m_printers, which isn't changed after construction.
    return m_current >= 0 ? &m_printers[size_t(m_current)] : nullptr;
}

QString CPrintSetupState::Device() const
{
    return Chosen() ? Chosen()->name : QString();
}

QString CPrintSetupState::Status() const
{
    return Chosen() ? StatusText(Chosen()->state) : QString();
}

QString CPrintSetupState::Type() const
{
    return Chosen() ? Chosen()->makeAndModel : QString();
}

QString CPrintSetupState::Where() const
{
    return Chosen() ? Chosen()->location : QString();
}

QString CPrintSetupState::Comment() const
{
    return Chosen() ? Chosen()->description : QString();
}

QString CPrintSetupState::StatusText(CPrinterInfo::State state)
{
    switch (state) {
    case CPrinterInfo::Idle:
        return QStringLiteral("Ready");
    case CPrinterInfo::Active:
        return QStringLiteral("Printing");
    // Both leave the switch for the common "Error" below, as would a value outside the
    // enumeration.
    case CPrinterInfo::Aborted:
    case CPrinterInfo::Error:
        break;
    }
    return QStringLiteral("Error");
}
