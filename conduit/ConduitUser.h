#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The desktop user the handheld synchronises as, read by ReadUserPrefs for the run.
struct ConduitUser {
    std::int32_t UserId = 1246576928; // the no-id value until read
    QString AliasClient;
    QString AliasProject;
    QString AliasActivity;
    QString AliasExpenseType;
    QString AliasPaidby;
    QString AliasPayee;
    std::int32_t MinimumTime = 0;
    std::int32_t RoundTime = 0;
    bool LockAfterSync = false;   // read in multi-user mode only, else off
    bool DeleteAfterSync = false; // likewise
};

extern ConduitUser g_user;
// The HotSync user name of the run (Windows-1252), set once the user was found.
extern QByteArray g_strHHUserName;

// The network user name of this log-on, as an 80-character buffer takes it: "TEMPORARY USER"
// when there is none or it does not fit.
QString ConduitNetworkUserName();
// Tests replace the log-on name; an empty function restores the real one.
void SetNetworkUserNameSource(std::function<QString()> source);
