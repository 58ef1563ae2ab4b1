#pragma once

#include <Qt>

#include <vector>

// The program's accelerator tables by number (IDR_ENTRY_ACCEL ... in ControlIds.h), as
// CAcceleratorTable::Load reads them: a key with its modifiers and the command it becomes.
struct AcceleratorKey {
    Qt::KeyboardModifiers modifiers;
    int key;     // Qt::Key
    int command; // command or control id
};

// The keys of table nID; nullptr when the program has no table with that number.
const std::vector<AcceleratorKey> *FindAcceleratorTable(int nID);
