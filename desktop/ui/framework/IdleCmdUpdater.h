#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class CCmdTarget;
class QAction;

// The framework's idle update of tool-bar buttons, menu items and other command elements that
// someone may look at without the program being asked first (assistive tools read menus shut):
// whenever the event loop is about to wait, at most every `intervalMs`, the update step runs
// for the watched actions.
class CIdleCmdUpdater : public QObject
{
    Q_OBJECT
public:
    CIdleCmdUpdater(CCmdTarget *pTarget, QObject *parent, int intervalMs = 100);

    void Watch(QAction *action);
    void Watch(const QList<QAction *> &actions);
    // Runs the update now.
    void UpdateNow();

private:
    void OnAboutToBlock();

    CCmdTarget *m_pTarget;
    QList<QPointer<QAction>> m_actions;
    QElapsedTimer m_sinceLast;
    int m_intervalMs;
};
