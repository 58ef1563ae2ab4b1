/*
 * Turns status codes into readable texts and throws them as DispatchException, for callers that
 * have only a bare status to report.
 */
#pragma once

#include "hvauto/DispatchException.h"
#include "hvauto/PluginApi.h"

#include <QString>

namespace hvauto {

// The framework's texts for the failures that carry no description of their own.
inline QString statusText(HvResult status)
{
    switch (status) {
    case HV_DISP_E_MEMBERNOTFOUND:
        return QStringLiteral("Member not found.");
    case HV_DISP_E_TYPEMISMATCH:
        return QStringLiteral("Type mismatch.");
    case HV_DISP_E_UNKNOWNNAME:
        return QStringLiteral("Unknown name.");
    case HV_DISP_E_BADPARAMCOUNT:
        return QStringLiteral("Invalid number of parameters.");
    case HV_E_OUTOFMEMORY:
        return QStringLiteral("Out of memory.");
    case HV_E_NOTIMPL:
        return QStringLiteral("Not implemented.");
    case HV_CLASS_E_CLASSNOTAVAILABLE:
        return QStringLiteral("Class not available.");
    default:
        // Unlisted codes show their raw 32 bits as eight zero-padded hex digits: 5 reads
        // "0x00000005". The cast keeps a negative status from being formatted as a signed number.
        return QStringLiteral("Unspecified error (0x%1).")
            .arg(quint32(status), 8, 16, QLatin1Char('0'));
    }
}

[[noreturn]] inline void throwStatus(HvResult status)
{
    // The numeric status goes along with the text, so a handler need not parse the message.
    throw DispatchException(statusText(status), 0, QString(), status);
}

} // namespace hvauto
