#pragma once

#include <QEvent>

// A command posted to a command target: the id and the notification code.
class CCommandEvent : public QEvent
{
public:
    CCommandEvent(int nID, int nCode = 0) : QEvent(eventType()), m_nID(nID), m_nCode(nCode) {}

    static QEvent::Type eventType();

    int m_nID;
    int m_nCode;
};
