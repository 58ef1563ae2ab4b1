/*
 * Keeps an error's number and description, plus a UTF-8 copy in m_what.
 */
#include "hvsheet/SpreadsheetError.h"

namespace hvsheet {

SpreadsheetError::SpreadsheetError(int number, const QString &description)
    : m_number(number), m_description(description), m_what(description.toUtf8())
{}

} // namespace hvsheet
