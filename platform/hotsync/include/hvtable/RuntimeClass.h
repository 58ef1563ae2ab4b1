#pragma once

#include <functional>
#include <memory>
#include <string>

namespace hvtable {

class CArchive;

// The base of the library's objects that files name by class: tables, schemas, fields and
// categories are created again by that name when a table file is read.
class CObject
{
public:
    virtual ~CObject();
    virtual const char *GetRuntimeClassName() const = 0;
    // Stores or loads the object's own value; nothing here.
    virtual void Serialize(CArchive &archive);
};

// Dynamic creation by class name (one registry per process).
class RuntimeClass
{
public:
    using Factory = std::function<std::unique_ptr<CObject>()>;

    // Registers (or replaces) a class; the name is the one its GetRuntimeClassName returns.
    static void Register(const std::string &name, Factory factory);
    template<class T> static void Register(const std::string &name)
    {
        Register(name, [] { return std::unique_ptr<CObject>(std::make_unique<T>()); });
    }
    static bool IsRegistered(const std::string &name);
    // A new object of the class; null when the name is not registered.
    static std::unique_ptr<CObject> CreateObject(const std::string &name);
    // The same, as T; null also when the class is not a T.
    template<class T> static std::unique_ptr<T> Create(const std::string &name)
    {
        std::unique_ptr<CObject> object = CreateObject(name);
        if (auto *typed = dynamic_cast<T *>(object.get())) {
            object.release();
            return std::unique_ptr<T>(typed);
        }
        return nullptr;
    }
};

} // namespace hvtable
