#pragma once

#include "hvreg/Registry.h"

#include <memory>

namespace hvreg {

class RegTree;

// A read-modify-write of the registry file as one step: the constructor takes the file's
// exclusive lock and reads it, commit() writes every change at once. Without commit() the
// changes are dropped. Other programs wait for the lock meanwhile, so a search such as "the
// first free Notifier<n>" followed by its write cannot race with another writer.
//
// The Registry functions called on the same thread while the transaction is open work on it.
// A transaction opened while another is open on the same thread joins the outer one: its
// commit() does nothing and the outer one decides.
class Transaction
{
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False when the lock could not be taken (the changes would not be written).
    bool isValid() const;

    bool keyExists(Hive hive, const QString &key) const;
    bool createKey(Hive hive, const QString &key);
    bool deleteKey(Hive hive, const QString &key);
    std::optional<RegValue> queryValue(Hive hive, const QString &key, const QString &name) const;
    bool setValue(Hive hive, const QString &key, const QString &name, const RegValue &v);
    bool deleteValue(Hive hive, const QString &key, const QString &name);
    QStringList subKeys(Hive hive, const QString &key) const;
    QStringList valueNames(Hive hive, const QString &key) const;

    // Writes the file (temporary file + rename); false when that failed. Ends the transaction.
    bool commit();

    // The innermost open transaction of this thread, or null.
    static Transaction *current();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace hvreg
