#pragma once

#include "ui/framework/CmdTarget.h"

#include <QComboBox>
#include <QPointer>

class CCalcPopupWnd;

// An amount or rate field: an editable combo box whose drop-down (the arrow, F4, Alt+Down) opens
// the calculator (CCalcPopupWnd) below it instead of a list. The owner reads and writes the text
// as usual; the calculator only writes it, at Equals (editTextChanged follows).
class CCalcComboBox : public QComboBox, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CCalcComboBox(int nID, QWidget *parent = nullptr);

    // The drop-down: closes the list and posts ID_COMBO_DROPDOWN to the box, which opens the
    // calculator.
    void showPopup() override;
    // The calculator opened last while it is open, else nullptr.
    CCalcPopupWnd *Popup() const;

private:
    void OnDropDown();

    QPointer<CCalcPopupWnd> m_pPopup;
};
