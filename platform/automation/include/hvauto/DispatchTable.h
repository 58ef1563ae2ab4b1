#pragma once

#include "hvauto/Dispatch.h"

#include <QHash>

#include <functional>

namespace hvauto {

// A Dispatch built from a table of members, as a framework's dispatch map is: properties with
// a get and/or put function, and methods with a fixed number of arguments. The errors are the
// framework's: an unknown id is "member not found", a put without a put function "Set not
// supported.", a wrong number of arguments "bad parameter count".
class DispatchTable : public Dispatch
{
public:
    using Getter = std::function<QVariant()>;
    using Setter = std::function<void(const QVariant &)>;
    using Function = std::function<QVariant(const QVariantList &)>;

    void addProperty(DispId id, const QString &name, Getter get, Setter put = {});
    void addMethod(DispId id, const QString &name, int argCount, Function call);

    QVariant invoke(DispId id, int kind, const QVariantList &args) override;
    std::optional<DispId> idOfName(const QString &name) const override;

private:
    struct Member {
        QString name;
        bool isMethod = false;
        int argCount = 0;
        Getter get;
        Setter put;
        Function call;
    };
    QHash<DispId, Member> m_members;
};

} // namespace hvauto
