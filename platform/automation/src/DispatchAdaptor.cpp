/*
 * Answers D-Bus calls for one published object by passing them on to its Dispatch. Invoke unwraps
 * the arguments, makes the call and reduces the result to a type the bus can carry. Exceptions
 * from the call are turned into the returned status and the out parameters, which RemoteDispatch
 * reads in the same order and turns back into an exception.
 */
#include "DispatchAdaptor.h"

#include "Status.h"

#include <QDBusObjectPath>

namespace hvauto {

// As a QDBusAbstractAdaptor the adaptor is a child of carrier and is deleted with it. path must be
// the one the object is published under, because Invoke hands it out as the object's address.
DispatchAdaptor::DispatchAdaptor(QObject *carrier, DispatchPtr object, const QString &path)
    : QDBusAbstractAdaptor(carrier), m_object(std::move(object)), m_path(path)
{}

namespace {

// Removes one level of QDBusVariant, the wrapping RemoteDispatch puts around each argument; other
// values pass unchanged.
QVariant fromBus(QVariant v)
{
    if (v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v;
}

} // namespace

int DispatchAdaptor::Invoke(int dispId, int kind, const QVariantList &args, bool &hasResult,
                            QDBusVariant &result, int &code, QString &source, QString &description)
{
    hasResult = false;
    // The bus cannot carry an invalid variant, so a call without a result sends 0 as filler and
    // hasResult tells the caller to ignore it.
    result = QDBusVariant(QVariant(0));
    code = 0;
    try {
        QVariantList list;
        list.reserve(args.size());
        for (const QVariant &a : args)
            list.append(fromBus(a));
        const QVariant value = m_object->invoke(dispId, kind, list);
        if (!value.isValid())
            return HV_S_OK;
        QVariant out = value;
        if (value.userType() == qMetaTypeId<DispatchPtr>()) {
            // The object itself (Application, Parent) travels as its path; others cannot.
            if (value.value<DispatchPtr>() != m_object)
                throwStatus(HV_DISP_E_TYPEMISMATCH);
            out = QVariant::fromValue(QDBusObjectPath(m_path));
        } else if (value.userType() == QMetaType::UInt) {
            // Widened so that large values stay positive: 4000000000 does not fit an int but fits
            // a qlonglong.
            out = QVariant(qlonglong(value.toUInt()));
        } else if (value.userType() != QMetaType::Bool && value.userType() != QMetaType::Int
                   && value.userType() != QMetaType::LongLong
                   && value.userType() != QMetaType::Double
                   && value.userType() != QMetaType::QString) {
            // Remaining types, such as dates, travel as text if they have a text form; the caller
            // then receives a string.
            if (!value.canConvert<QString>())
                throwStatus(HV_DISP_E_TYPEMISMATCH);
            out = QVariant(value.toString());
        }
        // Set only once the conversion has succeeded, so a mismatch above leaves it false.
        hasResult = true;
        result = QDBusVariant(out);
        return HV_S_OK;
    } catch (const DispatchException &e) {
        code = e.code();
        source = e.source();
        description = e.description();
        // RemoteDispatch treats only negative statuses as failures, so any other value is
        // replaced.
        return e.status() < 0 ? e.status() : HV_DISP_E_EXCEPTION;
    } catch (const std::exception &e) {
        description = QString::fromUtf8(e.what());
        return HV_DISP_E_EXCEPTION;
    } catch (...) {
        // Nothing may leave a slot: Qt would end the program.
        return HV_E_FAIL;
    }
}

bool DispatchAdaptor::GetIDOfName(const QString &name, int &dispId)
{
    // An unknown name gives 0 here, so only the returned bool tells whether the id is meaningful.
    dispId = 0;
    const auto id = m_object->idOfName(name);
    if (!id)
        return false;
    dispId = *id;
    return true;
}

} // namespace hvauto
