#pragma once

#include "platform_spreadsheet/reader/XlsxContent.h"
#include "support/TestSupport.h"

#include "hvreg/Registry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <optional>

namespace hvuitest {

// A stand-in for the user's spreadsheet program, set as the report server's viewer: a script
// that keeps a copy of the workbook it is handed, in the test's folder. Header only: the test
// programs that use it link the sheet reader.
class CopyingViewer
{
public:
    explicit CopyingViewer(const hvtest::TempDir &dir)
        : m_copy(dir.file(QStringLiteral("seen.xlsx")))
    {
        const QString script = dir.file(QStringLiteral("viewer.sh"));
        hvtest::writeExecutable(
            script,
            QStringLiteral("#!/bin/sh\ncp \"$1\" '%1.part' && mv '%1.part' '%1'\n")
                .arg(m_copy)
                .toUtf8());
        hvreg::Registry::setValue(hvreg::Hive::CurrentUser,
                                  QStringLiteral("Software\\Pemrik Software\\HVXLReport"),
                                  QStringLiteral("Viewer"), hvreg::RegValue::sz(script));
    }

    // The copy, read once it is there (waiting up to 15 s); nullopt when it cannot be read.
    std::optional<hvtest::XlsxContent> workbook() const
    {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(m_copy) && t.elapsed() < 15000)
            QThread::msleep(20);
        return hvtest::XlsxContent::read(m_copy);
    }

private:
    QString m_copy;
};

} // namespace hvuitest
