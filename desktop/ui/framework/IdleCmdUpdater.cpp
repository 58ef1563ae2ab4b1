/*
 * Holds the watched actions weakly and refreshes them just before the event loop of the
 * constructing thread goes to sleep, so the update costs nothing while events are still queued.
 */
#include "ui/framework/IdleCmdUpdater.h"

#include "ui/framework/CommandActions.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QThread>

CIdleCmdUpdater::CIdleCmdUpdater(CCmdTarget *pTarget, QObject *parent, int intervalMs)
    : QObject(parent), m_pTarget(pTarget), m_intervalMs(intervalMs)
{
    if (auto *dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &CIdleCmdUpdater::OnAboutToBlock);
}

void CIdleCmdUpdater::Watch(QAction *action)
{
    m_actions.append(action);
}

void CIdleCmdUpdater::Watch(const QList<QAction *> &actions)
{
    for (QAction *a : actions)
        Watch(a);
}

void CIdleCmdUpdater::UpdateNow()
{
    QList<QAction *> live;
    // An action deleted since Watch has become null here and is passed over; its empty entry stays
    // in the list.
    for (const QPointer<QAction> &a : m_actions) {
        if (a)
            live.append(a.data());
    }
    UpdateCommandActions(live, m_pTarget);
    m_sinceLast.restart();
}

void CIdleCmdUpdater::OnAboutToBlock()
{
    // The timer is invalid until the first update, so that one is never held back. With 100 ms, a
    // wait 40 ms after the last update is skipped.
    if (m_sinceLast.isValid() && m_sinceLast.elapsed() < m_intervalMs)
        return;
    UpdateNow();
}
