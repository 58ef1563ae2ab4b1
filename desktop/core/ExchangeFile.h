#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// An export file as the exchange formats' peers read it: Windows-1252 text with CR LF line
// ends, written in blocks.
class CExchangeFile
{
public:
    CExchangeFile() = default;
    ~CExchangeFile(); // closes as Close() does
    CExchangeFile(const CExchangeFile &) = delete;
    CExchangeFile &operator=(const CExchangeFile &) = delete;

    // Creates the file, or truncates an existing one. False when that fails.
    bool Create(const QString &path);
    // Appends one line and its CR LF. Characters the code page lacks become '?'.
    void WriteLine(const QString &line);
    // Appends bytes as they are.
    void WriteBytes(const QByteArray &bytes);
    // Writes out what is pending and closes the file. False when the file could not be written
    // completely (also when an earlier block failed); the file is closed either way.
    bool Close();

    QString path() const { return m_file.fileName(); }
    bool IsOpen() const { return m_file.isOpen(); }

private:
    void FlushIfFull();

    QFile m_file;
    QByteArray m_pending;
    bool m_failed = false;
};
