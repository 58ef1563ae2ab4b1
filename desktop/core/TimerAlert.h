#pragma once

#include "resources/ControlIds.h"

#include <functional>

// The Timer Alert ("This entry already has time assigned to it.") asked when the timer starts
// on an entry that has time already. The user interface installs the dialog; tests install
// an answer.
enum TimerAlertAnswer : int {
    kTimerAlertAddToTime = IDC_ADD_TO_TIME,
    kTimerAlertCreateNewEntry = IDC_CREATE_NEW_ENTRY,
};

using TimerAlertHandler = std::function<int()>;

// Asks the question; returns the dialog's end code (a TimerAlertAnswer, anything else for
// closed).
// Without a handler the dialog counts as closed.
int ShowTimerAlert();
// Installs the handler; returns the previous one.
TimerAlertHandler SetTimerAlertHandler(TimerAlertHandler handler);
