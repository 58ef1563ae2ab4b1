/*
 * Gives controls their ids, finds whom they notify and places their popups.
 */
#include "ui/controls/ControlSupport.h"

#include "ui/framework/CmdTarget.h"

#include <QScreen>
#include <QWidget>

void SetControlId(QWidget *control, int nID)
{
    control->setObjectName(QString::number(nID));
    control->setProperty("ctrlId", nID);
}

int ControlId(const QWidget *control)
{
    // A control without the property yields an invalid variant, which reads as 0.
    return control->property("ctrlId").toInt();
}

CCmdTarget *FindParentTarget(const QWidget *control)
{
    // Starts at the parent, so a control that is itself a command target does not find itself.
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
        if (auto *target = dynamic_cast<CCmdTarget *>(w))
            return target;
    }
    return nullptr;
}

void PlacePopupBelow(QWidget *popup, const QWidget *anchor)
{
    const QSize size = popup->size();
    QPoint pos = anchor->mapToGlobal(QPoint(0, anchor->height()));
    const QScreen *screen = anchor->screen();
    if (screen) {
        const QRect avail = screen->availableGeometry();
        // QRect::bottom() is the last row inside, hence the + 1. With 1080 rows available, a 200
        // high popup under an anchor spanning 976 .. 1000 would end at 1200, so it moves up to
        // 776.
        if (pos.y() + size.height() > avail.bottom() + 1)
            pos.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - size.height());
        if (pos.x() + size.width() > avail.right() + 1)
            pos.setX(avail.right() + 1 - size.width());
        // Applied last, so a popup larger than the screen keeps its top left corner visible.
        pos.setX(qMax(pos.x(), avail.left()));
        pos.setY(qMax(pos.y(), avail.top()));
    }
    popup->setGeometry(QRect(pos, size)); // the client area, whatever frame the window gets
}
