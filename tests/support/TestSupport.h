#pragma once

#include "DesktopDatabase.h"

#include "hvdb/DaoException.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <optional>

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

// The schema version a database claims, as the program reads it; nullopt when it has none.
std::optional<int> schemaVersion(const QString &path);

// A file's whole content; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Replaces a file's content; false when it cannot be written.
bool writeFile(const QString &path, const QByteArray &bytes);
// The same, for a program: the file is made executable by its owner.
bool writeExecutable(const QString &path, const QByteArray &bytes);

// The engine error a call raises; nullopt when it raises none.
std::optional<hvdb::CDaoException> capture(const std::function<void()> &call);

// The isolated HOME of this test process (XDG_CONFIG_HOME and XDG_RUNTIME_DIR lie inside).
QString testHome();

} // namespace hvtest
