#pragma once

#include "ui/framework/CmdTarget.h"

#include <QComboBox>
#include <QDate>
#include <QPointer>

class CCalendarDlg;

// A date field: an editable combo box whose drop-down (the arrow, F4, Alt+Down) opens the month
// calendar (CCalendarDlg) below it instead of a list. Dates are shown in the locale's short form
// (core/ShortDate.h); the owner reads and writes the text as usual, or uses GetDate/SetDate.
class CDateComboBox : public QComboBox, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CDateComboBox(int nID, QWidget *parent = nullptr);

    // The drop-down: closes the list and posts ID_COMBO_DROPDOWN to the box, which opens the
    // calendar.
    void showPopup() override;
    // The calendar opened last while it is open, else nullptr.
    CCalendarDlg *Popup() const;

    // The text read as a date (core/DateHelpers.h ParseDateOnly); false, and `date` unchanged,
    // when the text is no date.
    bool GetDate(QDate &date) const;
    // Shows a date in the short form; an invalid date empties the text.
    void SetDate(const QDate &date);

private:
    void OnDropDown();

    QPointer<CCalendarDlg> m_pPopup;
};
