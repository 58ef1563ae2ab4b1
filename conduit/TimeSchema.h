#pragma once

#include "ConduitSchema.h"

#include <cstdint>

// The fields of the local time table after the common head.
enum TimeField : int {
    tfClient = fldFirstOwn, // text: client name
    tfProject = 7,          // text: project name
    tfActivity = 8,         // text: activity name
    tfStart = 9,            // date: seconds since 1970 UTC
    tfEnd = 10,             // date: the same
    tfFlatFee = 11,         // float: single precision, -1.0 without a flat fee
    tfFlags = 12,           // integer: the handheld's flags word
    tfNotes = 13,           // text
    tfReference = 14,       // text
    tfTimeId = 15,          // integer: the desktop TimeId (0: not in the desktop database)
};

// Bits of the time record's flags word.
enum TimeFlag : std::int32_t {
    kTimeNoTimeSpan = 0x0001,
    kTimeTimerOn = 0x0002,
    kTimeChargeMask = 0x000C, // charge code << 2: 0 Charge, 1 No charge, 2 Flat fee
    kTimeLocked = 0x0010,
};
constexpr std::int32_t kChargeFlatFee = 2;

// The schema of "time.dat": the common head and the ten fields above (16 in all).
class CTimeSchema : public CConduitSchema
{
public:
    CTimeSchema();
    const char *GetRuntimeClassName() const override { return "CTimeSchema"; }
};
