#pragma once

// The value conversions the desktop access of the time entries and the expenses shares between
// the local records (Windows-1252 texts) and the desktop's columns.

#include "ConduitRecord.h"
#include "DbApiDataSource.h"
#include "hvdb/Value.h"
#include "hvsys/System.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

namespace dbapi_entry {

// The field's text (empty when missing).
inline std::string text(const CConduitRecord &r, int field)
{
    std::string s;
    r.GetString(s, field);
    return s;
}

// The field's number (0 when missing).
inline std::int32_t integer(const CConduitRecord &r, int field)
{
    std::int32_t v = 0;
    r.GetInteger(v, field);
    return v;
}

// The field's text as the desktop's name.
inline QString name(const CConduitRecord &r, int field)
{
    return hvsys::fromCp1252(QByteArray::fromStdString(text(r, field)));
}

// A text column's value: NULL for an empty text.
inline hvdb::Value textOrNull(const std::string &s)
{
    return s.empty() ? hvdb::Value() : hvdb::Value(hvsys::fromCp1252(QByteArray::fromStdString(s)));
}

// A key column's value: NULL for the no-id value.
inline hvdb::Value idOrNull(std::int32_t id)
{
    return id == CDbApiDataSource::kNoId ? hvdb::Value() : hvdb::Value(id);
}

} // namespace dbapi_entry
