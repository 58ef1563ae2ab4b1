#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace hvsheet {

// A failure of a spreadsheet call, with the error number and description the spreadsheet
// application gives for it (1004 for a failed method, as automation clients see it).
class SpreadsheetError : public std::exception
{
public:
    SpreadsheetError(int number, const QString &description);

    int number() const { return m_number; }
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

    // The application's generic failure of a call on an object.
    static constexpr int kMethodFailed = 1004;

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

} // namespace hvsheet
