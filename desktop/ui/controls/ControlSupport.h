#pragma once

class CCmdTarget;
class QWidget;

// Small pieces the look-up controls share.

// Gives a control its control id: the object name ("1067") by which dialogs and tests find it,
// and the id its notifications carry.
void SetControlId(QWidget *control, int nID);
// The control id given by SetControlId; 0 for none.
int ControlId(const QWidget *control);

// The command target a control notifies: the nearest widget above it that is a CCmdTarget (a
// dialog, a property page or a view); nullptr when there is none.
CCmdTarget *FindParentTarget(const QWidget *control);

// Moves a popup window to the bottom-left corner of `anchor` in screen coordinates, keeping it on
// the anchor's screen: above the anchor when there is no room below, shifted left when it would
// leave the screen on the right.
void PlacePopupBelow(QWidget *popup, const QWidget *anchor);
