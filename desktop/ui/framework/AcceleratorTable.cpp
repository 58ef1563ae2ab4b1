#include "ui/framework/AcceleratorTable.h"

#include "ui/framework/CmdTarget.h"

#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>

namespace {

using Entry = CAcceleratorTable::Entry;

struct Host {
    QPointer<QWidget> widget;
    int table;
    CCmdTarget *target;
};

QHash<const QWidget *, Host> &hosts()
{
    static QHash<const QWidget *, Host> h;
    return h;
}

// The tables loaded or registered so far.
std::map<int, std::unique_ptr<CAcceleratorTable>> &tables()
{
    static std::map<int, std::unique_ptr<CAcceleratorTable>> t;
    return t;
}

} // namespace

const CAcceleratorTable *CAcceleratorTable::Load(int nID)
{
    auto it = tables().find(nID);
    if (it != tables().end())
        return it->second.get();
    const std::vector<Entry> *keys = FindAcceleratorTable(nID);
    if (!keys)
        return nullptr;
    return tables().emplace(nID, std::make_unique<CAcceleratorTable>(*keys)).first->second.get();
}

void CAcceleratorTable::Register(int nID, std::vector<Entry> entries)
{
    tables()[nID] = std::make_unique<CAcceleratorTable>(std::move(entries));
}

int CAcceleratorTable::Translate(const QKeyEvent *event) const
{
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    for (const Entry &e : m_entries) {
        if (e.key == event->key() && e.modifiers == mods)
            return e.command;
    }
    return 0;
}

void CAcceleratorTable::Attach(QWidget *host, int nID, CCmdTarget *pTarget)
{
    hosts().insert(host, {host, nID, pTarget});
    QObject::connect(host, &QObject::destroyed, [host] { hosts().remove(host); });
}

void CAcceleratorTable::Detach(QWidget *host)
{
    hosts().remove(host);
}

bool CAcceleratorTable::TranslateFor(QWidget *receiver, const QKeyEvent *event, int &command,
                                     CCmdTarget *&target)
{
    if (hosts().isEmpty())
        return false;
    for (QWidget *w = receiver; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto it = hosts().constFind(w);
        if (it == hosts().constEnd() || !it->widget)
            continue;
        if (const CAcceleratorTable *t = Load(it->table)) {
            if (const int cmd = t->Translate(event)) {
                command = cmd;
                target = it->target;
                return true;
            }
        }
    }
    return false;
}
