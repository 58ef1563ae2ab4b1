#pragma once

#include <QList>
#include <QString>

class CCmdTarget;
class QAction;
class QMenu;
class QObject;

// Menu items and tool-bar buttons are QActions carrying their command id. Triggering one sends
// the command to the window that owns it (usually the main frame), which routes it.

// A new action for command nID; its data() is the id.
QAction *CreateCommandAction(int nID, const QString &text, QObject *parent);
// The command id of an action, 0 when it carries none.
int CommandIdOf(const QAction *action);
// Triggering the action sends its command to pTarget.
void ConnectCommandAction(QAction *action, CCmdTarget *pTarget);

// Runs the update step for each action along pTarget's route: update handlers set enabled,
// check and text; an action whose command nothing handles is disabled.
void UpdateCommandActions(const QList<QAction *> &actions, CCmdTarget *pTarget);
// Runs the update step for the menu's actions (and its submenus') each time it opens;
// submenus added afterwards need a call of their own.
void UpdateMenuOnShow(QMenu *menu, CCmdTarget *pTarget);
