#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

#include <QPointer>

class CCalendarCtrl;
class QComboBox;

// The calendar popup of a CDateComboBox (template 129): a CCalendarCtrl that opens on the date
// the box holds (today when its text is no date) and writes every date chosen into the box's
// text in the locale's short form (core/ShortDate.h), at once. A double click or Enter closes it;
// so do Escape and a click outside, keeping what was written. It deletes itself when closed.
class CCalendarDlg : public CDialog
{
    Q_OBJECT
public:
    enum { IDD = IDD_CALENDAR };

    // Creates the popup for `target`, shown at its bottom-left corner with the focus on the
    // calendar.
    static CCalendarDlg *CreatePopup(QComboBox *target);

    CCalendarCtrl *Calendar() const { return m_pCalendar; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit CCalendarDlg(QComboBox *target);
    void WriteDate();

    QPointer<QComboBox> m_pTarget;
    CCalendarCtrl *m_pCalendar;
};
