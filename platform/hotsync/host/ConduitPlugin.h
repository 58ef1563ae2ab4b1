#pragma once

#include "hvhs/ConduitAbi.h"

#include <QString>

// A conduit plug-in loaded into the host, with its six entry points.
class ConduitPlugin
{
public:
    ConduitPlugin() = default;
    ~ConduitPlugin();
    ConduitPlugin(const ConduitPlugin &) = delete;
    ConduitPlugin &operator=(const ConduitPlugin &) = delete;

    // Loads the file; false with the reason when it cannot be loaded or lacks OpenConduit.
    bool load(const QString &file, QString *error);

    OpenConduitFn openConduit = nullptr;
    GetConduitNameFn getConduitName = nullptr;
    GetConduitVersionFn getConduitVersion = nullptr;
    GetConduitInfoFn getConduitInfo = nullptr;
    ConfigureConduitFn configureConduit = nullptr;
    CfgConduitFn cfgConduit = nullptr;

    // The conduit's name as UTF-8 for messages; the file name when it gives none.
    QString displayName() const;

private:
    void *m_handle = nullptr;
    QString m_file;
};
