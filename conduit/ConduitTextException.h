#pragma once

#include <QByteArray>

#include <stdexcept>

// A failure with a message for the log (the conduit's text exception).
class ConduitTextException : public std::runtime_error
{
public:
    explicit ConduitTextException(const QByteArray &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    const QByteArray &message() const { return m_message; }

private:
    QByteArray m_message;
};
