// hotsync: the HotSync manager's stand-in. It serves an emulated handheld (a folder of .pdb
// files) to the conduits registered in the registry, loaded as plug-ins.

#include "HostOptions.h"
#include "HostRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The registry layer reads ${XDG_CONFIG_HOME}/horavant/registry.reg: a --registry file must
// lie at such a place, whose XDG_CONFIG_HOME the host then sets for itself and its conduits.
bool useRegistryFile(const QString &file)
{
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    if (info.fileName() != QLatin1String("registry.reg")
        || QFileInfo(folder).fileName() != QLatin1String("horavant")) {
        std::fprintf(stderr, "hotsync: --registry must name a file .../horavant/registry.reg\n");
        return false;
    }
    return setenv("XDG_CONFIG_HOME",
                  QFile::encodeName(QFileInfo(folder).absolutePath()).constData(), 1)
        == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString error;
    const auto options = parseHostOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "hotsync: %s\n%s", qPrintable(error), qPrintable(hostUsage()));
        return 2;
    }
    if (!options->registry.isEmpty() && !useRegistryFile(options->registry))
        return 2;
    // Only a dialog that is really shown needs a widget application.
    std::unique_ptr<QCoreApplication> app;
    if (options->command == HostOptions::Command::Configure && !options->scripted)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    switch (options->command) {
    case HostOptions::Command::Sync:
        return runSync(*options);
    case HostOptions::Command::Configure:
        return runConfigure(*options);
    case HostOptions::Command::Info:
        return runInfo(*options);
    }
    return 2;
}
