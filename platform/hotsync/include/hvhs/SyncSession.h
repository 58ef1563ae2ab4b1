#pragma once

#include "hvhs/DeviceSettings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvhs {

// The sync-manager calls, for counting and fault injection.
enum class SyncOp {
    SystemInfo,
    Register,
    Unregister,
    Open,
    Create,
    Close,
    Count,
    ReadIndex,
    ReadNext,
    Write,
    Delete,
    PurgeDeleted,
    PurgeAll,
    ResetFlags,
    ReadAppInfo,
    WriteAppInfo,
};

// "The nth call of op returns code" (n counts from 1 over the whole session).
struct FaultRule {
    SyncOp op = SyncOp::Open;
    int nth = 1;
    std::int32_t code = 0;
};

// The names used on the host's command line ("open", "read-next", "write-appinfo", ...).
const char *syncOpName(SyncOp op);
std::optional<SyncOp> syncOpFromName(const std::string &name);
// "OP:NTH:CODE" with CODE in decimal (also negative) or 0x hexadecimal; nullopt when malformed.
std::optional<FaultRule> parseFaultRule(const std::string &text);

// True for a code that means the link to the handheld broke: bit 0x2000 set, and not -1.
inline bool isCommsError(std::int32_t code)
{
    return code != -1 && (code & 0x2000) != 0;
}

class OpenDatabase;

// The session the sync manager serves: the handheld folder, its open databases, the
// registered conduit and the injected faults. One per process, shared by the host and the
// conduit through libhssync.so.
class SyncSession
{
public:
    static SyncSession &instance();

    // Starts serving a handheld folder (created when missing); its device settings are read
    // now, its databases when the conduit opens them. False (with the reason) when the folder
    // or its device.ini cannot be read. A session already running is ended first.
    bool begin(const std::string &handheldFolder, std::string *error = nullptr);
    // Closes the databases the conduit left open, writing back those that changed (the
    // handheld keeps what it received before a broken link), and drops the registration.
    // False when a database could not be written; the reasons go into *error.
    bool end(std::string *error = nullptr);
    bool isActive() const { return m_active; }
    const std::string &folder() const { return m_folder; }

    DeviceSettings &device() { return m_device; }

    void addFault(const FaultRule &rule) { m_faults.push_back(rule); }
    void clearFaults() { m_faults.clear(); }
    // After an injected communication error every further call fails with that code.
    bool connectionLost() const { return m_lostCode != 0; }
    int callCount(SyncOp op) const;
    int yieldCount() const { return m_yields; }

    // For the sync-manager calls: counts the call; returns the code it must fail with, or 0.
    std::int32_t enter(SyncOp op);
    void countYield() { ++m_yields; }
    bool registered() const { return m_registered; }
    void setRegistered(bool on) { m_registered = on; }

    OpenDatabase *database(std::uint8_t handle);
    // A free handle for a database; 0 when every handle is in use.
    std::uint8_t addDatabase(std::unique_ptr<OpenDatabase> db);
    // Writes the database back when it changed and forgets the handle; SYNCERR codes.
    std::int32_t closeDatabase(std::uint8_t handle);
    // True when a handle holds the database of that name (one handle per database at a time).
    bool isOpen(const std::string &dbName) const;

    SyncSession(const SyncSession &) = delete;
    SyncSession &operator=(const SyncSession &) = delete;

private:
    SyncSession();
    ~SyncSession();

    bool m_active = false;
    std::string m_folder;
    DeviceSettings m_device;
    std::vector<FaultRule> m_faults;
    std::map<SyncOp, int> m_calls;
    std::int32_t m_lostCode = 0;
    int m_yields = 0;
    bool m_registered = false;
    std::map<std::uint8_t, std::unique_ptr<OpenDatabase>> m_open;
};

} // namespace hvhs
