/*
 * Ties QActions to command ids: the id travels in the action's data, triggering sends it to a
 * target, and the update step asks that target's route for the action's state. Targets are held as
 * raw pointers, so they must outlive the connected actions and menus.
 */
#include "ui/framework/CommandActions.h"

#include "ui/framework/ActionCmdUI.h"
#include "ui/framework/CmdTarget.h"

#include <QAction>
#include <QMenu>

QAction *CreateCommandAction(int nID, const QString &text, QObject *parent)
{
    auto *action = new QAction(text, parent);
    action->setData(nID);
    action->setObjectName(QString::number(nID));
    return action;
}

int CommandIdOf(const QAction *action)
{
    // An action without data yields 0 as well, because an invalid QVariant converts to 0.
    return action ? action->data().toInt() : 0;
}

void ConnectCommandAction(QAction *action, CCmdTarget *pTarget)
{
    QObject::connect(action, &QAction::triggered, action, [action, pTarget] {
        // The id is read at trigger time, so a later setData takes effect.
        if (const int id = CommandIdOf(action))
            pTarget->SendCommand(id);
    });
}

void UpdateCommandActions(const QList<QAction *> &actions, CCmdTarget *pTarget)
{
    for (QAction *action : actions) {
        // Submenu titles are skipped, since no handler would be found for them and they would be
        // greyed out.
        if (action->isSeparator() || action->menu() || CommandIdOf(action) == 0)
            continue;
        CActionCmdUI ui(action);
        try {
            ui.DoUpdate(pTarget, true);
        } catch (const std::exception &) {
            // An update handler that cannot tell leaves the command unavailable; reporting
            // here would repeat the message at every idle pass.
            action->setEnabled(false);
        }
    }
}

void UpdateMenuOnShow(QMenu *menu, CCmdTarget *pTarget)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, pTarget] { UpdateCommandActions(menu->actions(), pTarget); });
    for (QAction *action : menu->actions()) {
        if (QMenu *sub = action->menu())
            UpdateMenuOnShow(sub, pTarget);
    }
}
