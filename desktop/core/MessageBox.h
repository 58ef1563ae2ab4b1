#pragma once

#include <QString>

#include <functional>

// Message boxes of the desktop program. The core asks through this one function; the user
// interface installs the handler that shows the box, and tests install one that captures
// the text and answers.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

using MessageBoxHandler = std::function<int(const QString &text, unsigned type)>;

// Shows a message box; returns the button chosen (IDOK ...).
int AfxMessageBox(const QString &text, unsigned type = MB_OK);
// Installs the handler; returns the previous one. Without one, the text goes to stderr and
// the default button is answered.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
