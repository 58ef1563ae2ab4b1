#pragma once

// What the HotSync manager and a conduit plug-in pass each other: the records of the six
// entry points, with the byte offsets both sides rely on, and the entry points' types.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Sync types.
enum {
    eFast = 0,
    eSlow = 1,
    eHHtoPC = 2,
    ePCtoHH = 3,
    eInstall = 4,
    eBackup = 5,
    eDoNothing = 6,
    eProfileInstall = 7
};

// First-sync indicator values.
enum { eNotFirstSync = 0, eNewPC = 1, eFirstSync = 2 };

// The synchronisation properties the manager passes to OpenConduit. The texts are 8-bit
// (Windows-1252) and terminated; the folder path ends with '/'.
typedef struct HotSyncProperties {
    int32_t syncType;
    char pathName[256];  // the HotSync user's folder for this conduit
    char localName[256]; // the conduit's local file name
    char userName[256];  // the HotSync user name
    char remoteNames[8][32];
    int32_t remoteCount;
    uint32_t creator;
    uint16_t cardNo;
    uint32_t dbType;
    int32_t firstSync;
    uint32_t reserved[8];
} HotSyncProperties;

// The preference record of ConfigureConduit.
typedef struct CSyncPreference {
    uint8_t reserved[516];
    int32_t permanence; // out: 1 from now on, 2 for the next HotSync only
    int32_t syncType;   // in: the current choice; out: the new one
} CSyncPreference;

// The configuration record of CfgConduit (352 bytes).
typedef struct CCfgConduitRecord {
    uint32_t version; // 1
    uint32_t size;
    uint32_t value8;
    uint32_t value12;
    char text[324];
    int32_t syncType;    // in
    int32_t syncTypeOut; // out
    int32_t permanence;  // out
} CCfgConduitRecord;

// The name request of GetConduitInfo type 0 (80 bytes).
typedef struct CConduitNameRequest {
    uint32_t version; // 1
    uint32_t size;    // 80
    uint32_t value8;
    uint32_t value12;
    char text[64];
} CConduitNameRequest;

// GetConduitInfo types.
enum { eConduitName = 0, eMfcVersion = 1, eDefaultAction = 2 };

typedef int32_t (*OpenConduitFn)(void *progress, HotSyncProperties *properties);
typedef int32_t (*GetConduitNameFn)(char *name, uint16_t size);
typedef uint32_t (*GetConduitVersionFn)(void);
typedef int32_t (*GetConduitInfoFn)(int32_t type, void *request, void *out, uint32_t *size);
typedef int32_t (*ConfigureConduitFn)(CSyncPreference *preference);
typedef int32_t (*CfgConduitFn)(int32_t cfgType, void *record, uint32_t *size);

#ifdef __cplusplus
}
static_assert(offsetof(HotSyncProperties, pathName) == 4);
static_assert(offsetof(HotSyncProperties, localName) == 260);
static_assert(offsetof(HotSyncProperties, userName) == 516);
static_assert(offsetof(CSyncPreference, permanence) == 516);
static_assert(offsetof(CSyncPreference, syncType) == 520);
static_assert(offsetof(CCfgConduitRecord, value8) == 8);
static_assert(offsetof(CCfgConduitRecord, text) == 16);
static_assert(offsetof(CCfgConduitRecord, syncType) == 340);
static_assert(offsetof(CCfgConduitRecord, syncTypeOut) == 344);
static_assert(offsetof(CCfgConduitRecord, permanence) == 348);
static_assert(sizeof(CCfgConduitRecord) == 352);
static_assert(sizeof(CConduitNameRequest) == 80);
#endif
