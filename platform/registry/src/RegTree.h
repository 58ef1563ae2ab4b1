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
//
// Names and values round-trip exactly: bytes that are not UTF-8 are carried as the code points
// U+DC80..U+DCFF and written back as the bytes they were, a path that would read as a
// deletion entry ("[-...") is written with a leading backslash.
class RegTree
{
public:
    // Windows keeps keys at most 512 levels below their hive; deeper ones are refused.
    static constexpr int kMaxDepth = 512;

    // Parses REGEDIT4 (or version 5.00) text. Lines that cannot be understood (deeper keys
    // among them) are skipped and counted in badLines(); the rest is kept.
    static RegTree parse(const QByteArray &text);
    QByteArray serialize() const;
    int badLines() const { return m_badLines; }
    // Whether serialize() gives back the parsed text byte for byte: false for a file another
    // program wrote in its own way (line ends, order, comments, deletion entries, ...).
    bool canonical() const { return m_canonical; }
    void markClean()
    {
        m_badLines = 0;
        m_canonical = true;
    }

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
    RegNode *openSection(const QString &line);
    RegNode m_root;
    int m_badLines = 0;
    bool m_canonical = true;
};

// The file's bytes as text: UTF-8, with every byte that is not part of a valid sequence as
// U+DC00 + the byte. encodeText() is its inverse.
QString decodeText(const QByteArray &bytes);
QByteArray encodeText(const QString &text);

} // namespace hvreg
