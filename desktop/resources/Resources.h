#pragma once

#include <QByteArray>
#include <QString>

namespace hvres {

// Makes the embedded resources reachable as ":/schema/...", ":/strings/...", ":/images/...".
void initResources();

// The content of an embedded resource; empty when missing.
QByteArray resource(const QString &path);

} // namespace hvres
