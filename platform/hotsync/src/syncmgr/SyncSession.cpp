#include "hvhs/SyncSession.h"

#include "OpenDatabase.h"
#include "hvhs/HandheldStore.h"
#include "hvhs/SyncManager.h"

#include <cstdlib>
#include <iterator>

namespace hvhs {

namespace {

struct OpName {
    SyncOp op;
    const char *name;
};

constexpr OpName kOpNames[] = {
    {SyncOp::SystemInfo, "sysinfo"},
    {SyncOp::Register, "register"},
    {SyncOp::Unregister, "unregister"},
    {SyncOp::Open, "open"},
    {SyncOp::Create, "create"},
    {SyncOp::Close, "close"},
    {SyncOp::Count, "count"},
    {SyncOp::ReadIndex, "read-index"},
    {SyncOp::ReadNext, "read-next"},
    {SyncOp::Write, "write"},
    {SyncOp::Delete, "delete"},
    {SyncOp::PurgeDeleted, "purge-deleted"},
    {SyncOp::PurgeAll, "purge-all"},
    {SyncOp::ResetFlags, "reset-flags"},
    {SyncOp::ReadAppInfo, "read-appinfo"},
    {SyncOp::WriteAppInfo, "write-appinfo"},
};

std::optional<std::int64_t> parseCode(const std::string &text)
{
    if (text.empty())
        return std::nullopt;
    const bool negative = text[0] == '-';
    const auto magnitude = DeviceSettings::parseNumber(negative ? text.substr(1) : text);
    if (!magnitude || *magnitude > 0xFFFFFFFFull)
        return std::nullopt;
    return negative ? -std::int64_t(*magnitude) : std::int64_t(*magnitude);
}

} // namespace

const char *syncOpName(SyncOp op)
{
    for (const OpName &n : kOpNames) {
        if (n.op == op)
            return n.name;
    }
    return "?";
}

std::optional<SyncOp> syncOpFromName(const std::string &name)
{
    for (const OpName &n : kOpNames) {
        if (name == n.name)
            return n.op;
    }
    return std::nullopt;
}

std::optional<FaultRule> parseFaultRule(const std::string &text)
{
    const auto first = text.find(':');
    const auto second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    const auto op = syncOpFromName(text.substr(0, first));
    const auto nth = DeviceSettings::parseNumber(text.substr(first + 1, second - first - 1));
    const auto code = parseCode(text.substr(second + 1));
    if (!op || !nth || *nth < 1 || *nth > 1000000 || !code || *code < -0x80000000LL)
        return std::nullopt;
    return FaultRule{*op, int(*nth), std::int32_t(std::uint32_t(*code))};
}

SyncSession::SyncSession() = default;
SyncSession::~SyncSession() = default;

SyncSession &SyncSession::instance()
{
    static SyncSession session;
    return session;
}

bool SyncSession::begin(const std::string &handheldFolder, std::string *error)
{
    if (m_active)
        end();
    HandheldStore store(handheldFolder);
    if (!store.ensureFolder()) {
        if (error)
            *error = "cannot create the handheld folder " + handheldFolder;
        return false;
    }
    DeviceSettings device;
    if (!device.load(store.devicePath())) {
        if (error)
            *error = "cannot read " + store.devicePath();
        return false;
    }
    m_folder = store.folder();
    m_device = device;
    m_calls.clear();
    m_lostCode = 0;
    m_yields = 0;
    m_registered = false;
    m_active = true;
    return true;
}

bool SyncSession::end(std::string *error)
{
    bool ok = true;
    for (auto &[handle, db] : m_open) {
        std::string why;
        if (!db->writeBack(&why)) {
            ok = false;
            if (error)
                *error += why + "\n";
        }
    }
    m_open.clear();
    m_registered = false;
    m_active = false;
    return ok;
}

int SyncSession::callCount(SyncOp op) const
{
    const auto it = m_calls.find(op);
    return it == m_calls.end() ? 0 : it->second;
}

std::int32_t SyncSession::enter(SyncOp op)
{
    if (!m_active)
        return SYNCERR_UNKNOWN;
    if (m_lostCode != 0)
        return m_lostCode;
    const int n = ++m_calls[op];
    for (const FaultRule &rule : m_faults) {
        if (rule.op != op || rule.nth != n)
            continue;
        if (isCommsError(rule.code))
            m_lostCode = rule.code;
        return rule.code;
    }
    return 0;
}

OpenDatabase *SyncSession::database(std::uint8_t handle)
{
    const auto it = m_open.find(handle);
    return it == m_open.end() ? nullptr : it->second.get();
}

std::uint8_t SyncSession::addDatabase(std::unique_ptr<OpenDatabase> db)
{
    for (int h = 1; h <= 255; ++h) {
        if (!m_open.count(std::uint8_t(h))) {
            m_open.emplace(std::uint8_t(h), std::move(db));
            return std::uint8_t(h);
        }
    }
    return 0;
}

std::int32_t SyncSession::closeDatabase(std::uint8_t handle)
{
    const auto it = m_open.find(handle);
    if (it == m_open.end())
        return SYNCERR_BAD_ARGUMENT;
    const bool written = it->second->writeBack(nullptr);
    m_open.erase(it);
    return written ? SYNCERR_NONE : SYNCERR_WRITE_FAILED;
}

bool SyncSession::isOpen(const std::string &dbName) const
{
    for (const auto &[handle, db] : m_open) {
        if (db->db().name == dbName)
            return true;
    }
    return false;
}

} // namespace hvhs
