#pragma once

#include <QString>

class QWidget;

// The framework's message box with an OK button and the exclamation icon, captioned with the
// program's name; returns IDOK.
int ConfigMessageBox(QWidget *parent, const QString &text);
