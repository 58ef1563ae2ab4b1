#pragma once

#include <QList>
#include <QString>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// Dialog data exchange between a page's members and its controls. With bSaveAndValidate the
// controls' values go into the members and are validated; a failed validation has shown its
// message, puts the focus on the control and ends the exchange (Fail throws, and the page's
// UpdateData catches it).
class CDataExchange
{
public:
    explicit CDataExchange(bool bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate) {}

    [[noreturn]] void Fail(QWidget *control);

    const bool m_bSaveAndValidate;
};

// Thrown by CDataExchange::Fail.
struct CDataExchangeFailure {
    QWidget *control;
};

// Check box: 0 clear, any other value checked; saved as 0 or 1.
void DDX_Check(CDataExchange &dx, QCheckBox *box, int &value);
// Edit: its text.
void DDX_Text(CDataExchange &dx, QLineEdit *edit, QString &value);
// Radio group: the index of the checked button, -1 when none is; a value that is no button's
// index checks none.
void DDX_Radio(CDataExchange &dx, const QList<QRadioButton *> &group, int &value);
// At most nChars characters, else "Please enter no more than <nChars> characters." and the
// exchange fails on the edit. Only when saving.
void DDV_MaxChars(CDataExchange &dx, QLineEdit *edit, const QString &value, int nChars);
