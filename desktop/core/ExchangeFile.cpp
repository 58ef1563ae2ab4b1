/*
 * Collects output in memory and writes it to the file in blocks of at least 256 KB, with the
 * remainder written by Close. A failed write is remembered until the next Create, and callers
 * learn of it only from Close, so its result decides whether the export is complete.
 */
#include "core/ExchangeFile.h"

#include "hvsys/System.h"

namespace {

constexpr qsizetype kBlock = 256 * 1024;

} // namespace

CExchangeFile::~CExchangeFile()
{
    if (m_file.isOpen())
        Close();
}

bool CExchangeFile::Create(const QString &path)
{
    m_file.setFileName(path);
    m_failed = false;
    m_pending.clear();
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void CExchangeFile::WriteLine(const QString &line)
{
    m_pending += hvsys::toCp1252(line);
    m_pending += "\r\n";
    FlushIfFull();
}

void CExchangeFile::WriteBytes(const QByteArray &bytes)
{
    m_pending += bytes;
    FlushIfFull();
}

void CExchangeFile::FlushIfFull()
{
    if (m_pending.size() < kBlock)
        return;
    if (!m_failed && m_file.write(m_pending) != m_pending.size())
        m_failed = true;
    // Dropped even after a failure, so a long export to a full disk does not pile up in memory.
    m_pending.clear();
}

bool CExchangeFile::Close()
{
    if (!m_file.isOpen())
        return !m_failed;
    if (!m_pending.isEmpty() && !m_failed && m_file.write(m_pending) != m_pending.size())
        m_failed = true;
    m_pending.clear();
    if (!m_file.flush())
        m_failed = true;
    m_file.close();
    // Read after closing, so that an error raised by the close itself counts as well.
    if (m_file.error() != QFileDevice::NoError)
        m_failed = true;
    return !m_failed;
}
