// The sync-manager calls over the session's emulated handheld.

#include "hvhs/SyncManager.h"

#include "OpenDatabase.h"
#include "hvhs/HandheldStore.h"
#include "hvhs/SyncSession.h"

#include <algorithm>
#include <cstring>
#include <exception>

using hvhs::OpenDatabase;
using hvhs::PdbDatabase;
using hvhs::PdbRecord;
using hvhs::SyncOp;
using hvhs::SyncSession;

namespace {

// Runs one call: counts it, applies an injected fault, and turns any C++ exception into a
// failure code, since none may cross the C interface.
template<typename F> int32_t run(SyncOp op, F &&body)
{
    try {
        if (const int32_t injected = SyncSession::instance().enter(op))
            return injected;
        return body();
    } catch (const std::bad_alloc &) {
        return SYNCERR_UNKNOWN;
    } catch (const std::exception &) {
        return SYNCERR_UNKNOWN;
    }
}

OpenDatabase *handleDb(uint8_t handle)
{
    return SyncSession::instance().database(handle);
}

// The record's attributes as the conduit sees them: archived is a deleted record with data.
void describe(const PdbRecord &r, uint16_t index, HsRawRecord *out)
{
    out->recordId = r.uniqueId;
    out->index = index;
    out->attributes = 0;
    if (r.isDeleted())
        out->attributes |= SYNC_REC_DELETED;
    if (r.isDirty())
        out->attributes |= SYNC_REC_DIRTY;
    if (r.isSecret())
        out->attributes |= SYNC_REC_PRIVATE;
    if (r.isArchived())
        out->attributes |= SYNC_REC_ARCHIVED;
    out->category = int16_t(r.category());
    out->recordSize = uint32_t(r.data.size());
}

int32_t deliver(const PdbRecord &r, uint16_t index, HsRawRecord *out)
{
    describe(r, index, out);
    if (r.data.size() > out->bufferSize)
        return SYNCERR_TOO_BIG;
    if (!r.data.empty()) {
        if (!out->data)
            return SYNCERR_BAD_ARGUMENT;
        std::memcpy(out->data, r.data.data(), r.data.size());
    }
    return SYNCERR_NONE;
}

OpenDatabase *writable(uint8_t handle, int32_t *error)
{
    OpenDatabase *db = handleDb(handle);
    *error = !db ? SYNCERR_BAD_ARGUMENT : !db->canWrite() ? SYNCERR_READ_ONLY : SYNCERR_NONE;
    return *error ? nullptr : db;
}

std::string nameOf(const char *text, std::size_t size)
{
    return std::string(text, strnlen(text, size));
}

} // namespace

extern "C" {

int32_t SyncReadSystemInfo(HsSystemInfo *info)
{
    return run(SyncOp::SystemInfo, [&]() -> int32_t {
        if (!info)
            return SYNCERR_BAD_ARGUMENT;
        const hvhs::DeviceSettings &device = SyncSession::instance().device();
        info->romVersion = device.romVersion();
        info->localization = device.localization();
        const std::string product = device.productId();
        const std::size_t n =
            info->productId ? std::min<std::size_t>(product.size(), info->productIdLength) : 0;
        if (n)
            std::memcpy(info->productId, product.data(), n);
        info->productIdLength = uint8_t(n);
        return SYNCERR_NONE;
    });
}

int32_t SyncRegisterConduit(uint8_t *handle)
{
    return run(SyncOp::Register, [&]() -> int32_t {
        if (!handle)
            return SYNCERR_BAD_ARGUMENT;
        SyncSession::instance().setRegistered(true);
        *handle = 1;
        return SYNCERR_NONE;
    });
}

int32_t SyncUnRegisterConduit(uint8_t handle)
{
    return run(SyncOp::Unregister, [&]() -> int32_t {
        if (handle != 1 || !SyncSession::instance().registered())
            return SYNCERR_NOT_REGISTERED;
        SyncSession::instance().setRegistered(false);
        return SYNCERR_NONE;
    });
}

int32_t SyncOpenDB(const char *name, int32_t /*cardNo*/, uint8_t *handle, uint8_t mode)
{
    return run(SyncOp::Open, [&]() -> int32_t {
        if (!name || !handle)
            return SYNCERR_BAD_ARGUMENT;
        SyncSession &session = SyncSession::instance();
        const std::string dbName = nameOf(name, 32);
        if (session.isOpen(dbName))
            return SYNCERR_IN_USE;
        const auto file = hvhs::HandheldStore(session.folder()).findFile(dbName);
        if (!file)
            return SYNCERR_NOT_FOUND;
        PdbDatabase db;
        try {
            db = hvhs::HandheldStore::load(*file);
        } catch (const hvhs::PdbError &) {
            return SYNCERR_DAMAGED;
        }
        const uint8_t h =
            session.addDatabase(std::make_unique<OpenDatabase>(*file, std::move(db), mode));
        if (!h)
            return SYNCERR_TOO_MANY_OPEN;
        *handle = h;
        return SYNCERR_NONE;
    });
}

int32_t SyncCreateDB(const HsCreateDB *create, uint8_t *handle)
{
    return run(SyncOp::Create, [&]() -> int32_t {
        if (!create || !handle)
            return SYNCERR_BAD_ARGUMENT;
        SyncSession &session = SyncSession::instance();
        const std::string dbName = nameOf(create->name, sizeof create->name);
        const hvhs::HandheldStore store(session.folder());
        if (dbName.empty() || dbName.size() >= 32)
            return SYNCERR_BAD_ARGUMENT;
        if (session.isOpen(dbName) || store.findFile(dbName))
            return SYNCERR_EXISTS;
        PdbDatabase db;
        db.name = dbName;
        db.attributes = create->flags;
        db.version = create->version;
        db.type = create->type;
        db.creator = create->creator;
        db.creationDate = db.modificationDate = hvhs::palmNow();
        // Ids start from the device's user id, so that two handhelds do not hand out the
        // same ones by construction.
        db.uniqueIdSeed = (session.device().userId() & 0xFF) << 16 | 1;
        auto open = std::make_unique<OpenDatabase>(
            store.newFileFor(dbName), std::move(db),
            uint8_t(SYNC_MODE_READ | SYNC_MODE_WRITE | SYNC_MODE_EXCLUSIVE));
        open->touch();
        const uint8_t h = session.addDatabase(std::move(open));
        if (!h)
            return SYNCERR_TOO_MANY_OPEN;
        *handle = h;
        return SYNCERR_NONE;
    });
}

int32_t SyncCloseDB(uint8_t handle)
{
    return run(SyncOp::Close,
               [&]() -> int32_t { return SyncSession::instance().closeDatabase(handle); });
}

int32_t SyncGetDBRecordCount(uint8_t handle, uint16_t *count)
{
    return run(SyncOp::Count, [&]() -> int32_t {
        OpenDatabase *db = handleDb(handle);
        if (!db || !count)
            return SYNCERR_BAD_ARGUMENT;
        *count = uint16_t(db->db().records.size());
        return SYNCERR_NONE;
    });
}

int32_t SyncReadRecordByIndex(HsRawRecord *record)
{
    return run(SyncOp::ReadIndex, [&]() -> int32_t {
        OpenDatabase *db = record ? handleDb(record->dbHandle) : nullptr;
        if (!db)
            return SYNCERR_BAD_ARGUMENT;
        const auto &records = db->db().records;
        if (record->index >= records.size())
            return SYNCERR_NOT_FOUND;
        return deliver(records[record->index], record->index, record);
    });
}

int32_t SyncReadNextModifiedRec(HsRawRecord *record)
{
    return run(SyncOp::ReadNext, [&]() -> int32_t {
        OpenDatabase *db = record ? handleDb(record->dbHandle) : nullptr;
        if (!db)
            return SYNCERR_BAD_ARGUMENT;
        const auto &records = db->db().records;
        std::size_t &cursor = db->cursor();
        while (cursor < records.size()) {
            const std::size_t i = cursor++;
            if (records[i].isDirty() || records[i].isDeleted())
                return deliver(records[i], uint16_t(i), record);
        }
        return SYNCERR_NOT_FOUND;
    });
}

int32_t SyncWriteRec(HsRawRecord *record)
{
    return run(SyncOp::Write, [&]() -> int32_t {
        int32_t error = SYNCERR_BAD_ARGUMENT;
        OpenDatabase *db = record ? writable(record->dbHandle, &error) : nullptr;
        if (!db)
            return error;
        if (record->recordSize > record->bufferSize || record->recordId > 0xFFFFFF
            || (record->recordSize && !record->data))
            return SYNCERR_BAD_ARGUMENT;
        PdbDatabase &pdb = db->db();
        if (pdb.records.size() >= 0xFFFF && pdb.indexOfId(record->recordId) < 0)
            return SYNCERR_DB_FULL;
        PdbRecord r;
        const bool deleted = record->attributes & SYNC_REC_DELETED;
        const bool keepData = !deleted || (record->attributes & SYNC_REC_ARCHIVED);
        r.attributes =
            uint8_t((record->attributes & (SYNC_REC_DELETED | SYNC_REC_DIRTY | SYNC_REC_PRIVATE))
                    | (record->category & hvhs::kPdbCategoryMask));
        if (keepData)
            r.data.assign(record->data, record->data + record->recordSize);
        const int index = record->recordId ? pdb.indexOfId(record->recordId) : -1;
        r.uniqueId = record->recordId ? record->recordId : pdb.takeUniqueId();
        if (index >= 0)
            pdb.records[std::size_t(index)] = std::move(r);
        else
            pdb.records.push_back(std::move(r));
        record->recordId =
            index >= 0 ? pdb.records[std::size_t(index)].uniqueId : pdb.records.back().uniqueId;
        db->touch();
        return SYNCERR_NONE;
    });
}

int32_t SyncDeleteRec(HsRawRecord *record)
{
    return run(SyncOp::Delete, [&]() -> int32_t {
        int32_t error = SYNCERR_BAD_ARGUMENT;
        OpenDatabase *db = record ? writable(record->dbHandle, &error) : nullptr;
        if (!db)
            return error;
        const int index = db->db().indexOfId(record->recordId);
        if (index < 0)
            return SYNCERR_NOT_FOUND;
        db->db().records.erase(db->db().records.begin() + index);
        db->touch();
        return SYNCERR_NONE;
    });
}

int32_t SyncPurgeDeletedRecs(uint8_t handle)
{
    return run(SyncOp::PurgeDeleted, [&]() -> int32_t {
        int32_t error;
        OpenDatabase *db = writable(handle, &error);
        if (!db)
            return error;
        auto &records = db->db().records;
        const auto end = std::remove_if(records.begin(), records.end(),
                                        [](const PdbRecord &r) { return r.isDeleted(); });
        if (end != records.end()) {
            records.erase(end, records.end());
            db->touch();
        }
        return SYNCERR_NONE;
    });
}

int32_t SyncPurgeAllRecs(uint8_t handle)
{
    return run(SyncOp::PurgeAll, [&]() -> int32_t {
        int32_t error;
        OpenDatabase *db = writable(handle, &error);
        if (!db)
            return error;
        if (!db->db().records.empty()) {
            db->db().records.clear();
            db->touch();
        }
        return SYNCERR_NONE;
    });
}

int32_t SyncResetSyncFlags(uint8_t handle)
{
    return run(SyncOp::ResetFlags, [&]() -> int32_t {
        int32_t error;
        OpenDatabase *db = writable(handle, &error);
        if (!db)
            return error;
        for (PdbRecord &r : db->db().records)
            r.attributes &= uint8_t(~hvhs::kPdbDirty);
        db->db().lastBackupDate = hvhs::palmNow();
        db->touch();
        return SYNCERR_NONE;
    });
}

int32_t SyncReadDBAppInfoBlock(uint8_t handle, HsAppInfo *info)
{
    return run(SyncOp::ReadAppInfo, [&]() -> int32_t {
        OpenDatabase *db = handleDb(handle);
        if (!db || !info)
            return SYNCERR_BAD_ARGUMENT;
        const auto &block = db->db().appInfo;
        const std::size_t n = block ? std::min<std::size_t>(block->size(), info->bufferSize) : 0;
        if (n && !info->buffer)
            return SYNCERR_BAD_ARGUMENT;
        if (n)
            std::memcpy(info->buffer, block->data(), n);
        info->dataSize = uint16_t(n);
        return SYNCERR_NONE;
    });
}

int32_t SyncWriteDBAppInfoBlock(uint8_t handle, HsAppInfo *info)
{
    return run(SyncOp::WriteAppInfo, [&]() -> int32_t {
        int32_t error = SYNCERR_BAD_ARGUMENT;
        OpenDatabase *db = info ? writable(handle, &error) : nullptr;
        if (!db)
            return error;
        if (info->bufferSize && !info->buffer)
            return SYNCERR_BAD_ARGUMENT;
        db->db().appInfo = std::vector<uint8_t>(info->buffer, info->buffer + info->bufferSize);
        db->touch();
        return SYNCERR_NONE;
    });
}

int32_t SyncYieldCycles(uint16_t /*count*/)
{
    SyncSession::instance().countYield();
    return SYNCERR_NONE;
}

} // extern "C"
