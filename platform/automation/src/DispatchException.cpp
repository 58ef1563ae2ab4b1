/*
 * Stores an error's text, number, source and status, with a UTF-8 copy of the text kept alongside.
 */
#include "hvauto/DispatchException.h"

namespace hvauto {

DispatchException::DispatchException(const QString &description, std::int32_t code,
                                     const QString &source, std::int32_t status)
    : m_description(description), m_code(code), m_source(source), m_status(status),
      m_what(description.toUtf8())
{}

} // namespace hvauto
