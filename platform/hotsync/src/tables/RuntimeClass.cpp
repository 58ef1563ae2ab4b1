/*
 * Maps class names to factories so that objects can be created from a name. One registry behind
 * one mutex serves all callers, and registering a name again replaces its factory.
 */
#include "hvtable/RuntimeClass.h"

#include <map>
#include <mutex>

namespace hvtable {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, RuntimeClass::Factory> factories;
};

Registry &registry()
{
    // Built on first use, so registrations made during static initialisation find it ready.
    static Registry r;
    return r;
}

} // namespace

CObject::~CObject() = default;

void CObject::Serialize(CArchive &) {}

void RuntimeClass::Register(const std::string &name, Factory factory)
{
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().factories[name] = std::move(factory);
}

bool RuntimeClass::IsRegistered(const std::string &name)
{
    std::lock_guard<std::mutex> lock(registry().mutex);
    return registry().factories.count(name) != 0;
}

std::unique_ptr<CObject> RuntimeClass::CreateObject(const std::string &name)
{
    // The factory is copied and run after the lock is released; the mutex isn't recursive, so a
    // factory using the registry under it would deadlock.
    Factory factory;
    {
        std::lock_guard<std::mutex> lock(registry().mutex);
        const auto it = registry().factories.find(name);
        if (it == registry().factories.end())
            return nullptr;
        factory = it->second;
    }
    return factory();
}

} // namespace hvtable
