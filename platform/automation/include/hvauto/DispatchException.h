#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>

namespace hvauto {

// An automation failure: the status code of the call and, for a failure raised by the object
// itself (status DISP_E_EXCEPTION), its error number, source and description.
class DispatchException : public std::exception
{
public:
    explicit DispatchException(const QString &description, std::int32_t code = 0,
                               const QString &source = QString(),
                               std::int32_t status = std::int32_t(0x80020009));

    QString description() const { return m_description; }
    std::int32_t code() const { return m_code; } // the object's error number
    QString source() const { return m_source; }
    std::int32_t status() const { return m_status; } // HV_DISP_E_... / HV_E_...
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_description;
    std::int32_t m_code;
    QString m_source;
    std::int32_t m_status;
    QByteArray m_what;
};

} // namespace hvauto
