/*
 * Chooses the conduits for a run and loads their plug-ins. With --conduit the file is loaded
 * directly and the registration is searched only for its properties; otherwise each entry's name
 * is mapped to a file in the plug-in folder. A failure is printed and sets *failed, but the
 * remaining entries are still tried.
 */
#include "ConduitPlugin.h"
#include "ConduitRegistration.h"
#include "HostRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

QString pluginFolder(const HostOptions &options)
{
    if (!options.pluginDir.isEmpty())
        return options.pluginDir;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(HS_PLUGIN_RELDIR));
}

namespace {

// Only ever sets *failed, so a later success does not hide an earlier failure; loadConduits()
// clears it once at the start.
bool loadInto(HostConduit &c, bool *failed)
{
    auto plugin = std::make_shared<ConduitPlugin>();
    QString error;
    if (!plugin->load(c.file, &error)) {
        std::fprintf(stderr, "hotsync: cannot load %s: %s\n", qPrintable(c.file),
                     qPrintable(error));
        *failed = true;
        return false;
    }
    // Copies of the HostConduit share this one plug-in, and the library is closed when the last
    // copy goes.
    c.plugin = plugin;
    return true;
}

HostConduit fromRegistration(const ConduitRegistration &r, const QString &file)
{
    HostConduit c;
    c.file = file;
    c.creator = r.creator;
    c.directory = r.directory;
    c.localName = r.localName;
    c.remoteName = r.remoteName;
    return c;
}

} // namespace

std::vector<HostConduit> loadConduits(const HostOptions &options, bool *failed)
{
    *failed = false;
    std::vector<HostConduit> conduits;
    const QString folder = pluginFolder(options);
    const auto entries = ConduitRegistration::list();
    if (!options.conduit.isEmpty()) {
        // The entry that names this plug-in gives the properties, when there is one.
        HostConduit c;
        // When no entry matches, this is all that is known: the creator stays 0 and the names
        // empty.
        c.file = options.conduit;
        const QString name = QFileInfo(options.conduit).fileName();
        for (const ConduitRegistration &r : entries) {
            // The name is mapped within the file's own folder, not the plug-in folder: for
            // "/opt/a/libx.so" an entry "X.dll" maps to that same file and matches.
            const QString mapped =
                ConduitRegistration::pluginFile(r.conduit, QFileInfo(options.conduit).path());
            if (!mapped.isEmpty() && QFileInfo(mapped).fileName() == name) {
                c = fromRegistration(r, options.conduit);
                break;
            }
        }
        if (loadInto(c, failed))
            conduits.push_back(c);
        return conduits;
    }
    for (const ConduitRegistration &r : entries) {
        const QString file = ConduitRegistration::pluginFile(r.conduit, folder);
        if (file.isEmpty()) {
            std::fprintf(stderr, "hotsync: %s: no plug-in for \"%s\" in %s\n", qPrintable(r.key),
                         qPrintable(r.conduit), qPrintable(folder));
            *failed = true;
            continue;
        }
        HostConduit c = fromRegistration(r, file);
        if (loadInto(c, failed))
            conduits.push_back(c);
    }
    return conduits;
}
