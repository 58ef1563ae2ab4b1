#pragma once

// The sync manager: the calls a conduit makes on the handheld during a HotSync, served by the
// host from the emulated handheld (libhssync.so, one copy shared by the host and the conduit).
// Every call returns 0 on success or a failure code. The host's own codes never have bit
// 0x2000 set; only a lost connection (which tests inject) does.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define HS_EXPORT __attribute__((visibility("default")))

enum {
    SYNCERR_NONE = 0,
    SYNCERR_UNKNOWN = 0x4001,        // an unexpected failure of the host
    SYNCERR_BAD_ARGUMENT = 0x4002,   // a null pointer, a bad handle or a size out of range
    SYNCERR_NOT_FOUND = 0x4003,      // no such database or record, or no more records
    SYNCERR_TOO_MANY_OPEN = 0x4004,  // every handle is in use
    SYNCERR_IN_USE = 0x4005,         // the database is open elsewhere in exclusive mode
    SYNCERR_EXISTS = 0x4006,         // a database of that name exists
    SYNCERR_READ_ONLY = 0x4007,      // the handle was opened without write mode
    SYNCERR_TOO_BIG = 0x4008,        // the record does not fit the caller's buffer
    SYNCERR_WRITE_FAILED = 0x4009,   // the handheld's file could not be written
    SYNCERR_DAMAGED = 0x400A,        // the handheld's file is not a well-formed database
    SYNCERR_NOT_REGISTERED = 0x400B, // no conduit is registered
    SYNCERR_DB_FULL = 0x400C,        // the database holds the most records a file can
    SYNCERR_LOST_CONNECTION = 0x2001 // a broken link (only from fault injection)
};

// Open modes (bits of the mode byte).
enum { SYNC_MODE_READ = 0x80, SYNC_MODE_WRITE = 0x40, SYNC_MODE_EXCLUSIVE = 0x20 };

// Record attributes as the sync manager reports them (not the .pdb file's own byte).
enum {
    SYNC_REC_DELETED = 0x80,
    SYNC_REC_DIRTY = 0x40,
    SYNC_REC_PRIVATE = 0x10,
    SYNC_REC_ARCHIVED = 0x08
};

// A record as it travels between the handheld and the conduit. The caller owns the buffer.
typedef struct HsRawRecord {
    uint8_t dbHandle;
    uint32_t recordId;
    uint16_t index;
    uint8_t attributes;
    int16_t category;
    int32_t conduitId;
    uint32_t recordSize; // bytes of the record (read: set by the manager; write: given)
    uint16_t bufferSize; // bytes the buffer holds
    uint8_t *data;
    uint32_t reserved;
} HsRawRecord;

// The application information block of a database.
typedef struct HsAppInfo {
    char dbName[32];
    uint16_t bufferSize; // bytes the buffer holds
    uint16_t dataSize;   // read: bytes the manager put into the buffer
    uint8_t *buffer;
    uint32_t reserved;
} HsAppInfo;

// The handheld's system information.
typedef struct HsSystemInfo {
    uint32_t romVersion; // top byte: the major version
    uint32_t localization;
    uint8_t reserved;
    uint8_t productIdLength; // in: the buffer's size; out: bytes copied
    char *productId;         // buffer of the caller (not terminated by the manager)
} HsSystemInfo;

// A database to create.
typedef struct HsCreateDB {
    uint32_t creator;
    uint32_t type;
    uint16_t flags;
    uint16_t cardNo;
    char name[32];
    uint16_t version;
} HsCreateDB;

HS_EXPORT int32_t SyncReadSystemInfo(HsSystemInfo *info);
HS_EXPORT int32_t SyncRegisterConduit(uint8_t *handle);
HS_EXPORT int32_t SyncUnRegisterConduit(uint8_t handle);

// Opens a database by its exact name; 0x4003 when there is none. Resets the handle's
// next-modified cursor to the first record.
HS_EXPORT int32_t SyncOpenDB(const char *name, int32_t cardNo, uint8_t *handle, uint8_t mode);
// A new database without records or application information; 0x4006 when the name exists.
HS_EXPORT int32_t SyncCreateDB(const HsCreateDB *create, uint8_t *handle);
// Closes a handle; the database is written back when it changed (0x4009 when that failed).
HS_EXPORT int32_t SyncCloseDB(uint8_t handle);

// Records of the database, those marked deleted included.
HS_EXPORT int32_t SyncGetDBRecordCount(uint8_t handle, uint16_t *count);
// The record at record->index; 0x4003 past the last one; 0x4008 (with recordSize set) when
// it does not fit the buffer, which is then left untouched.
HS_EXPORT int32_t SyncReadRecordByIndex(HsRawRecord *record);
// The next record, in index order, whose dirty or delete bit is set; 0x4003 when none is left.
HS_EXPORT int32_t SyncReadNextModifiedRec(HsRawRecord *record);
// Writes recordSize bytes of data. Record id 0 adds a record with a new id, returned in
// recordId; a known id replaces that record in place; an unknown id adds one with that id.
// Attributes: deleted, dirty and private as given; archived only with deleted (the data is
// kept); deleted without archived drops the data.
HS_EXPORT int32_t SyncWriteRec(HsRawRecord *record);
// Removes the record with recordId; 0x4003 when there is none.
HS_EXPORT int32_t SyncDeleteRec(HsRawRecord *record);
HS_EXPORT int32_t SyncPurgeDeletedRecs(uint8_t handle); // archived ones too
HS_EXPORT int32_t SyncPurgeAllRecs(uint8_t handle);
// Clears every dirty bit and stamps the database's last backup.
HS_EXPORT int32_t SyncResetSyncFlags(uint8_t handle);
// Copies at most bufferSize bytes of the block and sets dataSize; a database without a block
// gives 0 with dataSize 0.
HS_EXPORT int32_t SyncReadDBAppInfoBlock(uint8_t handle, HsAppInfo *info);
// Stores the first bufferSize bytes of the buffer as the block.
HS_EXPORT int32_t SyncWriteDBAppInfoBlock(uint8_t handle, HsAppInfo *info);
// Gives the host time; always 0.
HS_EXPORT int32_t SyncYieldCycles(uint16_t count);

#ifdef __cplusplus
}
#endif
