/*
 * Implements a push button that paints itself and opens a popup menu. A press or a click,
 * depending on the mode flag, leads to DropMenu, which runs the popup and blocks until it closes.
 * While it runs, a flag tells paintEvent to keep the pressed look. The chosen action is then
 * turned into a command id and sent to the command target above the button.
 */
#include "ui/entry/MenuButton.h"

#include "ui/controls/ControlSupport.h"
#include "ui/framework/CmdTarget.h"
#include "ui/framework/CommandActions.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

constexpr int kArrowWidth = 11;

} // namespace

CMenuButton::CMenuButton(int nID, const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    SetControlId(this, nID);
    // Both signals are connected once and test the mode when they fire, so the mode can be
    // switched at run time and one mouse click never opens the menu twice.
    connect(this, &QPushButton::pressed, this, [this] {
        if (m_bMenuButton)
            DropMenu();
    });
    connect(this, &QPushButton::clicked, this, [this] {
        if (!m_bMenuButton)
            DropMenu();
    });
}

CMenuButton::~CMenuButton() = default;

void CMenuButton::AttachMenu(std::unique_ptr<QMenu> menu)
{
    // Taking the new menu destroys the one attached before, so pointers to the old menu or its
    // actions become invalid.
    m_pMenu = std::move(menu);
}

void CMenuButton::DropMenu()
{
    QMenu *popup = nullptr;
    if (m_pMenu) {
        // Plain actions at the top level are skipped; the first action that has a submenu supplies
        // the popup.
        for (QAction *a : m_pMenu->actions()) {
            if (a->menu()) {
                popup = a->menu();
                break;
            }
        }
    }
    if (!popup)
        return;
    // Set before exec, whose event loop does the repainting while the menu is open.
    m_bMenuShowing = true;
    update();
    // Returns the chosen action, or null when the menu was dismissed.
    QAction *chosen = popup->exec(mapToGlobal(QPoint(0, height() - 1)));
    m_bMenuShowing = false;
    // The button pops up again, as after the release of the mouse button.
    setDown(false);
    update();
    // The command is sent last, when the button is already up again and the menu flag is off; an
    // id of 0 sends nothing.
    if (const int id = CommandIdOf(chosen)) {
        if (CCmdTarget *target = FindParentTarget(this))
            target->SendCommand(id);
    }
}

void CMenuButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    QRect r = rect();
    const bool pressed = isDown() || (m_bMenuButton && m_bMenuShowing);
    p.fillRect(r, pal.color(QPalette::Button));
    if (hasFocus()) {
        p.setPen(pal.color(QPalette::WindowText));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // The edge drawn next moves inside the focus border instead of painting over it.
        r.adjust(1, 1, -1, -1);
    }
    if (pressed) {
        p.setPen(pal.color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        // A raised, soft edge: light top and left, shadow bottom and right.
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
        p.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() - QPoint(1, 1));
        p.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() - QPoint(1, 1));
    }

    const QFontMetrics fm = fontMetrics();
    const int arrowSpace = fm.horizontalAdvance(QLatin1Char('M'));
    QString caption = text();
    // The mnemonic mark is not drawn as a character, so it is left out of the measured width.
    const int captionWidth = fm.horizontalAdvance(QString(caption).remove(u'&'));
    const int total = captionWidth + arrowSpace;
    // Caption and arrow are centred as one block: a width of 80 with a caption of 40 and an arrow
    // space of 12 starts at x = 14.
    QPoint origin((width() - total) / 2, (height() - fm.height()) / 2);
    if (pressed)
        origin += QPoint(1, 1);
    p.setPen(isEnabled() ? pal.color(QPalette::ButtonText)
                         : pal.color(QPalette::Disabled, QPalette::ButtonText));
    p.drawText(QRect(origin, QSize(captionWidth + 2, fm.height())),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
               caption);
    // The triangle, 11 pixels wide, 3 pixels below the caption's top.
    const int ax = origin.x() + captionWidth + (arrowSpace - kArrowWidth) / 2 + 2;
    // With an ascent of 13 the integer division gives 3 + (13 - 5) / 2 = 7 pixels below the
    // origin.
    const int ay = origin.y() + 3 + (fm.ascent() - kArrowWidth / 2) / 2;
    // The top side runs from ax to ax + 10, which is 11 pixels, and the tip lies 5 pixels lower in
    // the middle.
    const QPolygon triangle({QPoint(ax, ay), QPoint(ax + kArrowWidth - 1, ay),
                             QPoint(ax + kArrowWidth / 2, ay + kArrowWidth / 2)});
    p.setBrush(p.pen().color());
    p.drawPolygon(triangle);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
