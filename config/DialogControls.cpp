/*
 * Builds the pages' controls as children of the given parent, which therefore deletes them. Most
 * go through one helper that sets the id as object name, the key by which findChild can look a
 * control up; NewLabel sets none, since it takes no id.
 */
#include "DialogControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Returns the pointer in its own type, so a caller can create, name and return a control in one
// expression.
template<typename W> W *named(W *w, int nID, const QString &accessibleName)
{
    w->setObjectName(QString::number(nID));
    w->setAccessibleName(accessibleName);
    return w;
}

} // namespace

QCheckBox *NewCheck(QWidget *parent, int nID, const QString &text)
{
    return named(new QCheckBox(text, parent), nID, text);
}

QRadioButton *NewRadio(QWidget *parent, int nID, const QString &text)
{
    return named(new QRadioButton(text, parent), nID, text);
}

QPushButton *NewButton(QWidget *parent, int nID, const QString &text)
{
    auto *button = named(new QPushButton(text, parent), nID, text);
    button->setAutoDefault(false); // Enter stays OK's
    return button;
}

QLineEdit *NewEdit(QWidget *parent, int nID, const QString &accessibleName)
{
    return named(new QLineEdit(parent), nID, accessibleName);
}

QLabel *NewStatic(QWidget *parent, int nID, const QString &accessibleName)
{
    auto *label = named(new QLabel(parent), nID, accessibleName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel *NewLabel(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    if (buddy) {
        label->setBuddy(buddy);
        // A name the control already has, such as one given by NewEdit, is kept.
        if (buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(text);
    }
    return label;
}
