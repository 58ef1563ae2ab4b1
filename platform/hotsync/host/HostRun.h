#pragma once

#include "HostOptions.h"

#include <QString>

#include <memory>
#include <vector>

class ConduitPlugin;
struct ConduitRegistration;

// One conduit the host runs: its registration (or built-in values for a --conduit file that
// no entry names) and the loaded plug-in.
struct HostConduit {
    QString file;
    std::uint32_t creator = 0;
    QString directory;
    QString localName;
    QString remoteName;
    std::shared_ptr<ConduitPlugin> plugin;
};

// The conduits to run: the --conduit file alone, or every registered entry in order. The
// ones that cannot be loaded are reported on stderr and left out; *failed is set then.
std::vector<HostConduit> loadConduits(const HostOptions &options, bool *failed);
// The plug-in folder: --plugin-dir, else the one installed beside the program.
QString pluginFolder(const HostOptions &options);

// The commands; each returns the program's exit code.
int runSync(const HostOptions &options);
int runConfigure(const HostOptions &options);
int runInfo(const HostOptions &options);
