#pragma once

#include "ReportTemplate.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace hvprint {

// A stored date (days since 1899-12-30; the fraction is the time of day, counted forward from
// midnight also before day 0) as a date and time; invalid for NULL or text that is no date.
QDateTime oleToDateTime(const QVariant &value);

// A number from a column value; false for NULL and for text that is no number.
bool toNumber(const QVariant &value, double &number);

// A value as text: NULL gives `nullText`; numbers in the C locale ("1234.50").
QString formatValue(const QVariant &value, const ValueFormat &format,
                    const QString &nullText = QString());
QString formatNumber(double value, int decimals);

// The {tokens} of an item's text: "{page}", "{pages}", "{printed}", "{title}", "{param:From}",
// "{Column}" and "{Column:FORMAT}". `use` gets the name and what follows the first colon.
void forEachToken(const QString &text,
                  const std::function<void(const QString &name, const QString &arg)> &use);
// Replaces each token by what `value` gives for it.
QString replaceTokens(const QString &text,
                      const std::function<QString(const QString &name, const QString &arg)> &value);

} // namespace hvprint
