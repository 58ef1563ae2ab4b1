/*
 * Turns whatever a body throws into a log entry and a plain failure code, with start-up inside the
 * same try so that its exceptions are caught too.
 */
#include "ConduitGuard.h"

#include "ConduitApp.h"
#include "ConduitDatabase.h"
#include "ConduitLog.h"
#include "hvdb/DaoException.h"
#include "hvsys/System.h"

#include <exception>
#include <new>

std::int32_t GuardedEntry(const char *label, std::int32_t failure,
                          const std::function<std::int32_t()> &body)
{
    try {
        CConduitApp::Ensure();
        // A code returned normally, even a negative one, skips the logging and the database close
        // below.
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
    // Nothing of a failed run stays open.
    AfxDaoTerm();
    return failure;
}
