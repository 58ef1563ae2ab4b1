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

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

std::unique_ptr<CAcceleratorTable> make(std::vector<Entry> e)
{
    return std::make_unique<CAcceleratorTable>(std::move(e));
}

std::map<int, std::unique_ptr<CAcceleratorTable>> &tables()
{
    static std::map<int, std::unique_ptr<CAcceleratorTable>> t = [] {
        std::map<int, std::unique_ptr<CAcceleratorTable>> m;
        // Entry dialogs and their pages: Delete, More/Less, the look-up field's pick list.
        m[129] =
            make({{kCtrl, Qt::Key_D, 1024}, {kCtrl, Qt::Key_M, 1054}, {kNone, Qt::Key_F2, 32776}});
        // Item lists and their detail panes.
        m[130] = make({{kCtrl, Qt::Key_D, 32771},
                       {kCtrl, Qt::Key_F, 1011},
                       {kCtrl, Qt::Key_L, 1022},
                       {kCtrl, Qt::Key_N, 1026},
                       {kNone, Qt::Key_F2, 32776}});
        // Overviews.
        m[131] = make({{kCtrl, Qt::Key_A, 32837},
                       {kCtrl, Qt::Key_D, 32771},
                       {kCtrl, Qt::Key_E, 32772},
                       {kCtrl, Qt::Key_N, 32773},
                       {kCtrl, Qt::Key_S, 1051},
                       {kNone, Qt::Key_F2, 32776}});
        return m;
    }();
    return t;
}
} // namespace

const CAcceleratorTable *CAcceleratorTable::Load(int nID)
{
    auto it = tables().find(nID);
    return it == tables().end() ? nullptr : it->second.get();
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
