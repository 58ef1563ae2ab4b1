/*
 * Groups registry edits into one locked read, change and write of the file. The outermost
 * transaction on a thread takes the lock, loads the tree and holds it until commit() or
 * destruction; ones opened inside it share that tree through root(). Edits change only memory and
 * set the dirty flag, and the outermost commit() writes the tree if that flag is set.
 */
#include "hvreg/Transaction.h"

#include "RegFile.h"
#include "RegTree.h"

#include <stdexcept>

namespace hvreg {

namespace {

// Innermost open transaction of this thread; other threads do not see it and open their own.
thread_local Transaction *t_current = nullptr;

// Names that the REGEDIT4 text cannot carry on one line are refused rather than written
// into a file that would no longer read back.
bool validName(const QString &name)
{
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

bool validKey(const QString &key)
{
    // The hive is not counted: a key of 512 parts passes, one of 513 is refused.
    return validName(key) && RegTree::splitPath(key).size() <= RegTree::kMaxDepth;
}

} // namespace

struct Transaction::Private {
    Transaction *outer = nullptr; // set when this one joined an open transaction
    Transaction *previous = nullptr;
    int fd = -1;
    RegTree tree;
    RegFile::KeepOld keepOld = RegFile::KeepOld::No;
    bool dirty = false;
    bool open = true;

    // One step is enough, because outer always points at the outermost transaction.
    Private &root() { return outer ? *outer->d : *this; }
};

Transaction::Transaction() : d(std::make_unique<Private>())
{
    d->previous = t_current;
    if (t_current) {
        // With A open, B inside it and C inside B, C gets outer A but previous B: edits go to A,
        // while closing C makes B current again.
        d->outer = t_current->d->outer ? t_current->d->outer : t_current;
    } else {
        d->fd = RegFile::lockExclusive();
        bool readFailed = false;
        d->tree = *RegFile::loadLocked(&readFailed);
        if (readFailed) {
            // Writing now would replace the file with only this transaction's values.
            RegFile::unlock(d->fd);
            d->fd = -1;
        }
        // Decided from the tree as loaded, before any edit changes it.
        d->keepOld = RegFile::keepOldFor(d->tree);
    }
    t_current = this;
}

Transaction::~Transaction()
{
    // Still open here means no commit() finished, so the outermost transaction's edits are dropped
    // with its tree.
    if (d->open) {
        d->open = false;
        RegFile::unlock(d->fd);
    }
    if (t_current == this)
        t_current = d->previous;
}

Transaction *Transaction::current()
{
    return t_current;
}

bool Transaction::isValid() const
{
    return d->outer ? d->outer->isValid() : d->fd >= 0;
}

bool Transaction::keyExists(Hive hive, const QString &key) const
{
    return d->root().tree.find(hive, key) != nullptr;
}

bool Transaction::createKey(Hive hive, const QString &key)
{
    if (!validKey(key))
        return false;
    RegTree &tree = d->root().tree;
    // Looking first keeps an existing key from setting dirty and causing a needless write.
    if (!tree.find(hive, key)) {
        tree.findOrCreate(hive, key);
        d->root().dirty = true;
    }
    return true;
}

bool Transaction::deleteKey(Hive hive, const QString &key)
{
    const bool removed = d->root().tree.remove(hive, key);
    // Or-ing keeps the flag from earlier edits when this removal finds nothing.
    d->root().dirty |= removed;
    return removed;
}

std::optional<RegValue> Transaction::queryValue(Hive hive, const QString &key,
                                                const QString &name) const
{
    return d->root().tree.value(hive, key, name);
}

bool Transaction::setValue(Hive hive, const QString &key, const QString &name, const RegValue &v)
{
    if (!validKey(key) || !validName(name))
        return false;
    RegNode *node = d->root().tree.findOrCreate(hive, key);
    const int idx = node->valueIndex(name);
    if (idx >= 0)
        node->values[idx].second = v;
    else
        node->values.append({name, v});
    d->root().dirty = true;
    return true;
}

bool Transaction::deleteValue(Hive hive, const QString &key, const QString &name)
{
    // find() is used because findOrCreate() would add the missing key.
    RegNode *node = const_cast<RegNode *>(d->root().tree.find(hive, key));
    if (!node)
        return false;
    const int idx = node->valueIndex(name);
    if (idx < 0)
        return false;
    node->values.removeAt(idx);
    d->root().dirty = true;
    return true;
}

QStringList Transaction::subKeys(Hive hive, const QString &key) const
{
    return d->root().tree.subKeyNames(hive, key);
}

QStringList Transaction::valueNames(Hive hive, const QString &key) const
{
    return d->root().tree.valueNames(hive, key);
}

bool Transaction::commit()
{
    // Stepping back first means later Registry calls no longer join this transaction, even if the
    // write fails.
    if (t_current == this)
        t_current = d->previous;
    if (d->outer)
        return d->outer->isValid();
    if (!d->open)
        return false;
    bool ok = d->fd >= 0;
    // With no edits the file is left alone and the commit still succeeds.
    if (ok && d->root().dirty)
        ok = RegFile::writeLocked(d->tree, d->keepOld);
    d->open = false;
    RegFile::unlock(d->fd);
    d->fd = -1;
    return ok;
}

} // namespace hvreg
