#include "DropDownCombo.h"

#include <QAbstractItemView>
#include <QLineEdit>

CDropDownCombo::CDropDownCombo(QWidget *parent, int nID, const QString &accessibleName)
    : QComboBox(parent)
{
    setObjectName(QString::number(nID));
    setAccessibleName(accessibleName);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt would select the entry a typed text matches, through the completer and when the
    // edit field loses the focus; here typing selects nothing.
    setCompleter(nullptr);
    disconnect(lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, nullptr, nullptr);
    lineEdit()->setAccessibleName(accessibleName);
    view()->setAccessibleName(accessibleName);
}
