/*
 * Maps an accelerator table number to its keys and the commands they become. The tables are built
 * once, on the first lookup, and stay constant afterwards, so FindAcceleratorTable can hand out
 * pointers into them.
 */
#include "resources/AcceleratorTables.h"

#include "resources/CommandIds.h"
#include "resources/ControlIds.h"

#include <map>

namespace {

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

const std::map<int, std::vector<AcceleratorKey>> &tables()
{
    static const std::map<int, std::vector<AcceleratorKey>> t = {
        // Entry dialogs and their pages: Delete, More/Less, the look-up field's pick list.
        {IDR_ENTRY_ACCEL,
         {{kCtrl, Qt::Key_D, IDC_DELETE},
          {kCtrl, Qt::Key_M, IDC_MORE_LESS},
          {kNone, Qt::Key_F2, ID_APPLY_OR_PICK}}},
        // Item lists and their detail panes.
        {IDR_LIST_ACCEL,
         {{kCtrl, Qt::Key_D, ID_EDIT_DELETE},
          {kCtrl, Qt::Key_F, IDC_FIND},
          {kCtrl, Qt::Key_L, IDC_LIST_CTRL_L},
          {kCtrl, Qt::Key_N, IDC_NEW},
          {kNone, Qt::Key_F2, ID_APPLY_OR_PICK}}},
        // Overviews.
        {IDR_OVERVIEW_ACCEL,
         {{kCtrl, Qt::Key_A, ID_SELECT_ALL},
          {kCtrl, Qt::Key_D, ID_EDIT_DELETE},
          {kCtrl, Qt::Key_E, ID_EDIT_OPEN},
          {kCtrl, Qt::Key_N, ID_EDIT_NEW},
          {kCtrl, Qt::Key_S, IDC_SEARCH},
          {kNone, Qt::Key_F2, ID_APPLY_OR_PICK}}},
    };
    return t;
}

} // namespace

const std::vector<AcceleratorKey> *FindAcceleratorTable(int nID)
{
    // The pointer goes into a static map that is not changed after it is built, so callers may
    // keep it but must not free it. A key's command depends on the table: Ctrl+D gives IDC_DELETE
    // in IDR_ENTRY_ACCEL but ID_EDIT_DELETE in the other two.
    const auto it = tables().find(nID);
    return it == tables().end() ? nullptr : &it->second;
}
