/*
 * Checks class registration, object creation and member calls by dispatch id, from the registry
 * keys up to a real server library. The tests that create objects through ClassRegistry first
 * register the library at HV_TEST_SERVER, because creation finds the library through the registry.
 * A call then goes from a DispatchPtr or DispatchDriver into the library, and its result or
 * failure comes back as a QVariant or a DispatchException. One test goes round ClassRegistry and
 * calls the library's C entry points itself, and the last needs neither registry nor library.
 */
#include "FreshRegistry.h"

#include "hvauto/ClassRegistry.h"
#include "hvauto/DispatchDriver.h"
#include "hvauto/DispatchException.h"
#include "hvauto/DispatchTable.h"
#include "hvauto/PluginApi.h"

#include "hvreg/Registry.h"

#include <dlfcn.h>

using namespace hvauto;
using hvreg::Hive;
using hvreg::Registry;

namespace {

// Must stay the same as the ids in the test server's class list, letter case included, since
// clsidFromProgId's result is compared with them as plain strings.
const QString kEcho = QStringLiteral("{6D1C0E10-0000-4000-8000-00000000E001}");
const QString kOther = QStringLiteral("{6D1C0E10-0000-4000-8000-00000000E002}");

// Gives "<missing>" for an absent value, so a failed comparison tells it apart from one that
// exists but is empty. Without a name it reads the value that holds a class's description, ProgID
// or server path.
QString hkcr(const QString &key, const QString &name = QString())
{
    const auto v = Registry::queryValue(Hive::ClassesRoot, key, name);
    return v ? v->toString() : QStringLiteral("<missing>");
}

bool serverLoaded()
{
    // RTLD_NOLOAD never loads the library: it gives a handle only if the library is already in the
    // process. Such a handle still adds a reference, so it is closed again; otherwise this check
    // itself would keep the library loaded and the later unload checks would fail.
    void *h = dlopen(HV_TEST_SERVER, RTLD_NOW | RTLD_NOLOAD);
    if (h)
        dlclose(h);
    return h != nullptr;
}

// A host-side object, passed to the server as an argument.
class HostObject : public DispatchTable
{
public:
    HostObject()
    {
        // The id has to be 1, because the server's member 5 reads property 1 of whatever object it
        // is given.
        addProperty(1, "Text", [] { return QVariant(QStringLiteral("from host")); });
    }
};

// Passes only if the call throws a DispatchException matching in all four parts. A caller that
// leaves out code and source still asserts something: that the code is 0 and the source is empty.
// An exception of another type is not caught here and fails the test.
void expectFailure(const std::function<void()> &call, std::int32_t status,
                   const QString &description, std::int32_t code = 0,
                   const QString &source = QString())
{
    try {
        call();
        ADD_FAILURE() << "no exception";
    } catch (const DispatchException &e) {
        // Compared as unsigned, so that a mismatch prints as a positive number.
        EXPECT_EQ(quint32(e.status()), quint32(status)) << e.description().toStdString();
        EXPECT_EQ(e.description(), description);
        EXPECT_EQ(e.code(), code);
        EXPECT_EQ(e.source(), source);
    }
}

} // namespace

using ClassRegistryTest = FreshRegistry;
using InprocServerTest = FreshRegistry;

TEST_F(ClassRegistryTest, RegistrationRoundTrip)
{
    ClassRegistration reg;
    reg.clsid = "{0A6FBA80-7E00-11D0-AFB7-00609755988C}";
    reg.progId = "Horavant.Application";
    reg.description = "Horavant by Pemrik Software";
    reg.localServer = "/usr/bin/horavant /Automation";
    ASSERT_TRUE(ClassRegistry::registerClass(reg));

    // The keys as other programs read them.
    EXPECT_EQ(hkcr("Horavant.Application"), "Horavant by Pemrik Software");
    EXPECT_EQ(hkcr("Horavant.Application\\CLSID"), reg.clsid);
    EXPECT_EQ(hkcr("CLSID\\" + reg.clsid), "Horavant by Pemrik Software");
    EXPECT_EQ(hkcr("CLSID\\" + reg.clsid + "\\ProgID"), "Horavant.Application");
    EXPECT_EQ(hkcr("CLSID\\" + reg.clsid + "\\LocalServer32"), "/usr/bin/horavant /Automation");
    // Only the kind of server that was given gets a key; an empty inprocServer leaves none behind.
    EXPECT_FALSE(
        Registry::keyExists(Hive::ClassesRoot, "CLSID\\" + reg.clsid + "\\InprocServer32"));

    // Look-ups ignore letter case in both directions, yet return the spelling that was registered.
    EXPECT_EQ(ClassRegistry::clsidFromProgId("horavant.application"), reg.clsid);
    EXPECT_EQ(ClassRegistry::progIdFromClsid(reg.clsid.toLower()), "Horavant.Application");
    const auto back = ClassRegistry::lookUp("Horavant.Application");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->clsid, reg.clsid);
    EXPECT_EQ(back->progId, reg.progId);
    EXPECT_EQ(back->description, reg.description);
    EXPECT_EQ(back->localServer, reg.localServer);
    EXPECT_TRUE(back->inprocServer.isEmpty());

    // Every start rewrites the registration: the old server keys do not linger.
    reg.localServer.clear();
    // Switching from a local to an in-process server shows both halves of a rewrite: the
    // LocalServer32 key goes, and InprocServer32 appears with its threading model.
    reg.inprocServer = "/opt/libx.so";
    ASSERT_TRUE(ClassRegistry::registerClass(reg));
    EXPECT_FALSE(Registry::keyExists(Hive::ClassesRoot, "CLSID\\" + reg.clsid + "\\LocalServer32"));
    EXPECT_EQ(hkcr("CLSID\\" + reg.clsid + "\\InprocServer32", "ThreadingModel"), "Apartment");

    // Unregistering removes the class id key and the ProgID key, so a look-up by ProgID finds
    // nothing afterwards.
    ASSERT_TRUE(ClassRegistry::unregisterClass(reg.clsid, reg.progId));
    EXPECT_FALSE(Registry::keyExists(Hive::ClassesRoot, "CLSID\\" + reg.clsid));
    EXPECT_FALSE(Registry::keyExists(Hive::ClassesRoot, "Horavant.Application"));
    EXPECT_FALSE(ClassRegistry::lookUp("Horavant.Application"));
}

// Both classes claim X.App and the later one wins, so the ProgID points to the id ending in 2.
// Unregistering the class ending in 1 must therefore check whom the ProgID belongs to before
// deleting it, or the second class could no longer be found by name.
TEST_F(ClassRegistryTest, UnregisterLeavesAProgIdTakenOverByAnotherClass)
{
    ClassRegistry::registerClass(
        {"{00000000-0000-0000-0000-000000000001}", "X.App", "old", "/a.so", {}});
    ClassRegistry::registerClass(
        {"{00000000-0000-0000-0000-000000000002}", "X.App", "new", "/b.so", {}});
    ClassRegistry::unregisterClass("{00000000-0000-0000-0000-000000000001}", "X.App");
    EXPECT_EQ(ClassRegistry::clsidFromProgId("X.App"), "{00000000-0000-0000-0000-000000000002}");
    // A class id without braces is refused, not registered under a malformed key.
    EXPECT_FALSE(ClassRegistry::registerClass({"no-braces", "Y.App", "", "/c.so", {}}));
}

TEST_F(InprocServerTest, ServerRegistersAndUnregistersItself)
{
    QString error;
    ASSERT_TRUE(ClassRegistry::registerServer(HV_TEST_SERVER, &error)) << error.toStdString();
    EXPECT_EQ(ClassRegistry::clsidFromProgId("HvTest.Echo"), kEcho);
    EXPECT_EQ(ClassRegistry::clsidFromProgId("HvTest.Other"), kOther);
    // The recorded path is absolute, however HV_TEST_SERVER is spelt, so finding the library later
    // does not depend on the working directory.
    EXPECT_EQ(hkcr("CLSID\\" + kEcho + "\\InprocServer32"),
              QFileInfo(HV_TEST_SERVER).absoluteFilePath());
    EXPECT_EQ(hkcr("HvTest.Echo"), "Echo test class");

    ASSERT_TRUE(ClassRegistry::unregisterServer(HV_TEST_SERVER, &error));
    EXPECT_FALSE(ClassRegistry::lookUp("HvTest.Echo"));
    EXPECT_FALSE(ClassRegistry::lookUp("HvTest.Other"));

    // A library that cannot be loaded makes registration return false with a text for the user; it
    // does not throw.
    EXPECT_FALSE(ClassRegistry::registerServer("/nonexistent/libnothing.so", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(InprocServerTest, CreatesObjectsByProgIdAndClassId)
{
    ASSERT_TRUE(ClassRegistry::registerServer(HV_TEST_SERVER));
    QString error;
    DispatchPtr echo = ClassRegistry::createObject("HvTest.Echo", &error);
    ASSERT_TRUE(echo) << error.toStdString();
    DispatchPtr other = ClassRegistry::createObject(kOther);
    ASSERT_TRUE(other);
    // Both server classes have this id as their Name property, so the answer tells which class was
    // really created.
    EXPECT_EQ(echo->invoke(0x68030000, PropertyGet, {}).toString(), "Echo");
    EXPECT_EQ(other->invoke(0x68030000, PropertyGet, {}).toString(), "Other");
    // Each object has its own state.
    DispatchPtr echo2 = ClassRegistry::createObject("HvTest.Echo");
    echo->invoke(1, PropertyPut, {QStringLiteral("one")});
    EXPECT_EQ(echo2->invoke(1, PropertyGet, {}).toString(), "");
}

// The cases share one registry and their set-ups add up, so each uses a ProgID of its own. Every
// failure is checked twice: createObject gives a null pointer and a reason, CreateDispatch gives
// false.
TEST_F(InprocServerTest, CreateFailsWithAReason)
{
    struct Case {
        const char *label;
        std::function<void()> setUp;
        QString progId;
    };
    const Case cases[] = {
        {"not registered", [] {}, "HvTest.Nothing"},
        {"library missing",
         [] {
             ClassRegistry::registerClass(
                 {kEcho, "HvTest.Gone", "", "/nonexistent/libgone.so", {}});
         },
         "HvTest.Gone"},
        {"library without the class",
         [] {
             // The library exists and loads, but its class list has no id ending in E0FF, so the
             // failure comes from the server and not from the loader.
             ClassRegistry::registerClass({"{6D1C0E10-0000-4000-8000-00000000E0FF}",
                                           "HvTest.Stray",
                                           "",
                                           HV_TEST_SERVER,
                                           {}});
         },
         "HvTest.Stray"},
        {"no server at all",
         [] {
             ClassRegistry::registerClass(
                 {"{6D1C0E10-0000-4000-8000-00000000E0FE}", "HvTest.Bare", "", {}, {}});
         },
         "HvTest.Bare"},
    };
    for (const Case &c : cases) {
        c.setUp();
        QString error;
        EXPECT_FALSE(ClassRegistry::createObject(c.progId, &error)) << c.label;
        EXPECT_FALSE(error.isEmpty()) << c.label;
        DispatchDriver driver;
        EXPECT_FALSE(driver.CreateDispatch(c.progId)) << c.label;
    }
}

TEST_F(InprocServerTest, InvokesByDispatchId)
{
    ASSERT_TRUE(ClassRegistry::registerServer(HV_TEST_SERVER));
    DispatchDriver driver;
    ASSERT_TRUE(driver.CreateDispatch("HvTest.Echo"));
    // Characters outside ASCII show that the text keeps its encoding on the way in and out.
    driver.SetProperty(1, QString::fromUtf8("Grüße €"));
    EXPECT_EQ(driver.GetProperty(1).toString(), QString::fromUtf8("Grüße €"));
    // A null string may come back null or empty; the comparison with "" accepts either.
    driver.SetProperty(1, QString());
    EXPECT_EQ(driver.GetProperty(1).toString(), "");
    EXPECT_EQ(driver.InvokeHelper(2, Method, {2, 40}).toInt(), 42);
    // Callers may combine the two flags when they cannot tell a method from a property. The method
    // still runs: -2 + 1 gives -1.
    EXPECT_EQ(driver.InvokeHelper(2, Method | PropertyGet, {-2, 1}).toInt(), -1);
    // The server registered this name as "Text"; the look-up ignores letter case, and an unknown
    // name gives nullopt instead of throwing.
    EXPECT_EQ(driver.dispatch()->idOfName("text"), 1);
    EXPECT_EQ(driver.dispatch()->idOfName("Nope"), std::nullopt);
    // A result may be left out: the method still runs.
    EXPECT_FALSE(driver.InvokeHelper(1, PropertyPut, {QStringLiteral("x")}).isValid());
}

// Each value is sent twice: member 6 returns it unchanged, member 7 names the type the server saw.
// The second call is needed because QVariant can treat numbers of different types as equal, which
// would hide a change of type on the way.
TEST_F(InprocServerTest, VariantsCrossTheInterface)
{
    ASSERT_TRUE(ClassRegistry::registerServer(HV_TEST_SERVER));
    DispatchPtr echo = ClassRegistry::createObject("HvTest.Echo");
    ASSERT_TRUE(echo);
    struct Case {
        const char *label;
        QVariant in;
        QVariant out;
        const char *typeOnServer;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so the
    // direct literal would have a wider type. The unsigned 5 arrives as an int, while 1 << 40
    // needs more than 32 bits and stays a qlonglong. An empty text and an empty variant must
    // remain different.
    const Case cases[] = {
        {"true", true, true, "bool"},
        {"false", false, false, "bool"},
        {"int", 7, 7, "int"},
        {"negative int", -2147483647 - 1, -2147483647 - 1, "int"},
        {"unsigned in range", 5u, 5, "int"},
        {"long long", qlonglong(1) << 40, qlonglong(1) << 40, "qlonglong"},
        {"double", 2.5, 2.5, "double"},
        {"text", QStringLiteral("a\"b\\c"), QStringLiteral("a\"b\\c"), "QString"},
        {"empty text", QString(""), QString(""), "QString"},
        {"empty", QVariant(), QVariant(), "empty"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(echo->invoke(6, Method, {c.in}), c.out) << c.label;
        EXPECT_EQ(echo->invoke(7, Method, {c.in}).toString(), c.typeOnServer) << c.label;
    }
    // A type the interface cannot carry is refused with an exception, not silently turned into
    // text or an empty value.
    EXPECT_THROW(echo->invoke(6, Method, {QVariant(QDate(2024, 1, 1))}), DispatchException);
}

TEST_F(InprocServerTest, ObjectsCrossTheInterface)
{
    ASSERT_TRUE(ClassRegistry::registerServer(HV_TEST_SERVER));
    DispatchPtr echo = ClassRegistry::createObject("HvTest.Echo");
    // The text marks this instance. A fresh Echo has an empty text, so reading "mine" through
    // another reference proves that it is the same object.
    echo->invoke(1, PropertyPut, {QStringLiteral("mine")});
    // An object result: the server's own object, seen again through a new reference.
    const DispatchPtr self = echo->invoke(4, Method, {}).value<DispatchPtr>();
    ASSERT_TRUE(self);
    EXPECT_EQ(self->invoke(1, PropertyGet, {}).toString(), "mine");
    // An object argument: the server calls back into the host.
    const DispatchPtr host = std::make_shared<HostObject>();
    EXPECT_EQ(echo->invoke(5, Method, {QVariant::fromValue(host)}).toString(), "from host");
    // A server object handed back to the server.
    EXPECT_EQ(echo->invoke(5, Method, {QVariant::fromValue(self)}).toString(), "mine");
}

TEST_F(InprocServerTest, FailuresArriveAsExceptions)
{
    ASSERT_TRUE(ClassRegistry::registerServer(HV_TEST_SERVER));
    DispatchPtr echo = ClassRegistry::createObject("HvTest.Echo");
    ASSERT_TRUE(echo);
    // Text, code 42 and source are all set by the server's member 3 and must arrive unchanged.
    expectFailure([&] { echo->invoke(3, Method, {QStringLiteral("Cannot open the database")}); },
                  HV_DISP_E_EXCEPTION, "Cannot open the database", 42, "HvTest.Echo");
    // The server throws a std::runtime_error here, which has no code or source: only its text
    // arrives, under the same status.
    expectFailure([&] { echo->invoke(8, Method, {}); }, HV_DISP_E_EXCEPTION, "plain failure");
    expectFailure([&] { echo->invoke(99, Method, {}); }, HV_DISP_E_MEMBERNOTFOUND,
                  "Member not found.");
    // Member 2 is declared with two parameters. The count is checked before its body runs, which
    // relies on that when it reads the second argument.
    expectFailure([&] { echo->invoke(2, Method, {1}); }, HV_DISP_E_BADPARAMCOUNT,
                  "Invalid number of parameters.");
    expectFailure([&] { echo->invoke(0x68030000, PropertyPut, {QStringLiteral("x")}); },
                  HV_DISP_E_EXCEPTION, "Set not supported.", 383);
    // The object is still usable afterwards.
    EXPECT_EQ(echo->invoke(2, Method, {1, 1}).toInt(), 2);

    // A driver that was never given an object throws as well, so callers have one kind of failure
    // to handle.
    DispatchDriver empty;
    EXPECT_THROW(empty.InvokeHelper(1, PropertyGet), DispatchException);
}

TEST_F(InprocServerTest, LibraryIsUnloadedOnlyWhenUnused)
{
    ASSERT_TRUE(ClassRegistry::registerServer(HV_TEST_SERVER));
    // Registration had to load the library, but no object came out of it, so it can go at once.
    ClassRegistry::freeUnusedLibraries();
    EXPECT_FALSE(serverLoaded());

    DispatchPtr echo = ClassRegistry::createObject("HvTest.Echo");
    // A second reference to the same server object. Dropping the first one must not count as the
    // end of the object.
    DispatchPtr self = echo->invoke(4, Method, {}).value<DispatchPtr>();
    echo.reset();
    ClassRegistry::freeUnusedLibraries();
    EXPECT_TRUE(serverLoaded()); // an object of it is still alive
    EXPECT_EQ(self->invoke(0x68030000, PropertyGet, {}).toString(), "Echo");

    // The last reference has to go before the library does, since releasing it runs code inside
    // the library.
    self.reset();
    ClassRegistry::freeUnusedLibraries();
    EXPECT_FALSE(serverLoaded());
    // And it loads again on demand.
    EXPECT_TRUE(ClassRegistry::createObject("HvTest.Echo"));
}

// Uses the C entry points directly, so the counts are not affected by references that
// ClassRegistry might hold. A factory, an object and a lock each keep the answer at HV_S_FALSE; it
// returns to HV_S_OK only when all three are gone.
TEST_F(InprocServerTest, CanUnloadNowCountsObjectsAndLocks)
{
    void *h = dlopen(HV_TEST_SERVER, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(h) << dlerror();
    auto getClassObject = reinterpret_cast<HvDllGetClassObjectFn>(dlsym(h, "DllGetClassObject"));
    auto canUnloadNow = reinterpret_cast<HvDllCanUnloadNowFn>(dlsym(h, "DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject && canUnloadNow);
    EXPECT_EQ(canUnloadNow(), HV_S_OK);

    HvClassFactory *factory = nullptr;
    // The id is given in lower case although the server lists it in upper case: the match ignores
    // case.
    EXPECT_EQ(getClassObject("{6d1c0e10-0000-4000-8000-00000000e001}", &factory), HV_S_OK);
    ASSERT_TRUE(factory);
    EXPECT_EQ(canUnloadNow(), HV_S_FALSE);
    HvDispatch *object = nullptr;
    ASSERT_EQ(factory->vtbl->CreateInstance(factory, &object), HV_S_OK);
    // The lock is taken before the factory is released and outlives it.
    factory->vtbl->LockServer(factory, 1);
    factory->vtbl->Release(factory);
    EXPECT_EQ(canUnloadNow(), HV_S_FALSE); // the object and the lock

    // A plain C call, as a client in another language makes it.
    HvVariant args[2] = {};
    args[0].vt = HV_VT_I4;
    args[0].intVal = 20;
    args[1].vt = HV_VT_I4;
    args[1].intVal = 22;
    HvVariant result = {};
    HvExcepInfo excep = {0, nullptr, nullptr};
    EXPECT_EQ(object->vtbl->Invoke(object, 2, HV_DISPATCH_METHOD, args, 2, &result, &excep),
              HV_S_OK);
    EXPECT_EQ(result.vt, HV_VT_I4);
    EXPECT_EQ(result.intVal, 42);
    EXPECT_EQ(getClassObject("{00000000-0000-0000-0000-000000000000}", &factory),
              HV_CLASS_E_CLASSNOTAVAILABLE);

    object->vtbl->Release(object);
    EXPECT_EQ(canUnloadNow(), HV_S_FALSE); // still locked
    HvClassFactory *f2 = nullptr;
    getClassObject("{6D1C0E10-0000-4000-8000-00000000E001}", &f2);
    // Unlocking through a second factory works because the lock counts for the whole library, not
    // for the factory that took it.
    f2->vtbl->LockServer(f2, 0);
    f2->vtbl->Release(f2);
    EXPECT_EQ(canUnloadNow(), HV_S_OK);
    dlclose(h);
}

TEST(DispatchTable, BehavesLikeADispatchMap)
{
    DispatchTable t;
    bool flag = false;
    int calls = 0;
    t.addProperty(
        1, "Interactive", [&] { return QVariant(flag); },
        [&](const QVariant &v) { flag = v.toBool(); });
    // An empty getter makes the property write-only; reading it fails below with code 394.
    t.addProperty(2, "WriteOnly", {}, [](const QVariant &) {});
    t.addMethod(7, "Refresh", 0, [&](const QVariantList &) {
        ++calls;
        return QVariant();
    });
    t.invoke(1, PropertyPut, {true});
    EXPECT_TRUE(flag);
    EXPECT_EQ(t.invoke(1, PropertyGet, {}), QVariant(true));
    // With both flags set, a property is read and a method is called, so the second Refresh below
    // brings the count to 2.
    EXPECT_EQ(t.invoke(1, Method | PropertyGet, {}), QVariant(true));
    t.invoke(7, Method, {});
    t.invoke(7, Method | PropertyGet, {});
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(t.idOfName("REFRESH"), 7);
    expectFailure([&] { t.invoke(2, PropertyGet, {}); }, HV_DISP_E_EXCEPTION, "Get not supported.",
                  394);
    // Writing to a method counts as an unknown member, whereas reading a write-only property is an
    // exception with a code of its own.
    expectFailure([&] { t.invoke(7, PropertyPut, {1}); }, HV_DISP_E_MEMBERNOTFOUND,
                  "Member not found.");
    expectFailure([&] { t.invoke(1, PropertyGet, {1}); }, HV_DISP_E_BADPARAMCOUNT,
                  "Invalid number of parameters.");
}
