#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Controls of the tool's pages, each named by its control id and given an accessible name
// (its text, or the label that stands for it).
QCheckBox *NewCheck(QWidget *parent, int nID, const QString &text);
QRadioButton *NewRadio(QWidget *parent, int nID, const QString &text);
QPushButton *NewButton(QWidget *parent, int nID, const QString &text);
QLineEdit *NewEdit(QWidget *parent, int nID, const QString &accessibleName);
// A static text the program fills; accessibleName says what it shows.
QLabel *NewStatic(QWidget *parent, int nID, const QString &accessibleName);
// A label for `buddy`, which takes the label's text as its accessible name.
QLabel *NewLabel(QWidget *parent, const QString &text, QWidget *buddy = nullptr);
