#include "ui/framework/AppEventFilter.h"

#include "ui/framework/AcceleratorTable.h"
#include "ui/framework/CmdTarget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

void CAppEventFilter::Install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<CAppEventFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new CAppEventFilter(app));
}

bool CAppEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    int command = 0;
    CCmdTarget *target = nullptr;
    if (!CAcceleratorTable::TranslateFor(static_cast<QWidget *>(watched), key, command, target))
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claim the key so that no QAction shortcut and no line-edit binding takes it first.
        event->accept();
        return true;
    }
    if (target)
        target->SendCommand(command);
    return true;
}
