#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace hvreg {

// Value types of the registry. Other type numbers read from a file are kept as raw bytes.
enum ValueType : int { REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4 };

enum class Hive { CurrentUser, ClassesRoot };

struct RegValue {
    ValueType type = REG_NONE;
    std::variant<std::monostate, QString, std::uint32_t, QByteArray> data;

    static RegValue sz(const QString &s) { return {REG_SZ, s}; }
    static RegValue expandSz(const QString &s) { return {REG_EXPAND_SZ, s}; }
    static RegValue dword(std::uint32_t v) { return {REG_DWORD, v}; }
    static RegValue binary(const QByteArray &b) { return {REG_BINARY, b}; }

    QString toString() const;      // SZ/EXPAND_SZ text; DWORD in decimal
    std::uint32_t toDword() const; // DWORD; 0 otherwise
    QByteArray toBinary() const;   // BINARY (and raw other types); empty otherwise

    bool operator==(const RegValue &other) const = default;
};

// The per-user registry file: ${XDG_CONFIG_HOME:-~/.config}/horavant/registry.reg (REGEDIT4).
// Every call reads the file under a shared lock; writes take the exclusive lock, re-read the
// file and replace it atomically, so that programs writing at the same time lose nothing.
// Key and value names ignore letter case; key paths use backslashes
// ("Software\\Pemrik Software\\Horavant"); the empty value name is the key's default value (@).
//
// Names and values written read back exactly, as do those of a file another program wrote; a
// rewrite that would change that file's bytes keeps it as "registry.reg.orig" first (a file
// with lines that cannot be read, keys deeper than 512 levels among them, as
// "registry.reg.corrupt").
//
// While a Transaction is open on this thread, these functions read and write that
// transaction's state instead of the file.
class Registry
{
public:
    static QString filePath();

    static bool keyExists(Hive hive, const QString &key);
    // With missing parents. False for a key deeper than 512 levels or names holding control
    // characters (as for setValue), or when the file could not be written.
    static bool createKey(Hive hive, const QString &key);
    static bool deleteKey(Hive hive, const QString &key); // with its subkeys

    static std::optional<RegValue> queryValue(Hive hive, const QString &key, const QString &name);
    // Creates the key when missing. False when the file could not be written.
    static bool setValue(Hive hive, const QString &key, const QString &name, const RegValue &v);
    static bool deleteValue(Hive hive, const QString &key, const QString &name);

    // Names of the direct subkeys / values of a key, in file order; empty when the key is missing.
    static QStringList subKeys(Hive hive, const QString &key);
    static QStringList valueNames(Hive hive, const QString &key);
};

} // namespace hvreg
