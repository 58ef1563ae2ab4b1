#pragma once

#include <QPushButton>

#include <memory>

class QMenu;

// A push button that drops a menu down (the overviews' "Dates" button): it draws itself, with a
// small downward triangle right of its caption, and when pressed shows the first submenu of its
// attached menu below itself; the chosen command goes to the command target of the button's
// parent (the nearest CCmdTarget above it). Nothing drops down without a submenu.
//
// In menu-button mode (on at construction) the menu drops down as soon as the button is pressed
// (mouse or Space) and the button looks pressed while it shows; otherwise a click drops it.
class CMenuButton : public QPushButton
{
    Q_OBJECT
public:
    CMenuButton(int nID, const QString &text, QWidget *parent = nullptr);
    ~CMenuButton() override;

    // Attaches a menu, which the button owns from now on; its first submenu is the one shown.
    void AttachMenu(std::unique_ptr<QMenu> menu);
    QMenu *Menu() const { return m_pMenu.get(); }
    void SetMenuButtonMode(bool on) { m_bMenuButton = on; }
    bool IsMenuShowing() const { return m_bMenuShowing; }

    // Shows the first submenu aligned left at the button's lower-left corner (one pixel up) and
    // sends the chosen command, if any, to the parent's command target; then the button pops up.
    void DropMenu();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bMenuButton = true;
    std::unique_ptr<QMenu> m_pMenu;
    bool m_bMenuShowing = false;
};
