// The plug-in's entry points as the HotSync manager finds them: loaded with dlopen, called
// through the C interface.

#include "ConduitTestSupport.h"
#include "hvhs/ConduitAbi.h"
#include "hvhs/HotSyncActionDlg.h"

#include <cstring>
#include <dlfcn.h>

using namespace ctest;

namespace {

// Loads the built plug-in for each test, looks up its six C entry points by name and calls them
// through function pointers. The dialog that two of them open is answered by a provider callback:
// a test sets the answer first, then makes the call, then checks the return code, the record it
// passed and what the provider was shown. The library handle and the pointers live in the fixture
// and are good from set-up until tear-down closes the handle.
const char *const kName = "Pemrik\xAE Horavant\xAE";

class EntryPoints : public ConduitTest
{
protected:
    void SetUp() override
    {
        ConduitTest::SetUp();
        // RTLD_NOW makes an unresolved symbol fail here, with dlerror() in the message, instead of
        // at the first call into the library.
        handle = dlopen(HVSYNC_PLUGIN, RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(handle) << dlerror();
        openConduit = reinterpret_cast<OpenConduitFn>(dlsym(handle, "OpenConduit"));
        getName = reinterpret_cast<GetConduitNameFn>(dlsym(handle, "GetConduitName"));
        getVersion = reinterpret_cast<GetConduitVersionFn>(dlsym(handle, "GetConduitVersion"));
        getInfo = reinterpret_cast<GetConduitInfoFn>(dlsym(handle, "GetConduitInfo"));
        configure = reinterpret_cast<ConfigureConduitFn>(dlsym(handle, "ConfigureConduit"));
        cfg = reinterpret_cast<CfgConduitFn>(dlsym(handle, "CfgConduit"));
        ASSERT_TRUE(openConduit && getName && getVersion && getInfo && configure && cfg);
    }
    void TearDown() override
    {
        // The provider captures this fixture, so it is dropped before the fixture goes away and
        // before the library is unloaded.
        hvhs::CHotSyncActionDlg::SetProvider({});
        if (handle)
            dlclose(handle);
    }
    // The dialog answers with this action and option; what it was shown is kept.
    void answer(int action, int option, bool ok = true)
    {
        // The arguments are captured by value because the callback runs after answer() has
        // returned. The incoming action is saved before it is overwritten; that saved value is
        // what the preselection checks read.
        hvhs::CHotSyncActionDlg::SetProvider([=, this](const std::string &text, int &a, int &o) {
            shownText = text;
            preselected = a;
            a = action;
            o = option;
            return ok ? int(hvhs::IDOK) : int(hvhs::IDCANCEL);
        });
    }

    void *handle = nullptr;
    OpenConduitFn openConduit = nullptr;
    GetConduitNameFn getName = nullptr;
    GetConduitVersionFn getVersion = nullptr;
    GetConduitInfoFn getInfo = nullptr;
    ConfigureConduitFn configure = nullptr;
    CfgConduitFn cfg = nullptr;
    std::string shownText;
    int preselected = -1;
};

TEST_F(EntryPoints, OnlyTheSixAreExported)
{
    EXPECT_FALSE(dlsym(handle, "_Z20ReadConduitSettingsRK10QByteArray"));
    EXPECT_FALSE(dlsym(handle, "RunOpenConduit"));
    EXPECT_EQ(getVersion(), 0x101u);
}

TEST_F(EntryPoints, TheNameIsCutToTheBuffer)
{
    char name[80] = {};
    ASSERT_EQ(getName(name, sizeof name), 0);
    EXPECT_STREQ(name, kName);
    // Six characters and the terminator fill the seven bytes exactly, so the cut falls just before
    // the first \xAE.
    char small[7];
    ASSERT_EQ(getName(small, sizeof small), 0);
    EXPECT_STREQ(small, "Pemrik");
    EXPECT_EQ(getName(small, 0), -1);
    EXPECT_EQ(getName(nullptr, 10), -1);
}

TEST_F(EntryPoints, GetConduitInfoChecksItsArguments)
{
    CConduitNameRequest request{1, 80, 0, 0, {}};
    char out[64];
    uint32_t size = sizeof out;
    EXPECT_EQ(getInfo(0, &request, nullptr, &size), 4209);
    EXPECT_EQ(getInfo(0, &request, out, nullptr), 4215);
    EXPECT_EQ(getInfo(0, nullptr, out, &size), 4212);
    ASSERT_EQ(getInfo(0, &request, out, &size), 0);
    EXPECT_STREQ(out, kName);
    // Zero room is a different error from a null buffer: 4214 here, 4209 above.
    size = 0;
    EXPECT_EQ(getInfo(0, &request, out, &size), 4214);
    size = sizeof out;
    request.size = 100;
    EXPECT_EQ(getInfo(0, &request, out, &size), 4213);
    // Puts the size back to 80, so that the first member alone differs from the request accepted
    // above.
    request = {2, 80, 0, 0, {}};
    EXPECT_EQ(getInfo(0, &request, out, &size), 4213);

    uint32_t value = 0xDEADBEEF;
    // The numeric queries take a size of 4 and refuse 8. The marker value shows that a refused
    // call leaves the output untouched.
    size = 8;
    EXPECT_EQ(getInfo(1, nullptr, &value, &size), 4211);
    EXPECT_EQ(value, 0xDEADBEEFu);
    size = 4;
    ASSERT_EQ(getInfo(1, nullptr, &value, &size), 0);
    EXPECT_EQ(value, 0x500u);
    ASSERT_EQ(getInfo(2, nullptr, &value, &size), 0);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(getInfo(3, nullptr, &value, &size), 4208);
}

// The two directions are not inverses. Types 0 and 1 both preselect action 0, which comes back as
// type 0; types 4 and 6 both preselect action 3, which comes back as 6.
struct Mapping {
    int32_t typeIn;
    int action; // preselected for typeIn
};

TEST_F(EntryPoints, ConfigureConduitMapsSyncTypesToActionsAndBack)
{
    for (const Mapping m : {Mapping{0, 0}, Mapping{1, 0}, Mapping{2, 2}, Mapping{3, 1},
                            Mapping{4, 3}, Mapping{6, 3}}) {
        answer(0, 0);
        CSyncPreference pref{};
        pref.syncType = m.typeIn;
        pref.permanence = 77;
        ASSERT_EQ(configure(&pref), 0);
        EXPECT_EQ(preselected, m.action) << m.typeIn;
        EXPECT_EQ(shownText, kName);
    }
    // Action 9 is outside the known actions and ends up as type 6, the same as action 3.
    const std::pair<int, int32_t> chosen[] = {{0, 0}, {1, 3}, {2, 2}, {3, 6}, {9, 6}};
    for (const auto &[action, typeOut] : chosen) {
        for (const int option : {0, 1}) {
            answer(action, option);
            CSyncPreference pref{};
            ASSERT_EQ(configure(&pref), 0);
            EXPECT_EQ(pref.syncType, typeOut) << action;
            EXPECT_EQ(pref.permanence, option ? 1 : 2);
        }
    }
    // Cancelling returns -1 and keeps the sync type, but the permanence still changes, from 77 to
    // 0.
    answer(1, 1, false);
    CSyncPreference pref{};
    pref.syncType = 2;
    pref.permanence = 77;
    EXPECT_EQ(configure(&pref), -1);
    EXPECT_EQ(pref.syncType, 2);
    EXPECT_EQ(pref.permanence, 0);
}

TEST_F(EntryPoints, CfgConduitValidatesItsRecordBeforeTheDialog)
{
    answer(2, 1);
    CCfgConduitRecord record{};
    record.version = 1;
    uint32_t size = sizeof record;
    uint32_t wrong = sizeof record - 1;
    EXPECT_EQ(cfg(0, nullptr, &size), 4212);
    EXPECT_EQ(cfg(0, &record, nullptr), 4216);
    EXPECT_EQ(cfg(0, &record, &wrong), 4218);
    EXPECT_EQ(cfg(1, &record, &size), 4217);
    record.version = 2;
    EXPECT_EQ(cfg(0, &record, &size), 4219);
    // The provider would have overwritten the initial -1, so this proves that the refused calls
    // returned before asking for an answer.
    EXPECT_EQ(preselected, -1); // no dialog so far

    record.version = 1;
    record.syncType = 3;
    // A text that fills its whole area without a terminator is copied with a bound.
    std::memset(record.text, 'x', sizeof record.text);
    ASSERT_EQ(cfg(0, &record, &size), 0);
    EXPECT_EQ(preselected, 1);
    EXPECT_EQ(shownText, kName);
    EXPECT_EQ(record.syncTypeOut, 2);
    EXPECT_EQ(record.permanence, 1);
    // The choice goes to syncTypeOut: action 2 gives type 2 there, while the incoming type 3
    // stays.
    EXPECT_EQ(record.syncType, 3);

    answer(0, 0, false);
    EXPECT_EQ(cfg(0, &record, &size), -1);
}

TEST_F(EntryPoints, ARunWithoutPropertiesOrRegistrationFailsCleanly)
{
    EXPECT_EQ(openConduit(nullptr, nullptr), -1);
    HotSyncProperties p{};
    std::strcpy(p.userName, "Jo");
    EXPECT_EQ(openConduit(nullptr, &p), 1);
    // The whole log is compared after both calls, so an additional line would fail the test too.
    EXPECT_EQ(logLines(),
              (std::vector<LogLine>{{-1,
                                     "Preferences were either not found or a serious error "
                                     "occurred while reading them. Horavant synchronization "
                                     "aborting. Contact Pemrik Software technical support."}}));
}

} // namespace
