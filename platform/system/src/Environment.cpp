#include "hvsys/System.h"

#include <QProcessEnvironment>

namespace hvsys {

namespace {

bool lookUp(const QString &name, QString &value)
{
    if (name.isEmpty())
        return false;
    const QByteArray exact = name.toLocal8Bit();
    if (qEnvironmentVariableIsSet(exact.constData())) {
        value = qEnvironmentVariable(exact.constData());
        return true;
    }
    // Stored paths come from a system whose variable names ignore letter case.
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &key : env.keys()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            value = env.value(key);
            return true;
        }
    }
    return false;
}

} // namespace

QString expandEnvironmentStrings(const QString &text, int maxLength)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(u'%', i + 1);
        QString value;
        if (close > i && lookUp(text.mid(i + 1, close - i - 1), value)) {
            out += value;
            i = close + 1;
            continue;
        }
        // Not a variable: keep the '%' and scan on from the next character, so that a later
        // "%NAME%" is still found.
        out += c;
        ++i;
    }
    if (maxLength > 0 && out.size() >= maxLength)
        return QString();
    return out;
}

} // namespace hvsys
