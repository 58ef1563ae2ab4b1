#pragma once

#include <QString>

class CDialog;

// Dialog data exchange: UpdateData(false) writes members into controls, UpdateData(true)
// reads and validates them. A failed exchange ends the exchange and the caller's action.
class CDataExchange
{
public:
    CDataExchange(CDialog *pDlgWnd, bool bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
    {}

    // Puts the focus on control nID and ends the exchange (throws; UpdateData catches).
    [[noreturn]] void Fail(int nID = 0);

    bool m_bSaveAndValidate;
    CDialog *m_pDlgWnd;
};

// Thrown by CDataExchange::Fail.
struct CDataExchangeFailure {
    int nID;
};

// Text of an edit, static, editable combo box or button.
void DDX_Text(CDataExchange *pDX, int nID, QString &value);
// Check box: 0 clear, 1 checked.
void DDX_Check(CDataExchange *pDX, int nID, int &value);
// Radio group starting at nFirstID: the index of the checked radio button, -1 for none. The
// group is the radio buttons made with CDialog::AddRadio under that first id.
void DDX_Radio(CDataExchange *pDX, int nFirstID, int &value);
// Selected row of a list box or combo box, -1 for none.
void DDX_LBIndex(CDataExchange *pDX, int nID, int &index);

// Validation while saving: a text of control nID longer than nChars characters shows "Please
// enter no more than <nChars> characters." and fails the exchange on that control. Nothing
// happens while loading (a loaded text is never cut).
void DDV_MaxChars(CDataExchange *pDX, int nID, const QString &value, int nChars);
