#pragma once

#include "resources/AcceleratorTables.h"

#include <vector>

class CCmdTarget;
class QKeyEvent;
class QWidget;

// An accelerator table loaded by number: keys that become commands before the focused control
// sees them. The program's tables come from its resources (resources/AcceleratorTables.h);
// others can be registered.
class CAcceleratorTable
{
public:
    using Entry = AcceleratorKey;

    // The table with that number; nullptr when there is none.
    static const CAcceleratorTable *Load(int nID);
    // Adds or replaces a table.
    static void Register(int nID, std::vector<Entry> entries);

    // The command of a key press, 0 when the table has no entry for it. Keypad and shift
    // state beyond the entry's modifiers do not count.
    int Translate(const QKeyEvent *event) const;
    const std::vector<Entry> &entries() const { return m_entries; }

    // Makes `host` translate key presses of itself and its children through table nID and
    // send the commands to pTarget. The innermost host of the focused widget, within its
    // window, translates first. The application's event filter does the work.
    static void Attach(QWidget *host, int nID, CCmdTarget *pTarget);
    static void Detach(QWidget *host);
    // What the event filter asks: the command for a key event that reached `receiver`, and
    // the target to send it to. False when no host in the window translates it.
    static bool TranslateFor(QWidget *receiver, const QKeyEvent *event, int &command,
                             CCmdTarget *&target);

    explicit CAcceleratorTable(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

private:
    std::vector<Entry> m_entries;
};
