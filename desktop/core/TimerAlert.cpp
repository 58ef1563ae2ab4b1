/*
 * Holds the one installed handler in a function-local static, built on first use and shared by
 * both functions.
 */
#include "core/TimerAlert.h"

#include "core/MessageBox.h"

#include <utility>

namespace {

TimerAlertHandler &handler()
{
    static TimerAlertHandler h;
    return h;
}

} // namespace

int ShowTimerAlert()
{
    return handler() ? handler()() : IDCANCEL;
}

TimerAlertHandler SetTimerAlertHandler(TimerAlertHandler h)
{
    return std::exchange(handler(), std::move(h));
}
