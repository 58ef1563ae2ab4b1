#pragma once

#include "hvreg/Registry.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace hvreg {

struct RegNode {
    QString name;
    QList<QPair<QString, RegValue>> values;
    std::vector<RegNode> children;

    RegNode *child(const QString &name);
    const RegNode *child(const QString &name) const;
    int valueIndex(const QString &name) const;
};

// The whole registry in memory: the root's children are the hives ("HKEY_CURRENT_USER", ...).
// Hives other than the two we use are kept as read, so rewriting the file loses nothing.
class RegTree
{
public:
    // Parses REGEDIT4 (or version 5.00) text. Lines that cannot be understood are skipped and
    // counted in badLines(); the rest is kept.
    static RegTree parse(const QByteArray &text);
    QByteArray serialize() const;
    int badLines() const { return m_badLines; }
    void markClean() { m_badLines = 0; }

    static QString hiveName(Hive hive);
    static QStringList splitPath(const QString &key);

    const RegNode *find(Hive hive, const QString &key) const;
    RegNode *findOrCreate(Hive hive, const QString &key);
    bool remove(Hive hive, const QString &key);

    // Reading one key; a missing key has no values and no subkeys.
    std::optional<RegValue> value(Hive hive, const QString &key, const QString &name) const;
    QStringList subKeyNames(Hive hive, const QString &key) const;
    QStringList valueNames(Hive hive, const QString &key) const;

private:
    RegNode *findOrCreate(const QStringList &path);
    RegNode m_root;
    int m_badLines = 0;
};

} // namespace hvreg
