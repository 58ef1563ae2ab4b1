#pragma once

#include "ui/controls/CalcState.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QPushButton;

// The calculator of a CCalcComboBox: a popup window with a display and 18 keys (ids IDC_CALC_0
// .. IDC_CALC_CLEAR_ENTRY, "&0" .. "C&E"), worked with the mouse or the keyboard (digits, ".",
// + - * /, Enter or "=", C, E; Escape closes). Equals writes the result into the owner's text and
// closes; a division by zero beeps. A click outside or Escape closes it without writing. It
// deletes itself when closed.
class CCalcPopupWnd : public QWidget
{
    Q_OBJECT
public:
    // Creates the calculator for `owner`, shown at the owner's bottom-left corner with the
    // keyboard focus; it starts empty (the owner's text is not taken over).
    static CCalcPopupWnd *CreatePopup(QComboBox *owner);

    const CCalcState &State() const { return m_state; }
    // The key of a control id, as a button press sends it.
    void PressKey(int nID);

signals:
    // A division by zero was refused.
    void beeped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit CCalcPopupWnd(QComboBox *owner);
    void Apply(char key);
    QRect DisplayRect() const;

    CCalcState m_state;
    QPointer<QComboBox> m_owner;
    int m_w = 0; // key width
    int m_h = 0; // key height
};
