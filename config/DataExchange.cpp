/*
 * Moves single values between controls and members in the direction m_bSaveAndValidate gives.
 * DDV_MaxChars tests the value passed to it, not the edit, so on saving it belongs after the
 * DDX_Text that fills that value.
 */
#include "DataExchange.h"

#include "ConfigMessageBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

void CDataExchange::Fail(QWidget *control)
{
    throw CDataExchangeFailure{control};
}

void DDX_Check(CDataExchange &dx, QCheckBox *box, int &value)
{
    if (dx.m_bSaveAndValidate)
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value != 0);
}

void DDX_Text(CDataExchange &dx, QLineEdit *edit, QString &value)
{
    if (dx.m_bSaveAndValidate)
        value = edit->text();
    else {
        edit->setText(value);
        edit->setCursorPosition(0); // a long text shows its start, as a Windows edit does
    }
}

void DDX_Radio(CDataExchange &dx, const QList<QRadioButton *> &group, int &value)
{
    if (dx.m_bSaveAndValidate) {
        value = -1;
        for (int i = 0; i < group.size(); ++i) {
            if (group[i]->isChecked())
                value = i;
        }
        return;
    }
    // Auto-exclusive buttons cannot all be cleared while exclusive.
    for (int i = 0; i < group.size(); ++i) {
        group[i]->setAutoExclusive(false);
        group[i]->setChecked(i == value);
    }
    // Exclusivity comes back only after every button has its final state, so setting one cannot
    // disturb another.
    for (QRadioButton *button : group)
        button->setAutoExclusive(true);
}

void DDV_MaxChars(CDataExchange &dx, QLineEdit *edit, const QString &value, int nChars)
{
    // Exactly nChars passes: with a limit of 8, 8 pass and 9 fail. QString counts UTF-16 units, so
    // some symbols count as two.
    if (!dx.m_bSaveAndValidate || value.size() <= nChars)
        return;
    ConfigMessageBox(edit->window(),
                     QStringLiteral("Please enter no more than %1 characters.").arg(nChars));
    dx.Fail(edit);
}
