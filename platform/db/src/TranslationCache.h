#pragma once

// The translations of one connection's statement texts, least recently used out first. Internal.

#include "Statement.h"
#include "jet/JetTranslator.h"

#include <QHash>
#include <QString>

#include <list>
#include <memory>
#include <set>
#include <vector>

namespace hvdb {

class TranslationCache
{
public:
    struct Entry {
        std::shared_ptr<const jet::Translation> translation;
        std::set<QString> implicitParams; // the names the translation took as parameters
        // For texts of one literal shape: their statement, prepared once, and the parameter
        // index of each literal.
        Statement stmt;
        std::vector<int> literalIndexes;
        bool prepares = false; // the translation has been prepared without an error
    };

    // A few hundred texts: the programs' own statements stay, one-off texts pass through.
    static constexpr qsizetype kCapacity = 256;

    explicit TranslationCache(qsizetype capacity = kCapacity) : m_capacity(capacity) {}

    // The entry under `key`, made the most recently used; nullptr when there is none.
    Entry *find(const QString &key);
    // Stores `entry` under `key` (replacing one there), dropping the least recently used entry
    // beyond the capacity. The reference stays valid until the next insert or clear.
    Entry &insert(const QString &key, Entry entry);
    void clear();
    qsizetype size() const { return m_index.size(); }

private:
    using Item = std::pair<QString, Entry>;
    std::list<Item> m_items; // most recently used first
    QHash<QString, std::list<Item>::iterator> m_index;
    qsizetype m_capacity;
};

} // namespace hvdb
