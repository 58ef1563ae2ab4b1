#pragma once

#include "hvhs/SyncSession.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The command line of hotsync:
//   hotsync sync --handheld DIR --user-folder DIR [--user NAME] [--sync-type TYPE]
//                [--first-sync N] [--log-out FILE] [--inject OP:NTH:CODE]... [common]
//   hotsync configure --user-folder DIR [--cfg] [--answer action=N,option=0|1|cancel] [common]
//   hotsync info [common]
// common: [--registry FILE] [--conduit FILE] [--plugin-dir DIR]
struct HostOptions {
    enum class Command { Sync, Configure, Info };
    Command command = Command::Sync;
    QString handheld;
    QString userFolder;
    QString user;
    std::optional<int> syncType;
    std::optional<int> firstSync;
    QString logOut;
    std::vector<hvhs::FaultRule> faults;
    QString registry;
    QString conduit;
    QString pluginDir;
    bool cfg = false;
    // --answer: the dialog is answered without being shown.
    bool scripted = false;
    bool answerCancel = false;
    int answerAction = 0;
    int answerOption = 0;
};

// The options, or nullopt with the reason in *error.
std::optional<HostOptions> parseHostOptions(const QStringList &args, QString *error);
// "fast", "slow", "hh2pc", "pc2hh", "install", "backup", "nothing" or a number; -1 when none.
int parseSyncType(const QString &text);
QString hostUsage();
