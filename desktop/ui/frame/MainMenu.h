#pragma once

#include <QList>

class QAction;
class QMenuBar;
class QObject;

// Menu and tool bar IDR_MAINFRAME of the main frame, built from their tables. Every item is a
// command action (data() = its command id) owned by `actionParent`; an id that appears in both
// the menu and the tool bar is one action.

// Fills the menu bar; returns the command actions made.
QList<QAction *> BuildMainMenu(QMenuBar *pMenuBar, QObject *actionParent);
// The tool bar's buttons in order, 0 for a separator.
QList<int> MainToolBarButtons();
// The tool-bar image of a command (16 by 15), null when it has none.
QString MainToolBarImage(int nID);
// The tool tip of a tool-bar button.
QString MainToolBarTip(int nID);
