/*
 * Keeps what the host remembers between runs: the PC's id in the registry, and a group per conduit
 * in conduits.ini. The object holds only the file's path; each method that uses the file opens its
 * own QSettings, whose destructor writes changes back. chooseSyncType() reads no state itself and
 * works on what the caller passes in.
 */
#include "HostState.h"

#include "ConduitRegistration.h"
#include "hvreg/Registry.h"

#include <QRandomGenerator>
#include <QSettings>

using hvreg::Hive;
using hvreg::Registry;

namespace {

// The creator is padded to eight hex digits, so the names have a fixed length: 0x1A gives
// "Conduit0000001A".
QString section(std::uint32_t creator)
{
    return QStringLiteral("Conduit")
        + QStringLiteral("%1").arg(creator, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

HostState::HostState(const QString &userFolder)
    : m_file(userFolder + QStringLiteral("/conduits.ini"))
{}

std::uint32_t HostState::pcId()
{
    const QString key = ConduitRegistration::ensureManagerKey() + QStringLiteral("\\Core");
    const auto stored = Registry::queryValue(Hive::CurrentUser, key, QStringLiteral("PCId"));
    // A value of another type, or 0, counts as no id and is replaced.
    if (stored && stored->type == hvreg::REG_DWORD && stored->toDword() != 0)
        return stored->toDword();
    std::uint32_t id = 0;
    // 0 must stay unused: runSync() takes a last PC of 0 to mean a first sync.
    while (id == 0)
        id = QRandomGenerator::system()->generate();
    Registry::setValue(Hive::CurrentUser, key, QStringLiteral("PCId"), hvreg::RegValue::dword(id));
    return id;
}

std::optional<int> HostState::chosenSyncType(std::uint32_t creator, bool consume)
{
    QSettings s(m_file, QSettings::IniFormat);
    s.beginGroup(section(creator));
    bool ok = false;
    const int next = s.value(QStringLiteral("Next")).toInt(&ok);
    // A missing value leaves ok false, which tells it apart from a stored choice of 0.
    if (ok) {
        if (consume)
            s.remove(QStringLiteral("Next"));
        return next;
    }
    const int permanent = s.value(QStringLiteral("Permanent")).toInt(&ok);
    return ok ? std::optional<int>(permanent) : std::nullopt;
}

void HostState::storeChoice(std::uint32_t creator, int syncType, int permanence)
{
    QSettings s(m_file, QSettings::IniFormat);
    s.beginGroup(section(creator));
    if (permanence == 2) {
        s.setValue(QStringLiteral("Next"), syncType);
    } else {
        s.setValue(QStringLiteral("Permanent"), syncType);
        // A pending next-sync-only choice left here would win over the new permanent one.
        s.remove(QStringLiteral("Next"));
    }
}

bool HostState::needsSlowSync(std::uint32_t creator) const
{
    QSettings s(m_file, QSettings::IniFormat);
    return s.value(section(creator) + QStringLiteral("/NeedsSlowSync")).toBool();
}

void HostState::setNeedsSlowSync(std::uint32_t creator, bool needed)
{
    QSettings s(m_file, QSettings::IniFormat);
    s.setValue(section(creator) + QStringLiteral("/NeedsSlowSync"), needed);
}

int chooseSyncType(std::optional<int> override, std::optional<int> choice, bool samePC,
                   bool needsSlow)
{
    if (override)
        return *override;
    // An override of 0 is final, but a choice of 0 is not: with another PC or a slow-sync mark the
    // result is 1.
    if (choice && *choice != 0)
        return *choice;
    return !samePC || needsSlow ? 1 : 0;
}
