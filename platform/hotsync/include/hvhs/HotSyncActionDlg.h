#pragma once

#include <functional>
#include <string>

class QWidget;

namespace hvhs {

// Results of a modal run.
enum DialogResult : int { IDOK = 1, IDCANCEL = 2 };

// Control ids of the dialog (also the widgets' object names).
enum ActionDialogControl : int {
    IDC_ACTION_SYNC = 1001,
    IDC_ACTION_PC_TO_HH = 1002,
    IDC_ACTION_HH_TO_PC = 1003,
    IDC_ACTION_NOTHING = 1004,
    IDC_SET_DEFAULT = 1005,
    IDC_CONDUIT_NAME = 1006,
};

// Answers the dialog instead of showing it: gets the text and the preselected action and
// option, sets the chosen ones, and returns IDOK or IDCANCEL.
using ActionDialogProvider = std::function<int(const std::string &text, int &action, int &option)>;

// The HotSync action dialog: the user picks how a conduit is to synchronise at the next
// HotSync. Actions: 0 synchronise, 1 desktop overwrites handheld, 2 handheld overwrites
// desktop, 3 do nothing. The option (the "Set as default" box) is checked when above 0.
class CHotSyncActionDlg
{
public:
    CHotSyncActionDlg() = default;

    // The conduit's name, 8-bit Windows-1252 text as the conduit keeps it.
    void SetText(const std::string &text) { m_text = text; }
    const std::string &GetText() const { return m_text; }

    int m_nActionIndex = 0;
    int m_nOption = 0;

    // Shows the dialog (or asks the provider) and waits for the answer: IDOK with the chosen
    // action and option in the members, or IDCANCEL with the members unchanged. Without a
    // provider and without a display to show it on, the answer is IDCANCEL.
    int DoModal();

    // Replaces the dialog for the whole process; an empty provider restores the dialog.
    static void SetProvider(ActionDialogProvider provider);

private:
    std::string m_text;
};

// Makes the dialog's widget (for the tests that click it): the text as its label, the action
// and option preselected. The widget's result is IDOK or IDCANCEL when it closes.
QWidget *createActionDialogWidget(const std::string &text, int action, int option,
                                  QWidget *parent = nullptr);
// Reads the choice back from such a widget.
void readActionDialogWidget(QWidget *dialog, int &action, int &option);

} // namespace hvhs
