#pragma once

#include <QString>

class QMessageBox;

// The message box of the desktop program, over QMessageBox: the icons and buttons of the
// MB_ flags (MessageBox.h), the framework's button texts, the application's name as caption.

// Makes AfxMessageBox show this box (the application object does it at start).
void InstallMessageBoxHandler();

// Shows a message box with an explicit caption (empty: the application's name); returns IDOK,
// IDCANCEL, IDYES, IDNO ... A test's answerer (core/TestSeam.h) takes the place of the box.
int ShowMessageBox(const QString &text, const QString &caption, unsigned type);

// Builds the box without showing it (tests look at it; ShowMessageBox runs it).
QMessageBox *CreateMessageBox(const QString &text, const QString &caption, unsigned type);
// The IDxxx answer of a button of a box built by CreateMessageBox.
int MessageBoxResult(QMessageBox *box);
