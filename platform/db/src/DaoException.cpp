/*
 * Builds the what() text once at construction, so that what() can stay noexcept and just return a
 * pointer.
 */
#include "hvdb/DaoException.h"

#include <utility>

namespace hvdb {

// m_what reads the member m_description, as the parameter is already moved from; this relies on
// the members' declaration order.
CDaoException::CDaoException(int code, QString description, int sqliteCode, QString sql)
    : m_code(code), m_description(std::move(description)), m_sqliteCode(sqliteCode),
      m_sql(std::move(sql)),
      m_what((QString::number(code) + QStringLiteral(": ") + m_description).toStdString())
{}

} // namespace hvdb
