/*
 * Answers queries about the conduit and runs the dialog in which the user picks a sync type.
 * Configure and Cfg both fetch the conduit's name, show it through runDialog and take over the
 * chosen values only after IDOK. ActionForSyncType and SyncTypeForAction translate between sync
 * types and the dialog's action indexes, one on the way in and one on the way out.
 */
#include "ConduitConfig.h"

#include "ConduitStrings.h"
#include "hvhs/HotSyncActionDlg.h"

#include <cstring>

namespace {

// Copies the name into a buffer of `size` bytes; false when there is no room or no name.
bool copyName(char *out, std::size_t size)
{
    const QByteArray name = LoadConduitString(IDS_CONDUIT_NAME);
    // A size of 0 must be turned away here, because size - 1 below would wrap around to a huge
    // count.
    if (!out || size == 0 || name.isEmpty())
        return false;
    // One byte is kept for the terminator: a 10-byte name in a 5-byte buffer becomes 4 bytes and
    // the NUL.
    const std::size_t n = std::min<std::size_t>(std::size_t(name.size()), size - 1);
    std::memcpy(out, name.constData(), n);
    out[n] = '\0';
    return true;
}

// Runs the dialog with the text and the preselected sync type: IDOK with the chosen sync type
// and the second value (1 when the option was set, else 2), or IDCANCEL.
int runDialog(const char *text, std::int32_t syncType, std::int32_t &chosen, std::int32_t &second)
{
    hvhs::CHotSyncActionDlg dialog;
    dialog.SetText(text);
    dialog.m_nActionIndex = ActionForSyncType(syncType);
    if (dialog.DoModal() != hvhs::IDOK)
        return hvhs::IDCANCEL;
    chosen = SyncTypeForAction(dialog.m_nActionIndex);
    second = dialog.m_nOption > 0 ? 1 : 2;
    return hvhs::IDOK;
}

} // namespace

// Not a strict inverse of SyncTypeForAction: eSlow shares action 0 with eFast, so confirming that
// preselection unchanged gives eFast.
int ActionForSyncType(std::int32_t syncType)
{
    switch (syncType) {
    case eFast:
    case eSlow:
        return 0;
    case eHHtoPC:
        return 2;
    case ePCtoHH:
        return 1;
    default:
        return 3;
    }
}

std::int32_t SyncTypeForAction(int action)
{
    switch (action) {
    case 0:
        return eFast;
    case 1:
        return ePCtoHH;
    case 2:
        return eHHtoPC;
    default:
        return eDoNothing;
    }
}

std::int32_t ConduitName(char *name, std::uint16_t size)
{
    return copyName(name, size) ? 0 : -1;
}

std::int32_t ConduitInfo(std::int32_t type, void *request, void *out, std::uint32_t *size)
{
    if (!out)
        return eInfoNoOutput;
    if (!size)
        return eInfoNoSize;
    switch (type) {
    case eConduitName: {
        if (!request)
            return eInfoNoRequest;
        const auto *r = static_cast<const CConduitNameRequest *>(request);
        if (r->version != 1 || r->size != sizeof(CConduitNameRequest))
            return eInfoBadRequest;
        // *size is read as the capacity of out and is not changed to the length written.
        return copyName(static_cast<char *>(out), *size) ? 0 : eInfoNoName;
    }
    case eMfcVersion:
    case eDefaultAction: {
        if (*size != sizeof(std::uint32_t))
            return eInfoBadSize;
        const std::uint32_t value = type == eMfcVersion ? 0x500 : 0;
        // Copied as bytes, since out is an untyped pointer that need not be aligned for a 32-bit
        // store.
        std::memcpy(out, &value, sizeof value);
        return 0;
    }
    default:
        return eInfoBadType;
    }
}

std::int32_t Configure(CSyncPreference &preference)
{
    // Cleared before the dialog opens, so it is 0 after a cancel and 1 or 2 after a confirmed
    // choice.
    preference.permanence = 0;
    char name[80] = {};
    // The result can be ignored: the buffer is zeroed, so without a name the dialog gets an empty
    // text.
    ConduitName(name, sizeof name);
    std::int32_t chosen = 0;
    std::int32_t second = 0;
    if (runDialog(name, preference.syncType, chosen, second) != hvhs::IDOK)
        return -1;
    preference.syncType = chosen;
    preference.permanence = second;
    return 0;
}

std::int32_t Cfg(std::int32_t cfgType, void *record, std::uint32_t *size)
{
    if (!record)
        return eInfoNoRequest;
    if (!size)
        return eCfgNoSize;
    // The size has to match before the record is read at all, as even its version field lies
    // inside it.
    if (*size != sizeof(CCfgConduitRecord))
        return eCfgBadSize;
    if (cfgType != 0)
        return eCfgBadType;
    auto *cfg = static_cast<CCfgConduitRecord *>(record);
    if (cfg->version != 1)
        return eCfgBadVersion;
    // Zeroed as a whole, which supplies the terminator that the copy of at most 63 bytes does not
    // write.
    CConduitNameRequest request{};
    request.version = 1;
    request.size = sizeof request;
    request.value8 = cfg->value8;
    request.value12 = cfg->value12;
    // The record's text may run to its end; the request holds 63 bytes and the terminator.
    std::memcpy(request.text, cfg->text, strnlen(cfg->text, sizeof request.text - 1));
    char name[256] = {};
    std::uint32_t nameSize = sizeof name;
    if (const std::int32_t r = ConduitInfo(eConduitName, &request, name, &nameSize))
        return r;
    std::int32_t chosen = 0;
    std::int32_t second = 0;
    if (runDialog(name, cfg->syncType, chosen, second) != hvhs::IDOK)
        return -1;
    // The choice goes to a field of its own; syncType keeps the preselection it came with.
    cfg->syncTypeOut = chosen;
    cfg->permanence = second;
    return 0;
}
