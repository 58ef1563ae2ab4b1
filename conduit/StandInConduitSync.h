#pragma once

#include "ConduitSync.h"

// A stand-in for a database's synchroniser until its records are built: registers, opens (or
// creates) the handheld database and closes it again, and writes the database's result line.
// A synchroniser that is built derives from CConduitSync itself.
class CStandInConduitSync : public CConduitSync
{
public:
    using CConduitSync::CConduitSync;

protected:
    // 0 or the first failure; a lost connection skips closing and unregistering.
    std::int32_t Synchronize() override;
};
