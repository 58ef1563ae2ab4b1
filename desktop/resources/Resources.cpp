#include "resources/Resources.h"

#include <QFile>

// Q_INIT_RESOURCE declares the resource's initialiser in the enclosing namespace, so it must be
// used outside hvres.
static void initHoravantResources()
{
    Q_INIT_RESOURCE(horavant_resources);
}

namespace hvres {

void initResources()
{
    initHoravantResources();
}

QByteArray resource(const QString &path)
{
    initResources();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace hvres
