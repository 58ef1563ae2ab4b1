// A small automation server for the tests: two classes, members of every kind, and failures.
#include "hvauto/DispatchException.h"
#include "hvauto/DispatchTable.h"
#include "hvauto/ServerModule.h"

namespace {

using hvauto::DispatchException;
using hvauto::DispatchPtr;

// Needs to be owned by a shared_ptr, as the class list below arranges with make_shared; otherwise
// shared_from_this in member 4 would throw.
class Echo : public hvauto::DispatchTable, public std::enable_shared_from_this<Echo>
{
public:
    Echo()
    {
        // The lambdas work on this object's own m_text, so two Echo objects never share a text.
        addProperty(
            1, QStringLiteral("Text"), [this] { return QVariant(m_text); },
            [this](const QVariant &v) { m_text = v.toString(); });
        addMethod(2, QStringLiteral("Add"), 2, [](const QVariantList &a) {
            return QVariant(a.at(0).toInt() + a.at(1).toInt());
        });
        addMethod(3, QStringLiteral("Fail"), 1, [](const QVariantList &a) -> QVariant {
            throw DispatchException(a.at(0).toString(), 42, QStringLiteral("HvTest.Echo"));
        });
        addProperty(0x68030000, QStringLiteral("Name"),
                    [] { return QVariant(QStringLiteral("Echo")); });
        // shared_from_this would fail inside the constructor, where no shared_ptr owns the object
        // yet. It is called only when the member is invoked.
        addMethod(4, QStringLiteral("Self"), 0, [this](const QVariantList &) {
            return QVariant::fromValue(DispatchPtr(shared_from_this()));
        });
        // Calls back into an object passed as the argument: its property 1.
        addMethod(5, QStringLiteral("ReadTextOf"), 1, [](const QVariantList &a) {
            const DispatchPtr other = a.at(0).value<DispatchPtr>();
            // An argument that holds no object converts to a null pointer, which is reported
            // instead of being called.
            if (!other)
                throw DispatchException(QStringLiteral("no object"));
            return other->invoke(1, hvauto::PropertyGet, {});
        });
        addMethod(6, QStringLiteral("Echo"), 1, [](const QVariantList &a) { return a.at(0); });
        addMethod(7, QStringLiteral("TypeOf"), 1, [](const QVariantList &a) {
            // An invalid variant has no type name of its own, so it is reported as "empty".
            return QVariant(QString::fromLatin1(a.at(0).isValid() ? a.at(0).typeName() : "empty"));
        });
        addMethod(8, QStringLiteral("Throw"), 0, [](const QVariantList &) -> QVariant {
            // Deliberately not a DispatchException, so the tests can see how a foreign exception
            // is passed on.
            throw std::runtime_error("plain failure");
        });
    }

private:
    QString m_text;
};

class Other : public hvauto::DispatchTable
{
public:
    Other()
    {
        addProperty(0x68030000, QStringLiteral("Name"),
                    [] { return QVariant(QStringLiteral("Other")); });
    }
};

// Each entry gives class id, ProgID, description and a function that makes a new object per call.
hvauto::ServerModule s_module({
    {QStringLiteral("{6D1C0E10-0000-4000-8000-00000000E001}"), QStringLiteral("HvTest.Echo"),
     QStringLiteral("Echo test class"), [] { return std::make_shared<Echo>(); }},
    {QStringLiteral("{6D1C0E10-0000-4000-8000-00000000E002}"), QStringLiteral("HvTest.Other"),
     QStringLiteral("Other test class"), [] { return std::make_shared<Other>(); }},
});

} // namespace

HVAUTO_EXPORT_SERVER(s_module)
