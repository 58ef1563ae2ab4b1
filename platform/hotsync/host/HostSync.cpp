/*
 * Carries out the sync command: opens the handheld session, settles the user, folder and kind of
 * sync, runs the conduits in turn, then saves the device settings and the log. Errors before the
 * conduits are loaded return 2; later ones only set failed, so the closing steps still happen, and
 * give 1. The last PC is read before updateDevice() overwrites it.
 */
#include "ConduitPlugin.h"
#include "HostRun.h"
#include "HostState.h"
#include "hvhs/HotSyncLog.h"
#include "hvhs/PdbDatabase.h"
#include "hvhs/SyncSession.h"
#include "hvsys/System.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Cuts the text to size - 1 bytes so that a terminating zero remains: with size 4, "hello" becomes
// "hel". The size must be at least 1.
void copyText(char *to, std::size_t size, const QByteArray &from)
{
    std::memset(to, 0, size);
    std::memcpy(to, from.constData(), std::min<std::size_t>(std::size_t(from.size()), size - 1));
}

bool writeLog(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = hvhs::HotSyncLog::instance().formatAll();
    file.write(text.data(), qint64(text.size()));
    // QSaveFile replaces the old log only here, and commit() also reports an earlier failed write,
    // so the result of write() needs no test.
    return file.commit();
}

HotSyncProperties properties(const HostConduit &c, const QString &folder, const QByteArray &user,
                             int syncType, int firstSync)
{
    HotSyncProperties p;
    // Fields not set below reach the conduit as zero.
    std::memset(&p, 0, sizeof p);
    p.syncType = syncType;
    copyText(p.pathName, sizeof p.pathName, QFile::encodeName(folder + QLatin1Char('/')));
    copyText(p.localName, sizeof p.localName, hvsys::toCp1252(c.localName));
    copyText(p.userName, sizeof p.userName, user);
    copyText(p.remoteNames[0], sizeof p.remoteNames[0], hvsys::toCp1252(c.remoteName));
    p.remoteCount = 1;
    p.creator = c.creator;
    p.cardNo = 0;
    p.dbType = hvhs::fourCC("DATA");
    p.firstSync = firstSync;
    return p;
}

// After the conduits: the handheld now belongs to this PC and this user.
bool updateDevice(hvhs::SyncSession &session, const QString &user, std::uint32_t pcId)
{
    hvhs::DeviceSettings &device = session.device();
    device.setValue("UserName", user.toStdString());
    device.setValue("LastSyncPC", hvhs::DeviceSettings::hex32(pcId));
    device.setValue("LastSyncTime", std::to_string(std::int64_t(std::time(nullptr))));
    std::string error;
    if (device.save(session.folder() + "/device.ini", &error))
        return true;
    std::fprintf(stderr, "hotsync: %s\n", error.c_str());
    return false;
}

} // namespace

int runSync(const HostOptions &o)
{
    hvhs::SyncSession &session = hvhs::SyncSession::instance();
    std::string error;
    if (!session.begin(QFile::encodeName(o.handheld).toStdString(), &error)) {
        std::fprintf(stderr, "hotsync: %s\n", error.c_str());
        return 2;
    }
    const QString user =
        o.user.isEmpty() ? QString::fromStdString(session.device().userName()) : o.user;
    const QString folder = QDir(o.userFolder).absolutePath();
    // The longest folder accepted has 254 bytes; the slash added in properties() and a terminating
    // zero make that 256.
    if (user.isEmpty() || folder.toUtf8().size() >= 255) {
        std::fprintf(stderr, "hotsync: %s\n",
                     user.isEmpty() ? "the handheld has no user name: give --user"
                                    : "the user folder's path is too long");
        return 2;
    }
    // Must be tested before mkpath(), after which the folder exists in either case.
    const bool newFolder = !QDir(folder).exists();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "hotsync: cannot create %s\n", qPrintable(folder));
        return 2;
    }
    // A handheld gets its user id at its first HotSync, before the conduits create anything.
    if (session.device().userId() == 0)
        session.device().setValue(
            "UserId", std::to_string(QRandomGenerator::global()->bounded(1, 0x7FFFFFFF)));
    const std::uint32_t pcId = HostState::pcId();
    const std::uint32_t lastPC = session.device().lastSyncPC();
    // Without --first-sync, a handheld with no last PC gets eFirstSync even when the folder is new
    // too; the new folder matters only for a handheld that has synchronised before.
    const int firstSync = o.firstSync.value_or(lastPC == 0     ? eFirstSync
                                                   : newFolder ? eNewPC
                                                               : eNotFirstSync);
    for (const hvhs::FaultRule &rule : o.faults)
        session.addFault(rule);
    hvhs::HotSyncLog::instance().clear();

    bool failed = false;
    HostState state(folder);
    // The list lives until the loop ends, so the plug-ins stay loaded throughout and are closed
    // before session.end().
    for (const HostConduit &c : loadConduits(o, &failed)) {
        // With --sync-type the stored choice is not read at all, so a next-sync-only choice waits
        // for a later run.
        const auto choice = o.syncType ? std::nullopt : state.chosenSyncType(c.creator, true);
        const int type =
            chooseSyncType(o.syncType, choice, lastPC == pcId, state.needsSlowSync(c.creator));
        HotSyncProperties p = properties(c, folder, hvsys::toCp1252(user), type, firstSync);
        const int32_t result = c.plugin->openConduit(nullptr, &p);
        std::printf("%s: sync type %d, result %d\n", qPrintable(c.plugin->displayName()), type,
                    int(result));
        // The mark makes the next run slow unless an override or a nonzero choice decides. Success
        // clears it only for types up to ePCtoHH; after a higher type it stays as it was.
        if (result != 0)
            state.setNeedsSlowSync(c.creator, true);
        else if (type <= ePCtoHH)
            state.setNeedsSlowSync(c.creator, false);
        failed = failed || result != 0;
    }
    if (!session.end(&error)) {
        std::fprintf(stderr, "hotsync: the handheld could not be written: %s", error.c_str());
        failed = true;
    }
    // The call stands first in the expression so that it runs even when something has already
    // failed.
    failed = !updateDevice(session, user, pcId) || failed;
    if (!writeLog(folder + QStringLiteral("/HotSync.log"))
        || (!o.logOut.isEmpty() && !writeLog(o.logOut))) {
        std::fprintf(stderr, "hotsync: cannot write the HotSync log\n");
        failed = true;
    }
    std::fflush(stdout);
    return failed ? 1 : 0;
}
