#pragma once

#include <QString>

#include <functional>

class QMessageBox;

// The message box of the desktop program, over QMessageBox: the icons and buttons of the
// MB_ flags (MessageBox.h), the framework's button texts, the application's name as caption.

// Makes AfxMessageBox show this box (the application object does it at start).
void InstallMessageBoxHandler();

// Shows a message box with an explicit caption (empty: the application's name); returns IDOK,
// IDCANCEL, IDYES, IDNO ... Goes through the same capture as AfxMessageBox.
int ShowMessageBox(const QString &text, const QString &caption, unsigned type);

// Builds the box without showing it (tests look at it; ShowMessageBox runs it).
QMessageBox *CreateMessageBox(const QString &text, const QString &caption, unsigned type);
// The IDxxx answer of a button of a box built by CreateMessageBox.
int MessageBoxResult(QMessageBox *box);

// Replaces the box for tests: receives (text, caption, type) and answers. Returns the
// previous hook; an empty hook shows the real box.
using MessageBoxHook = std::function<int(const QString &, const QString &, unsigned)>;
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
