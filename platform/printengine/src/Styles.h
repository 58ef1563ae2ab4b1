#pragma once

#include <QFont>
#include <QString>

namespace hvprint {

// The font roles items name: one family (DejaVu Sans), sizes and weights by role.
bool isKnownStyle(const QString &style);
QFont styleFont(const QString &style);
// The distance between lines of the role, in points.
double styleLineHeight(const QString &style);

} // namespace hvprint
