/*
 * Carries objects, values and errors between C++ Dispatch objects and C HvDispatch objects called
 * through a vtable. Going out, exportObject wraps a Dispatch, and the exported functions read
 * arguments with fromC, call the object and write its result with toC. Coming in, importObject
 * wraps a C object, and ImportedObject::invoke makes the same trip the other way, with CArguments
 * holding what the arguments point to. Argument texts stay owned by the caller, while result and
 * error texts are malloc'd by the callee and freed by the receiver. Exceptions thrown by a call
 * become status codes at the C boundary and exceptions again on the C++ side.
 */
#include "CBridge.h"

#include "Status.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace hvauto {

namespace {

// Both counters are atomic, so changes from several threads are not lost. They are separate
// values: reading one and then the other is not a joint snapshot.
std::atomic<int> g_liveObjects{0};
std::atomic<int> g_locks{0};

// Returns a malloc'd, zero-terminated UTF-8 copy that the receiver must free(), or null when
// memory runs out. The extra byte is for the terminator, which QByteArray keeps after its data:
// "abc" copies 4 bytes.
char *copyText(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    char *p = static_cast<char *>(std::malloc(size_t(utf8.size()) + 1));
    if (p)
        std::memcpy(p, utf8.constData(), size_t(utf8.size()) + 1);
    return p;
}

// The C++ object behind an HvDispatch that this module handed out.
struct ExportedObject : HvDispatch {
    // Starts at one: the reference that exportObject gives its caller.
    std::atomic<uint32_t> refs{1};
    DispatchPtr object;
};

// A C object seen from C++.
class ImportedObject : public Dispatch
{
public:
    ImportedObject(HvDispatch *object, std::shared_ptr<void> keepAlive)
        : m_object(object), m_keepAlive(std::move(keepAlive))
    {}
    // Release runs in the destructor body, before any member is destroyed, so m_keepAlive still
    // holds the library while the object's own code runs.
    ~ImportedObject() override { m_object->vtbl->Release(m_object); }

    QVariant invoke(DispId id, int kind, const QVariantList &args) override;
    std::optional<DispId> idOfName(const QString &name) const override
    {
        int32_t id = 0;
        // Any status but HV_S_OK counts as an unknown name, so a failing lookup looks the same as
        // a missing one.
        if (m_object->vtbl->GetIDOfName(m_object, name.toUtf8().constData(), &id) != HV_S_OK)
            return std::nullopt;
        return id;
    }
    HvDispatch *raw() const { return m_object; }

private:
    HvDispatch *m_object;
    std::shared_ptr<void> m_keepAlive; // declared last: released after the object
};

// Arguments for a C call; strings and objects live as long as this holder.
struct CArguments {
    std::vector<HvVariant> values;
    std::vector<QByteArray> strings;
    // Each entry is one reference obtained from toCObject. The destructor gives it back, also when
    // a later argument fails to convert and the call is never made.
    std::vector<HvDispatch *> objects;

    ~CArguments()
    {
        for (HvDispatch *o : objects)
            o->vtbl->Release(o);
    }
};

// Returns a C object with one reference for the caller, or null for a null pointer. Both branches
// hand over a counted reference, so the caller can release without knowing which one ran.
HvDispatch *toCObject(const DispatchPtr &object)
{
    if (!object)
        return nullptr;
    // An object that came from the C side goes back as itself, not wrapped twice.
    if (const auto *imported = dynamic_cast<const ImportedObject *>(object.get())) {
        imported->raw()->vtbl->AddRef(imported->raw());
        return imported->raw();
    }
    return exportObject(object);
}

// Fills v from a QVariant. Strings are placed with place(); false for a type the interface
// cannot carry.
template<typename PlaceText>
bool toC(const QVariant &q, HvVariant &v, PlaceText place, HvDispatch **object)
{
    // Clears the whole value first, so fields that the chosen type does not use are zero for the
    // receiver.
    std::memset(&v, 0, sizeof v);
    *object = nullptr;
    if (!q.isValid()) {
        v.vt = HV_VT_EMPTY;
        return true;
    }
    switch (q.userType()) {
    case QMetaType::Bool:
        v.vt = HV_VT_BOOL;
        v.boolVal = q.toBool() ? 1 : 0;
        return true;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        v.vt = HV_VT_I4;
        v.intVal = q.toInt();
        return true;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const qlonglong n = q.toLongLong();
        // The value decides the width, not the Qt type: a LongLong of 5 goes as HV_VT_I4, while a
        // UInt of 3000000000 exceeds INT32_MAX and goes as HV_VT_I8.
        v.vt = (n >= INT32_MIN && n <= INT32_MAX) ? HV_VT_I4 : HV_VT_I8;
        v.intVal = n;
        return true;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        v.vt = HV_VT_R8;
        v.realVal = q.toDouble();
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        v.vt = HV_VT_BSTR;
        v.str = place(q.toString());
        // A null from place(), such as a failed allocation in copyText, is reported as a failed
        // conversion.
        return v.str != nullptr;
    default:
        break;
    }
    if (q.userType() == qMetaTypeId<DispatchPtr>()) {
        v.vt = HV_VT_DISPATCH;
        // A null DispatchPtr still travels as HV_VT_DISPATCH with a null object, which fromC turns
        // back into a null DispatchPtr, not into an empty value.
        v.object = toCObject(q.value<DispatchPtr>());
        *object = v.object;
        return true;
    }
    return false;
}

// Copies texts, so v.str may be freed afterwards. takeReference says whether v's object reference
// passes to the result or is only borrowed, in which case importObject adds one. Types not listed
// throw HV_DISP_E_TYPEMISMATCH.
QVariant fromC(const HvVariant &v, bool takeReference, const std::shared_ptr<void> &keepAlive)
{
    switch (v.vt) {
    case HV_VT_EMPTY:
        return QVariant();
    case HV_VT_BOOL:
        return QVariant(v.boolVal != 0);
    case HV_VT_I4:
        return QVariant(int(v.intVal));
    case HV_VT_I8:
        return QVariant(qlonglong(v.intVal));
    case HV_VT_R8:
    // A date becomes a plain double; sent back through toC it travels as HV_VT_R8.
    case HV_VT_DATE:
        return QVariant(v.realVal);
    case HV_VT_BSTR:
        return QVariant(v.str ? QString::fromUtf8(v.str) : QStringLiteral(""));
    case HV_VT_DISPATCH:
        if (!v.object)
            return QVariant::fromValue(DispatchPtr());
        return QVariant::fromValue(importObject(v.object, takeReference, keepAlive));
    default:
        throwStatus(HV_DISP_E_TYPEMISMATCH);
    }
}

QVariant ImportedObject::invoke(DispId id, int kind, const QVariantList &args)
{
    CArguments c;
    c.values.resize(size_t(args.size()));
    // There is at most one text per argument, so with this reservation the vector does not
    // reallocate while the C values point into its strings.
    c.strings.reserve(size_t(args.size()));
    for (qsizetype i = 0; i < args.size(); ++i) {
        HvDispatch *object = nullptr;
        const bool ok = toC(
            args.at(i), c.values[size_t(i)],
            [&](const QString &s) {
                c.strings.push_back(s.toUtf8());
                return c.strings.back().constData();
            },
            &object);
        // Recorded before ok is looked at, so that the reference is released on the failure path
        // too.
        if (object)
            c.objects.push_back(object);
        if (!ok)
            throwStatus(HV_DISP_E_TYPEMISMATCH);
    }
    HvVariant result;
    std::memset(&result, 0, sizeof result);
    HvExcepInfo excep{0, nullptr, nullptr};
    const HvResult status = m_object->vtbl->Invoke(m_object, id, kind, c.values.data(),
                                                   int32_t(c.values.size()), &result, &excep);
    // The texts are copied and freed before the status is checked, because the throw below would
    // otherwise skip the free() calls.
    const QString source = excep.source ? QString::fromUtf8(excep.source) : QString();
    const QString description =
        excep.description ? QString::fromUtf8(excep.description) : QString();
    std::free(excep.source);
    std::free(excep.description);
    // Only negative statuses are failures. The server's own description is preferred, with the
    // general text for the status as fallback.
    if (status < 0) {
        throw DispatchException(description.isEmpty() ? statusText(status) : description,
                                excep.code, source, status);
    }
    QVariant out;
    try {
        // The callee's reference in a returned object passes to the wrapper, which also inherits
        // m_keepAlive, so an object obtained from this one keeps the library loaded by itself.
        out = fromC(result, true, m_keepAlive);
    } catch (...) {
        std::free(const_cast<char *>(result.str));
        throw;
    }
    if (result.vt == HV_VT_BSTR)
        std::free(const_cast<char *>(result.str));
    return out;
}

// The vtable of the objects this module hands out.
uint32_t exportedAddRef(HvDispatch *self)
{
    return ++static_cast<ExportedObject *>(self)->refs;
}

uint32_t exportedRelease(HvDispatch *self)
{
    auto *o = static_cast<ExportedObject *>(self);
    // The count is kept in a local because o may no longer exist at the return.
    const uint32_t left = --o->refs;
    if (left == 0) {
        delete o;
        // Counted down only after the delete, so the object is still counted while its destructor
        // runs.
        adjustLiveObjects(-1);
    }
    return left;
}

HvResult exportedGetIDOfName(HvDispatch *self, const char *name, int32_t *dispId)
{
    if (!name || !dispId)
        return HV_E_POINTER;
    try {
        const auto id =
            static_cast<ExportedObject *>(self)->object->idOfName(QString::fromUtf8(name));
        if (!id)
            return HV_DISP_E_UNKNOWNNAME;
        *dispId = *id;
        return HV_S_OK;
    } catch (...) {
        return HV_E_FAIL;
    }
}

// Leaves excep untouched when there is nowhere to write. An empty source is passed as null, but
// the description is always a new allocation; the receiver frees both.
void fillExcep(HvExcepInfo *excep, const DispatchException &e)
{
    if (!excep)
        return;
    excep->code = e.code();
    excep->source = e.source().isEmpty() ? nullptr : copyText(e.source());
    excep->description = copyText(e.description());
}

HvResult exportedInvoke(HvDispatch *self, int32_t dispId, int32_t kind, const HvVariant *args,
                        int32_t argCount, HvVariant *result, HvExcepInfo *excep)
{
    // A null args is accepted only when argCount is 0.
    if (argCount < 0 || (argCount > 0 && !args))
        return HV_E_INVALIDARG;
    auto *o = static_cast<ExportedObject *>(self);
    try {
        // Arguments are borrowed from the caller: fromC adds a reference to each object, so the
        // callee may keep it after the call returns.
        QVariantList list;
        list.reserve(argCount);
        for (int32_t i = 0; i < argCount; ++i)
            list.append(fromC(args[i], false, {}));
        const QVariant value = o->object->invoke(dispId, kind, list);
        // A caller that passes no result still gets the call made; its value is dropped.
        if (!result)
            return HV_S_OK;
        // Not released here: the reference also sits in result->object and belongs to the caller.
        HvDispatch *object = nullptr;
        if (!toC(value, *result, copyText, &object))
            throwStatus(HV_DISP_E_TYPEMISMATCH);
        return HV_S_OK;
    } catch (const DispatchException &e) {
        fillExcep(excep, e);
        // Callers recognise failure by a negative status, so an exception carrying 0 or more is
        // returned as HV_DISP_E_EXCEPTION instead of passing for success.
        return e.status() < 0 ? e.status() : HV_DISP_E_EXCEPTION;
    } catch (const std::exception &e) {
        fillExcep(excep, DispatchException(QString::fromUtf8(e.what())));
        return HV_DISP_E_EXCEPTION;
    } catch (...) {
        return HV_E_FAIL;
    }
}

const HvDispatchVtbl kExportedVtbl = {exportedAddRef, exportedRelease, exportedGetIDOfName,
                                      exportedInvoke};

} // namespace

// Does not look at object, so a null must be filtered out beforehand, as toCObject does.
HvDispatch *exportObject(DispatchPtr object)
{
    auto *o = new ExportedObject;
    o->vtbl = &kExportedVtbl;
    o->object = std::move(object);
    adjustLiveObjects(1);
    return o;
}

DispatchPtr importObject(HvDispatch *object, bool takeReference, std::shared_ptr<void> keepAlive)
{
    if (!object)
        return nullptr;
    // The wrapper's destructor releases exactly one reference. When the caller keeps its own,
    // another is added here to match that release.
    if (!takeReference)
        object->vtbl->AddRef(object);
    return std::make_shared<ImportedObject>(object, std::move(keepAlive));
}

int liveObjects()
{
    return g_liveObjects.load();
}

void adjustLiveObjects(int delta)
{
    g_liveObjects += delta;
}

void adjustLocks(int delta)
{
    g_locks += delta;
}

int locks()
{
    return g_locks.load();
}

} // namespace hvauto
