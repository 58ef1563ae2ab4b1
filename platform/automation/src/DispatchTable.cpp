/*
 * Implements a Dispatch from a table of callbacks keyed by id. Properties and methods are added
 * first; invoke then finds the member, checks the kind of call and the argument count, and runs
 * the matching callback. idOfName searches the same table by name.
 */
#include "hvauto/DispatchTable.h"
#include "hvauto/DispatchException.h"

#include "Status.h"

namespace hvauto {

namespace {

// The framework's errors for a get or put that a property does not offer.
constexpr std::int32_t kSetNotSupported = 383;
constexpr std::int32_t kGetNotSupported = 394;

} // namespace

// An empty get or put makes the property write-only or read-only, which invoke reports with the
// errors above. Adding an id again replaces its earlier member.
void DispatchTable::addProperty(DispId id, const QString &name, Getter get, Setter put)
{
    Member m;
    m.name = name;
    m.get = std::move(get);
    m.put = std::move(put);
    m_members.insert(id, std::move(m));
}

void DispatchTable::addMethod(DispId id, const QString &name, int argCount, Function call)
{
    Member m;
    m.name = name;
    m.isMethod = true;
    m.argCount = argCount;
    m.call = std::move(call);
    m_members.insert(id, std::move(m));
}

QVariant DispatchTable::invoke(DispId id, int kind, const QVariantList &args)
{
    const auto it = m_members.constFind(id);
    if (it == m_members.cend())
        throwStatus(HV_DISP_E_MEMBERNOTFOUND);
    const Member &m = *it;
    if (m.isMethod) {
        // kind is a set of bits, and a method accepts either of these two because a caller may ask
        // for a method's value as if it were a property.
        if (!(kind & (Method | PropertyGet)))
            throwStatus(HV_DISP_E_MEMBERNOTFOUND);
        // The count must match exactly; there are no optional arguments.
        if (args.size() != m.argCount)
            throwStatus(HV_DISP_E_BADPARAMCOUNT);
        return m.call(args);
    }
    // Checked before the get, so a kind with both put and get bits is a put. It takes exactly one
    // argument, the new value, and returns nothing.
    if (kind & PropertyPut) {
        if (!m.put)
            throw DispatchException(QStringLiteral("Set not supported."), kSetNotSupported);
        if (args.size() != 1)
            throwStatus(HV_DISP_E_BADPARAMCOUNT);
        m.put(args.first());
        return QVariant();
    }
    if (!(kind & (Method | PropertyGet)))
        throwStatus(HV_DISP_E_MEMBERNOTFOUND);
    if (!m.get)
        throw DispatchException(QStringLiteral("Get not supported."), kGetNotSupported);
    if (!args.isEmpty())
        throwStatus(HV_DISP_E_BADPARAMCOUNT);
    return m.get();
}

// Goes through the members one by one, ignoring case, so names that differ only in case are not
// told apart.
std::optional<DispId> DispatchTable::idOfName(const QString &name) const
{
    for (auto it = m_members.cbegin(); it != m_members.cend(); ++it)
        if (it->name.compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    return std::nullopt;
}

} // namespace hvauto
