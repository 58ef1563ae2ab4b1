#pragma once

#include <QString>

// A rate box's text read completely as a decimal number of the C run time's locale, blanks
// around it allowed. False, with value untouched, for an empty text or one that is not wholly a
// number (the panes then refuse it rather than store 0).
bool ParseRateText(const QString &text, double &value);
