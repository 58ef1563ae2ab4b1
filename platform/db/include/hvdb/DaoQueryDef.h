#pragma once

#include "hvdb/Value.h"

#include <QString>
#include <QStringList>

#include <map>

namespace hvdb {

class CDaoDatabase;

// A temporary (unnamed) or stored query with parameters set by name.
// "[name]" and "name" are the same parameter; names ignore letter case.
class CDaoQueryDef
{
public:
    explicit CDaoQueryDef(CDaoDatabase *db);
    ~CDaoQueryDef();

    // An empty name makes a temporary query; a name stores it in the file (3012 if it exists).
    void Create(const QString &name, const QString &jetSql);
    // Opens a stored query by name: 3265 when missing.
    void Open(const QString &name);
    void Close();
    bool IsOpen() const { return m_open; }

    QString GetName() const { return m_name; }
    QString GetSQL() const { return m_sql; }
    bool IsTemporary() const { return m_name.isEmpty(); }
    CDaoDatabase *database() const { return m_db; }

    // Declared (PARAMETERS clause) and implicit parameters of the text.
    QStringList GetParameterNames() const;
    void SetParamValue(const QString &name, const Value &value); // 3265 unknown name
    Value GetParamValue(const QString &name) const;
    // Values set so far, by normalised name.
    const std::map<QString, Value> &paramValues() const { return m_params; }
    // A stored query's hints for recordsets opened on it ("insert-defaults=tblSync.TableId=5").
    const QString &options() const { return m_options; }

    void Execute(int options = 0);
    long GetRecordsAffected() const { return m_affected; }

    // Normalised parameter name: brackets stripped, lower case.
    static QString normalizeParamName(const QString &name);

private:
    CDaoDatabase *m_db;
    QString m_name;
    QString m_sql;
    QString m_options;
    bool m_open = false;
    std::map<QString, Value> m_params;
    long m_affected = 0;
};

} // namespace hvdb
