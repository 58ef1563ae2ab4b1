#include "Resources.h"

#include <QFile>

namespace hvres {

void initResources()
{
    Q_INIT_RESOURCE(horavant_resources);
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
