#pragma once

#include <functional>

// The Timer Alert ("This entry already has time assigned to it.") asked when the timer starts
// on an entry that has time already. The user interface installs the dialog; tests install
// an answer.
enum TimerAlertAnswer : int {
    kTimerAlertAddToTime = 1081,
    kTimerAlertCreateNewEntry = 1082,
};

using TimerAlertHandler = std::function<int()>;

// Asks the question; returns the dialog's end code (1081, 1082, anything else for closed).
// Without a handler the dialog counts as closed.
int ShowTimerAlert();
// Installs the handler; returns the previous one.
TimerAlertHandler SetTimerAlertHandler(TimerAlertHandler handler);
