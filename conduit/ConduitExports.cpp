// The six entry points the HotSync manager calls. No C++ exception leaves them: each failure
// is logged as "%s %d\n%s" with the entry point's name and gives a failure code.

#include "ConduitApp.h"
#include "ConduitConfig.h"
#include "ConduitLog.h"
#include "ConduitRun.h"
#include "DesktopDatabase.h"
#include "hvdb/DaoException.h"
#include "hvsys/System.h"

#include <exception>
#include <new>

#define HVSYNC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

template<typename F> std::int32_t guarded(const char *label, std::int32_t failure, F &&body)
{
    try {
        CConduitApp::Ensure();
        return body();
    } catch (const hvdb::CDaoException &e) {
        LogErrorReport(label, e.code(), hvsys::toCp1252(e.description()));
    } catch (const std::bad_alloc &) {
        LogErrorReport(label, failure, "Out of memory.");
    } catch (const std::exception &e) {
        LogErrorReport(label, failure, e.what());
    } catch (...) {
        LogErrorReport(label, failure, "Unknown failure.");
    }
    return failure;
}

} // namespace

HVSYNC_EXPORT std::int32_t OpenConduit(void *progress, HotSyncProperties *properties)
{
    const std::int32_t result = guarded("OpenConduit", -1, [&]() -> std::int32_t {
        return properties ? RunOpenConduit(progress, *properties) : -1;
    });
    if (result == -1)
        AfxDaoTerm(); // nothing of a failed run stays open
    return result;
}

HVSYNC_EXPORT std::int32_t GetConduitName(char *name, std::uint16_t size)
{
    return guarded("GetConduitName", -1, [&] { return ConduitName(name, size); });
}

HVSYNC_EXPORT std::uint32_t GetConduitVersion(void)
{
    return kConduitVersion;
}

HVSYNC_EXPORT std::int32_t GetConduitInfo(std::int32_t type, void *request, void *out,
                                          std::uint32_t *size)
{
    return guarded("GetConduitInfo", eInfoNoName,
                   [&] { return ConduitInfo(type, request, out, size); });
}

HVSYNC_EXPORT std::int32_t ConfigureConduit(CSyncPreference *preference)
{
    return guarded("ConfigureConduit", -1,
                   [&] { return preference ? Configure(*preference) : -1; });
}

HVSYNC_EXPORT std::int32_t CfgConduit(std::int32_t cfgType, void *record, std::uint32_t *size)
{
    return guarded("CfgConduit", -1, [&] { return Cfg(cfgType, record, size); });
}
