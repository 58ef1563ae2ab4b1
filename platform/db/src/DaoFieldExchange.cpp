/*
 * Moves values between a recordset's fields and the bound members of its subclass. Each DFX
 * function supplies a type's no-value and two conversions to exchange(), which acts on the
 * operation the field exchange object carries. A shadow copy per output column remembers the last
 * loaded or marked value, so that storing writes only members that differ from it.
 */
#include "hvdb/DaoRecordset.h"

#include "RecordsetImpl.h"

namespace hvdb {

namespace {

// One bound member: T is the member's type; `load` maps a field value to it (the no-value
// conventions for NULL), `store` maps it back (a no-value writes NULL).
template<typename T, typename Load, typename Store>
void exchange(CDaoFieldExchange *fx, const char *name, T &member, const T &noValue, Load load,
              Store store)
{
    // Parameters return before the counter below moves, so they take no binding index and can
    // stand anywhere among the columns.
    if (fx->m_nFieldType == CDaoFieldExchange::param) {
        if (fx->m_nOperation == CDaoFieldExchange::StoreParam)
            fx->m_prs->SetParamValue(QString::fromUtf8(name), store(member, true));
        return;
    }
    if (fx->m_nFieldType != CDaoFieldExchange::outputColumn)
        return;
    RecordsetImpl *rs = fx->m_prs->impl();
    // Advances for every output column in every operation. A DoFieldExchange must therefore name
    // its columns in the same order each time, and each pass needs a fresh exchange object
    // starting at 0.
    const int binding = fx->m_nField++;
    Value &shadow = rs->shadow(binding);
    switch (fx->m_nOperation) {
    case CDaoFieldExchange::LoadField:
        member = load(rs->fieldValue(rs->boundField(binding, name)));
        // The shadow holds the member's form, not the field's: a NULL long is kept as kNoId, so an
        // untouched member compares equal and is not written.
        shadow = Value(member);
        break;
    case CDaoFieldExchange::SetDefaults:
        member = noValue;
        // With the shadow also at the no-value, a new row gets only the members set afterwards.
        shadow = Value(member);
        break;
    case CDaoFieldExchange::MarkChanged:
        // Takes the current member as the baseline; changes made before this point are not
        // written.
        shadow = Value(member);
        break;
    case CDaoFieldExchange::StoreField:
        // Example for a long loaded as 5: left at 5 nothing is written, 7 writes 7, and kNoId
        // writes NULL.
        if (!(Value(member) == shadow))
            rs->setFieldValue(rs->boundField(binding, name), store(member, false));
        break;
    default:
        break;
    }
}

} // namespace

void DFX_Bool(CDaoFieldExchange *pFX, const char *name, bool &value)
{
    exchange(
        pFX, name, value, false, [](const Value &v) { return !v.isNull() && v.toBool(); },
        [](bool b, bool) { return Value(b); });
}

void DFX_Byte(CDaoFieldExchange *pFX, const char *name, std::uint8_t &value)
{
    // NULL loads as 0 and 0 is stored as 0. A NULL field whose member stays 0 still remains NULL,
    // because the shadow comparison skips it.
    exchange(
        pFX, name, value, std::uint8_t(0),
        [](const Value &v) { return v.isNull() ? std::uint8_t(0) : std::uint8_t(v.toLong()); },
        [](std::uint8_t b, bool) { return Value(b); });
}

void DFX_Long(CDaoFieldExchange *pFX, const char *name, std::int32_t &value)
{
    // Only columns turn kNoId into NULL; a parameter holding it passes the number itself, so a
    // query can compare against it.
    exchange(
        pFX, name, value, kNoId, [](const Value &v) { return v.isNull() ? kNoId : v.toLong(); },
        [](std::int32_t l, bool param) { return !param && l == kNoId ? Value() : Value(l); });
}

void DFX_Single(CDaoFieldExchange *pFX, const char *name, float &value)
{
    exchange(
        pFX, name, value, kNoSingle,
        [](const Value &v) { return v.isNull() ? kNoSingle : v.toSingle(); },
        [](float f, bool param) { return !param && f == kNoSingle ? Value() : Value(f); });
}

void DFX_Double(CDaoFieldExchange *pFX, const char *name, double &value)
{
    exchange(
        pFX, name, value, 0.0, [](const Value &v) { return v.isNull() ? 0.0 : v.toDouble(); },
        [](double d, bool) { return Value(d); });
}

void DFX_Currency(CDaoFieldExchange *pFX, const char *name, Currency &value)
{
    // The null flag tells NULL from an amount of zero. Unlike the sentinel types, a null member
    // also gives NULL as a parameter.
    Currency none;
    none.null = true;
    exchange(
        pFX, name, value, none,
        [none](const Value &v) { return v.isNull() ? none : v.toCurrency(); },
        [](const Currency &c, bool) { return c.null ? Value() : Value(c); });
}

void DFX_DateTime(CDaoFieldExchange *pFX, const char *name, OleDate &value)
{
    OleDate none;
    none.null = true;
    exchange(
        pFX, name, value, none, [none](const Value &v) { return v.isNull() ? none : v.toDate(); },
        [](const OleDate &d, bool) { return d.null ? Value() : Value(d); });
}

void DFX_Text(CDaoFieldExchange *pFX, const char *name, QString &value)
{
    // Empty text is written to a column as NULL but passed to a parameter as "".
    exchange(
        pFX, name, value, QString(),
        [](const Value &v) { return v.isNull() ? QString() : v.toString(); },
        [](const QString &s, bool param) { return !param && s.isEmpty() ? Value() : Value(s); });
}

} // namespace hvdb
