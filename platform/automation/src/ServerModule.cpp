/*
 * Serves the plugin's classes to a host through a C function table. getClassObject finds a class
 * by its id and hands out a reference-counted factory, which creates objects with that class's
 * create function and exports them through the module. Factories and server locks feed two
 * counters, and canUnloadNow agrees to unloading only when both are zero. Registration and removal
 * each cover the whole class list in one transaction.
 */
#include "hvauto/ServerModule.h"
#include "hvauto/ClassRegistry.h"

#include "CBridge.h"

#include "hvreg/Transaction.h"

#include <QFile>

#include <atomic>

#include <dlfcn.h>

namespace hvauto {

namespace {

struct Factory : HvClassFactory {
    // Starts at 1: that reference belongs to the caller of getClassObject, who must release it.
    std::atomic<uint32_t> refs{1};
    ServerModule::Class cls;
    // Not owned; the module must outlive every factory it hands out.
    ServerModule *module = nullptr;
};

uint32_t factoryAddRef(HvClassFactory *self)
{
    return ++static_cast<Factory *>(self)->refs;
}

uint32_t factoryRelease(HvClassFactory *self)
{
    auto *f = static_cast<Factory *>(self);
    // The result of the atomic decrement is kept, since f may be gone by the return and only the
    // release that reaches 0 may delete.
    const uint32_t left = --f->refs;
    if (left == 0) {
        delete f;
        // Counted down after the delete, so canUnloadNow cannot agree to unloading while the
        // factory is still being destroyed.
        adjustLiveObjects(-1);
    }
    return left;
}

HvResult factoryCreateInstance(HvClassFactory *self, HvDispatch **object)
{
    if (!object)
        return HV_E_POINTER;
    *object = nullptr;
    auto *f = static_cast<Factory *>(self);
    // Exceptions must not cross the C function table, so each one becomes a status here.
    try {
        DispatchPtr created = f->cls.create();
        if (!created)
            return HV_E_FAIL;
        *object = f->module->wrap(std::move(created));
        return HV_S_OK;
    } catch (const std::bad_alloc &) {
        return HV_E_OUTOFMEMORY;
    } catch (...) {
        return HV_E_FAIL;
    }
}

HvResult factoryLockServer(HvClassFactory *, int32_t lock)
{
    // Any nonzero value adds one lock and 0 takes one away, so calls must be paired.
    adjustLocks(lock ? 1 : -1);
    return HV_S_OK;
}

const HvClassFactoryVtbl kFactoryVtbl = {factoryAddRef, factoryRelease, factoryCreateInstance,
                                         factoryLockServer};

} // namespace

ServerModule::ServerModule(QList<Class> classes) : m_classes(std::move(classes)) {}

HvResult ServerModule::getClassObject(const char *clsid, HvClassFactory **factory)
{
    if (!clsid || !factory)
        return HV_E_POINTER;
    *factory = nullptr;
    const QString wanted = QString::fromUtf8(clsid);
    for (const Class &c : m_classes) {
        // Ids match without regard to letter case; with duplicates the first in the list wins.
        if (c.clsid.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        auto *f = new Factory;
        f->vtbl = &kFactoryVtbl;
        f->cls = c;
        f->module = this;
        adjustLiveObjects(1);
        *factory = f;
        return HV_S_OK;
    }
    return HV_CLASS_E_CLASSNOTAVAILABLE;
}

QString ServerModule::libraryPath() const
{
    Dl_info info{};
    // Looks up the library that contains the module object's own address. The module must
    // therefore be a static object of that library; a heap address belongs to none and gives an
    // empty path.
    if (::dladdr(static_cast<const void *>(this), &info) == 0 || !info.dli_fname)
        return QString();
    return QFile::decodeName(info.dli_fname);
}

HvResult ServerModule::registerServer()
{
    const QString path = libraryPath();
    if (path.isEmpty())
        return HV_E_FAIL;
    hvreg::Transaction t; // all classes or none
    for (const Class &c : m_classes) {
        ClassRegistration reg;
        reg.clsid = c.clsid;
        reg.progId = c.progId;
        reg.description = c.description;
        reg.inprocServer = path;
        // Leaves before the commit, so one failed class keeps the whole set from being committed.
        if (!ClassRegistry::registerClass(reg))
            return HV_E_FAIL;
    }
    return t.commit() ? HV_S_OK : HV_E_FAIL;
}

HvResult ServerModule::unregisterServer()
{
    hvreg::Transaction t;
    for (const Class &c : m_classes)
        ClassRegistry::unregisterClass(c.clsid, c.progId);
    return t.commit() ? HV_S_OK : HV_E_FAIL;
}

HvResult ServerModule::canUnloadNow() const
{
    return liveObjects() == 0 && locks() == 0 ? HV_S_OK : HV_S_FALSE;
}

HvDispatch *ServerModule::wrap(DispatchPtr object)
{
    return exportObject(std::move(object));
}

} // namespace hvauto
