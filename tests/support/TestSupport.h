#pragma once

#include "DesktopDatabase.h"

#include <QString>
#include <QTemporaryDir>

namespace hvtest {

// A private folder for one test, removed at the end.
class TempDir
{
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// A fresh desktop database made by the same function that makes the shipped one.
QString makeDatabase(const TempDir &dir, const QString &name = QStringLiteral("test.mdb"),
                     hvmkdb::SchemaLevel level = hvmkdb::SchemaLevel::Current, bool seed = true);

// The isolated HOME of this test process (XDG_CONFIG_HOME and XDG_RUNTIME_DIR lie inside).
QString testHome();

} // namespace hvtest
