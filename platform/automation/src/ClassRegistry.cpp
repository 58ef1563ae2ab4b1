/*
 * Keeps automation classes in the ClassesRoot hive and creates objects from them. registerClass
 * writes the keys that lookUp later reads, linking ProgID and CLSID in both directions.
 * createObject resolves a name through lookUp, then either loads the server library and asks its
 * class factory, or connects to a running program through ActiveObject. Libraries come from the
 * ServerLibrary cache and remain there until freeUnusedLibraries finds them unused. Failures come
 * back as false, null or nullopt, and functions that take errorText put the reason there.
 */
#include "hvauto/ClassRegistry.h"
#include "hvauto/ActiveObject.h"

#include "CBridge.h"
#include "ServerLibrary.h"
#include "Status.h"

#include "hvreg/Registry.h"
#include "hvreg/Transaction.h"

namespace hvauto {

using hvreg::Hive;
using hvreg::Registry;
using hvreg::RegValue;

namespace {

QString clsidKey(const QString &clsid)
{
    return QStringLiteral("CLSID\\") + clsid;
}

// Reads the key's default value, the one with an empty name. A missing value and an empty text
// both come back as an empty string, so callers test only isEmpty().
QString defaultText(const QString &key)
{
    const auto v = Registry::queryValue(Hive::ClassesRoot, key, QString());
    return v ? v->toString() : QString();
}

// errorText is optional; a null pointer means the caller does not want the reason.
void setError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

// Looks at the braces only, not at what stands between them. That is enough for lookUp to tell a
// CLSID from a ProgID.
bool isClsid(const QString &s)
{
    return s.startsWith(u'{') && s.endsWith(u'}');
}

} // namespace

// Refuses a clsid without braces before touching the registry; otherwise the result is that of the
// commit. Empty fields of reg write no key of their own, except that an empty description is still
// stored.
bool ClassRegistry::registerClass(const ClassRegistration &reg)
{
    if (!isClsid(reg.clsid))
        return false;
    hvreg::Transaction t;
    const QString key = clsidKey(reg.clsid);
    // Removes what an earlier registration left. If a class moved from a library to a program, a
    // surviving InprocServer32 would still be found by lookUp, and createObject would prefer it to
    // the new LocalServer32.
    t.deleteKey(Hive::ClassesRoot, key);
    t.setValue(Hive::ClassesRoot, key, QString(), RegValue::sz(reg.description));
    // Written in both directions: ProgID under the class key serves progIdFromClsid, and CLSID
    // under the ProgID key serves clsidFromProgId.
    if (!reg.progId.isEmpty()) {
        t.setValue(Hive::ClassesRoot, key + QLatin1String("\\ProgID"), QString(),
                   RegValue::sz(reg.progId));
        t.setValue(Hive::ClassesRoot, reg.progId, QString(), RegValue::sz(reg.description));
        t.setValue(Hive::ClassesRoot, reg.progId + QLatin1String("\\CLSID"), QString(),
                   RegValue::sz(reg.clsid));
    }
    if (!reg.inprocServer.isEmpty()) {
        const QString inproc = key + QLatin1String("\\InprocServer32");
        t.setValue(Hive::ClassesRoot, inproc, QString(), RegValue::sz(reg.inprocServer));
        // The threading model is a named value of the InprocServer32 key, so it is written only
        // along with a library path.
        if (!reg.threadingModel.isEmpty())
            t.setValue(Hive::ClassesRoot, inproc, QStringLiteral("ThreadingModel"),
                       RegValue::sz(reg.threadingModel));
    }
    if (!reg.localServer.isEmpty())
        t.setValue(Hive::ClassesRoot, key + QLatin1String("\\LocalServer32"), QString(),
                   RegValue::sz(reg.localServer));
    return t.commit();
}

bool ClassRegistry::unregisterClass(const QString &clsid, const QString &progId)
{
    hvreg::Transaction t;
    t.deleteKey(Hive::ClassesRoot, clsidKey(clsid));
    if (!progId.isEmpty()) {
        // Read through the same transaction that does the deleting. The comparison ignores case
        // because the hex digits of a CLSID may be written either way. A ProgID without a CLSID
        // value is deleted too.
        const auto v = t.queryValue(Hive::ClassesRoot, progId + QLatin1String("\\CLSID"), {});
        // A ProgID that another class has taken over since is left to it.
        if (!v || v->toString().compare(clsid, Qt::CaseInsensitive) == 0)
            t.deleteKey(Hive::ClassesRoot, progId);
    }
    return t.commit();
}

std::optional<QString> ClassRegistry::clsidFromProgId(const QString &progId)
{
    if (progId.isEmpty())
        return std::nullopt;
    const QString clsid = defaultText(progId + QLatin1String("\\CLSID"));
    if (clsid.isEmpty())
        return std::nullopt;
    return clsid;
}

std::optional<QString> ClassRegistry::progIdFromClsid(const QString &clsid)
{
    const QString progId = defaultText(clsidKey(clsid) + QLatin1String("\\ProgID"));
    if (progId.isEmpty())
        return std::nullopt;
    return progId;
}

// Accepts either form of name. The class key itself must exist, so a ProgID left pointing to a
// removed class gives nullopt. Apart from the clsid, fields missing in the registry come back as
// empty strings.
std::optional<ClassRegistration> ClassRegistry::lookUp(const QString &progIdOrClsid)
{
    ClassRegistration reg;
    reg.clsid =
        isClsid(progIdOrClsid) ? progIdOrClsid : clsidFromProgId(progIdOrClsid).value_or(QString());
    if (reg.clsid.isEmpty() || !Registry::keyExists(Hive::ClassesRoot, clsidKey(reg.clsid)))
        return std::nullopt;
    const QString key = clsidKey(reg.clsid);
    reg.description = defaultText(key);
    // Taken from the class key, not from the argument, so it is also filled in when the caller
    // passed a CLSID.
    reg.progId = progIdFromClsid(reg.clsid).value_or(QString());
    reg.inprocServer = defaultText(key + QLatin1String("\\InprocServer32"));
    const auto model =
        Registry::queryValue(Hive::ClassesRoot, key + QLatin1String("\\InprocServer32"),
                             QStringLiteral("ThreadingModel"));
    reg.threadingModel = model ? model->toString() : QString();
    reg.localServer = defaultText(key + QLatin1String("\\LocalServer32"));
    return reg;
}

// Returns null on failure. A library server takes precedence: a class with both kinds of server is
// created in this process, and LocalServer32 counts only when InprocServer32 is empty.
DispatchPtr ClassRegistry::createObject(const QString &progIdOrClsid, QString *errorText)
{
    const std::optional<ClassRegistration> reg = lookUp(progIdOrClsid);
    if (!reg) {
        setError(errorText, QStringLiteral("%1 is not registered.").arg(progIdOrClsid));
        return nullptr;
    }
    if (reg->inprocServer.isEmpty()) {
        // A class served by a program: the session bus starts it through its service file.
        if (!reg->localServer.isEmpty() && !reg->progId.isEmpty()) {
            // The connection is made by ProgID, so a program server registered without one ends in
            // the "has no server" error below.
            if (DispatchPtr remote = ActiveObject::connectTo(reg->progId, true))
                return remote;
            setError(errorText, QStringLiteral("%1 cannot be reached.").arg(reg->progId));
            return nullptr;
        }
        setError(errorText, QStringLiteral("%1 has no server.").arg(progIdOrClsid));
        return nullptr;
    }
    const std::shared_ptr<ServerLibrary> lib = ServerLibrary::load(reg->inprocServer, errorText);
    if (!lib)
        return nullptr;
    HvClassFactory *factory = nullptr;
    HvResult status = lib->getClassObject(reg->clsid.toUtf8().constData(), &factory);
    // A server that reports success but delivers no factory is treated as HV_E_FAIL, since the
    // non-negative status would describe no error. The same holds for the object below.
    if (status < 0 || !factory) {
        setError(errorText, statusText(status < 0 ? status : HV_E_FAIL));
        return nullptr;
    }
    HvDispatch *object = nullptr;
    status = factory->vtbl->CreateInstance(factory, &object);
    // The factory is needed for this one call and is released before the result is checked, so
    // each path from here on has already given it back.
    factory->vtbl->Release(factory);
    if (status < 0 || !object) {
        setError(errorText, statusText(status < 0 ? status : HV_E_FAIL));
        return nullptr;
    }
    // The reference from CreateInstance passes to the wrapper. Passing lib along keeps the
    // library's code loaded for as long as the object lives.
    return importObject(object, true, lib);
}

void ClassRegistry::freeUnusedLibraries()
{
    ServerLibrary::freeUnused();
}

namespace {

// Loads the library and runs its own registration or unregistration entry. ServerLibrary::load
// insists on DllGetClassObject, so a library lacking that fails here even if it could register
// itself.
bool callServerEntry(const QString &libraryPath, bool doRegister, QString *errorText)
{
    const std::shared_ptr<ServerLibrary> lib = ServerLibrary::load(libraryPath, errorText);
    if (!lib)
        return false;
    const auto entry = doRegister ? lib->registerServer : lib->unregisterServer;
    // These two entries are optional in a server library: load leaves them null when the symbol is
    // absent.
    if (!entry) {
        setError(errorText, QStringLiteral("%1 cannot register itself.").arg(libraryPath));
        return false;
    }
    const HvResult status = entry();
    if (status < 0) {
        setError(errorText, statusText(status));
        return false;
    }
    return true;
}

} // namespace

bool ClassRegistry::registerServer(const QString &libraryPath, QString *errorText)
{
    return callServerEntry(libraryPath, true, errorText);
}

bool ClassRegistry::unregisterServer(const QString &libraryPath, QString *errorText)
{
    return callServerEntry(libraryPath, false, errorText);
}

} // namespace hvauto
