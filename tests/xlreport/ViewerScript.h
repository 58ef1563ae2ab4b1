#pragma once

#include "TestSupport.h"

#include "hvxlreport/ReportInterface.h"

#include "hvreg/Registry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

// A stand-in for the user's spreadsheet program: a script that notes the file it was asked to
// open and keeps a copy, set as the report server's viewer.
class ViewerScript
{
public:
    explicit ViewerScript(const hvtest::TempDir &dir)
        : m_log(dir.file(QStringLiteral("viewer.log"))),
          m_copy(dir.file(QStringLiteral("seen.xlsx")))
    {
        const QString script = dir.file(QStringLiteral("viewer.sh"));
        hvtest::writeExecutable(script,
                                QStringLiteral("#!/bin/sh\ncp \"$1\" '%1'\nprintf '%s\\n' "
                                               "\"$1\" >> '%2'\n")
                                    .arg(m_copy, m_log)
                                    .toUtf8());
        setViewer(script);
    }

    static void setViewer(const QString &command)
    {
        hvreg::Registry::setValue(
            hvreg::Hive::CurrentUser, QString::fromLatin1(hvxlreport::kSettingsKey),
            QString::fromLatin1(hvxlreport::kViewerValue), hvreg::RegValue::sz(command));
    }

    // The paths the viewer was started with, waiting up to 10 s for the first.
    QStringList opened(bool wait = true) const
    {
        QElapsedTimer t;
        t.start();
        while (wait && !QFile::exists(m_log) && t.elapsed() < 10000)
            QThread::msleep(20);
        QThread::msleep(wait ? 100 : 0); // the copy is made before the log line
        const QByteArray log = hvtest::fileBytes(m_log);
        return QString::fromUtf8(log).split(u'\n', Qt::SkipEmptyParts);
    }
    QString copy() const { return m_copy; }

private:
    QString m_log;
    QString m_copy;
};
