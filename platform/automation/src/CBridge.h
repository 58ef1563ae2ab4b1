#pragma once

#include "hvauto/Dispatch.h"
#include "hvauto/PluginApi.h"

#include <memory>

namespace hvauto {

// Crossing the C interface in both directions.

// A C object for a C++ one, with one reference for the caller. Counted in liveObjects()
// until its last Release.
HvDispatch *exportObject(DispatchPtr object);

// A C++ object for a C one. takeReference: the caller's reference passes to the result
// (otherwise one is added). keepAlive is held as long as the object (the server library).
DispatchPtr importObject(HvDispatch *object, bool takeReference,
                         std::shared_ptr<void> keepAlive = {});

// Objects and factory locks alive in this module (this copy of the layer), for
// DllCanUnloadNow.
int liveObjects();
void adjustLiveObjects(int delta);
void adjustLocks(int delta);
int locks();

} // namespace hvauto
