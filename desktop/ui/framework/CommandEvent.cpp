/*
 * Registers one Qt event type on first use and keeps it.
 */
#include "ui/framework/CommandEvent.h"

QEvent::Type CCommandEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
