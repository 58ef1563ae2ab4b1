/*
 * Serves single registry reads and writes, joining whatever transaction is open on the calling
 * thread. A read asks that transaction first, so it sees edits not yet in the file; with none open
 * it looks in the tree from RegFile::read(). Writes go through writeOnce(), which edits the open
 * transaction or commits one of its own.
 */
#include "hvreg/Registry.h"
#include "hvreg/Transaction.h"

#include "RegFile.h"
#include "RegTree.h"

namespace hvreg {

namespace {

// One write outside any transaction: a transaction of its own.
template<typename Fn> bool writeOnce(Fn &&fn)
{
    // Inside an open transaction, true means only that the edit was taken; it reaches the file
    // when the outermost transaction commits.
    if (Transaction *t = Transaction::current())
        return fn(*t);
    Transaction t;
    // A refused edit returns before commit(), so the destructor releases the lock and nothing is
    // written.
    if (!fn(t))
        return false;
    return t.commit();
}

} // namespace

QString RegValue::toString() const
{
    if (const QString *s = std::get_if<QString>(&data))
        return *s;
    if (const std::uint32_t *v = std::get_if<std::uint32_t>(&data))
        return QString::number(*v);
    return QString();
}

std::uint32_t RegValue::toDword() const
{
    // Text is not converted: a value holding the text "16" gives 0.
    if (const std::uint32_t *v = std::get_if<std::uint32_t>(&data))
        return *v;
    return 0;
}

QByteArray RegValue::toBinary() const
{
    if (const QByteArray *b = std::get_if<QByteArray>(&data))
        return *b;
    return QByteArray();
}

QString Registry::filePath()
{
    return RegFile::path();
}

bool Registry::keyExists(Hive hive, const QString &key)
{
    if (const Transaction *t = Transaction::current())
        return t->keyExists(hive, key);
    return RegFile::read()->find(hive, key) != nullptr;
}

bool Registry::createKey(Hive hive, const QString &key)
{
    // A key that already exists is answered without taking the exclusive lock.
    if (!Transaction::current() && keyExists(hive, key))
        return true;
    return writeOnce([&](Transaction &t) { return t.createKey(hive, key); });
}

bool Registry::deleteKey(Hive hive, const QString &key)
{
    if (!Transaction::current() && !keyExists(hive, key))
        return false;
    return writeOnce([&](Transaction &t) { return t.deleteKey(hive, key); });
}

std::optional<RegValue> Registry::queryValue(Hive hive, const QString &key, const QString &name)
{
    if (const Transaction *t = Transaction::current())
        return t->queryValue(hive, key, name);
    return RegFile::read()->value(hive, key, name);
}

bool Registry::setValue(Hive hive, const QString &key, const QString &name, const RegValue &v)
{
    return writeOnce([&](Transaction &t) { return t.setValue(hive, key, name, v); });
}

bool Registry::deleteValue(Hive hive, const QString &key, const QString &name)
{
    // A missing value is answered without the lock. Otherwise t.deleteValue() looks again under
    // it, as the file may have changed since this check.
    if (!Transaction::current() && !queryValue(hive, key, name))
        return false;
    return writeOnce([&](Transaction &t) { return t.deleteValue(hive, key, name); });
}

QStringList Registry::subKeys(Hive hive, const QString &key)
{
    if (const Transaction *t = Transaction::current())
        return t->subKeys(hive, key);
    return RegFile::read()->subKeyNames(hive, key);
}

QStringList Registry::valueNames(Hive hive, const QString &key)
{
    if (const Transaction *t = Transaction::current())
        return t->valueNames(hive, key);
    return RegFile::read()->valueNames(hive, key);
}

} // namespace hvreg
