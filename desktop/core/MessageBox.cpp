/*
 * Passes message boxes to one process-wide handler, or prints the text and picks the default
 * button when none is installed.
 */
#include "core/MessageBox.h"

#include <cstdio>

namespace {
MessageBoxHandler &handlerSlot()
{
    static MessageBoxHandler handler;
    return handler;
}

int defaultAnswer(unsigned type)
{
    // The low four bits hold the button set; icon and default-button flags lie above them. 0x124
    // masks to MB_YESNO, and its 0x100 bit selects IDNO.
    switch (type & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return (type & MB_DEFBUTTON2) ? IDNO : IDYES;
    case MB_RETRYCANCEL:
        return (type & MB_DEFBUTTON2) ? IDCANCEL : IDRETRY;
    case MB_OKCANCEL:
        return (type & MB_DEFBUTTON2) ? IDCANCEL : IDOK;
    default:
        return IDOK;
    }
}
} // namespace

int AfxMessageBox(const QString &text, unsigned type)
{
    if (const auto &h = handlerSlot())
        return h(text, type);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return defaultAnswer(type);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}
