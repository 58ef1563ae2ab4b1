// The fields of a recordset and writing through it: values, parameters, bound members, the
// edit buffer, Update with its optimistic check, Delete.
#include "RecordsetImpl.h"

#include "Errors.h"
#include "RowWriter.h"
#include "SqlValue.h"

#include "hvdb/DaoQueryDef.h"

#include <algorithm>

namespace hvdb {

namespace {

// A column DEFAULT that is a plain literal, as the buffer of a new row shows it.
Value defaultValue(const QString &sql, int daoType)
{
    QString s = sql.trimmed();
    while (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')')))
        s = s.mid(1, s.size() - 2).trimmed();
    if (s.isEmpty() || s.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return Value();
    if (s.size() >= 2 && s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\''))) {
        QString text = s.mid(1, s.size() - 2);
        text.replace(QStringLiteral("''"), QStringLiteral("'"));
        return Value(text);
    }
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok)
        return Value();
    switch (daoType) {
    case dbBoolean:
        return Value(d != 0.0);
    case dbByte:
        return Value(std::uint8_t(d));
    case dbInteger:
    case dbLong:
        return Value(std::int32_t(d));
    case dbCurrency:
        return Value(Currency::fromDouble(d));
    case dbSingle:
        return Value(float(d));
    case dbDate: {
        OleDate o;
        o.days = d;
        return Value(o);
    }
    case dbText:
    case dbMemo:
        return Value(s);
    default:
        return Value(d);
    }
}

} // namespace

int RecordsetImpl::fieldIndex(const QString &name) const
{
    requireOpen();
    // Callers name the same fields row after row: the names as written are kept.
    if (const auto it = m_namesAsWritten.constFind(name); it != m_namesAsWritten.constEnd())
        return *it;
    const int index = m_names.value(plainName(name), -1);
    if (m_namesAsWritten.size() < kNamesAsWritten)
        m_namesAsWritten.insert(name, index);
    return index;
}

int RecordsetImpl::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throwDaoError(errItemNotFound, name);
    return i;
}

Value RecordsetImpl::currentValue(int index)
{
    requireCurrent();
    reloadIfStale();
    switch (m_source) {
    case Source::Filler:
        return columnValue(m_filler.get(), index, m_types[size_t(index)]);
    case Source::Cells:
        return m_cells.value(m_pos, size_t(index));
    case Source::Buffer:
        return m_row[size_t(index)];
    case Source::Deleted:
        throwDaoError(errRecordDeleted);
    case Source::None:
        break;
    }
    throwDaoError(errNoCurrentRecord);
}

Value RecordsetImpl::fieldValue(int index)
{
    // The common case of a scan: the row is still on the reading statement.
    if (m_source == Source::Filler && m_editMode == dbEditNone && index >= 0
        && size_t(index) < m_columns)
        return columnValue(m_filler.get(), index, m_types[size_t(index)]);
    requireOpen();
    if (index < 0 || size_t(index) >= m_columns)
        throwDaoError(errItemNotFound, QString::number(index));
    if (m_editMode != dbEditNone)
        return m_edit[size_t(index)];
    return currentValue(index);
}

void RecordsetImpl::setFieldValue(int index, const Value &value)
{
    requireOpen();
    if (index < 0 || size_t(index) >= m_columns)
        throwDaoError(errItemNotFound, QString::number(index));
    if (m_editMode == dbEditNone)
        throwDaoError(errUpdateWithoutEdit);
    const jet::OutputColumn &c = m_tr->columns[size_t(index)];
    if (!c.updatable || c.baseTable < 0)
        throwDaoError(errFieldNotUpdatable);
    // Every field showing the same column shows the new value.
    m_edit[size_t(index)] = value;
    for (const int other : m_sameColumn[size_t(index)])
        m_edit[size_t(other)] = value;
    m_editSet[size_t(index)] = true;
}

void RecordsetImpl::fieldInfo(int index, CDaoFieldInfo &info) const
{
    requireOpen();
    if (index < 0 || size_t(index) >= m_columns)
        throwDaoError(errItemNotFound, QString::number(index));
    const jet::OutputColumn &c = m_tr->columns[size_t(index)];
    info.m_strName = c.name;
    info.m_nType = m_types[size_t(index)];
    info.m_lSize = fieldSizeFromDecl(c.declType);
    info.m_strSourceTable = c.baseTable >= 0 ? m_tr->tables[size_t(c.baseTable)].table : QString();
    info.m_strSourceField = c.sourceColumn;
    info.m_bUpdatable = canUpdate() && c.updatable;
}

void RecordsetImpl::setParam(const QString &name, const Value &value)
{
    m_params[CDaoQueryDef::normalizeParamName(name)] = value;
}

Value RecordsetImpl::param(const QString &name) const
{
    const auto it = m_params.find(CDaoQueryDef::normalizeParamName(name));
    return it == m_params.end() ? Value() : it->second;
}

Value &RecordsetImpl::shadow(int index)
{
    if (size_t(index) >= m_shadow.size())
        m_shadow.resize(size_t(index) + 1);
    return m_shadow[size_t(index)];
}

int RecordsetImpl::boundField(int binding, const char *name)
{
    if (size_t(binding) >= m_bound.size())
        m_bound.resize(size_t(binding) + 1);
    BoundField &b = m_bound[size_t(binding)];
    if (b.index < 0 || b.name != name) {
        b.index = requireField(QString::fromUtf8(name));
        b.name = name;
    }
    return b.index;
}

// ---- editing ----

std::vector<Value> RecordsetImpl::defaults()
{
    if (!m_haveDefaults) {
        m_defaults.assign(m_columns, Value());
        for (size_t i = 0; i < m_columns; ++i) {
            const jet::OutputColumn &c = m_tr->columns[i];
            if (c.baseTable < 0)
                continue;
            for (const jet::SchemaColumn &s :
                 m_db->catalog().columns(m_tr->tables[size_t(c.baseTable)].table)) {
                if (s.name.compare(c.sourceColumn, Qt::CaseInsensitive) == 0) {
                    m_defaults[i] = defaultValue(s.defaultSql, m_types[i]);
                    break;
                }
            }
        }
        m_haveDefaults = true;
    }
    return m_defaults;
}

void RecordsetImpl::leaveEdit()
{
    if (m_editMode == dbEditNone)
        return;
    m_editMode = dbEditNone;
    m_edit.clear();
    m_editSet.clear();
    m_original.clear();
}

void RecordsetImpl::addNew()
{
    requireOpen();
    if (!canUpdate())
        throwDaoError(errReadOnly);
    leaveEdit();
    m_edit = defaults();
    m_editSet.assign(m_columns, false);
    m_editMode = dbEditAdd;
}

void RecordsetImpl::edit()
{
    requireOpen();
    if (!canUpdate())
        throwDaoError(errReadOnly);
    requireCurrent();
    leaveEdit();
    std::vector<Value> values;
    values.reserve(m_columns);
    for (size_t i = 0; i < m_columns; ++i)
        values.push_back(currentValue(int(i)));
    m_original = values;
    m_edit = std::move(values);
    m_editSet.assign(m_columns, false);
    m_editMode = dbEditInProgress;
}

void RecordsetImpl::cancelUpdate()
{
    requireOpen();
    if (m_editMode == dbEditNone)
        return;
    leaveEdit();
    afterMove();
}

// Optimistic locking: inside the write's transaction, the row must still hold what Edit read
// in every field of the tables about to be updated (3197 otherwise, 3167 when it is gone).
void RecordsetImpl::checkUnchanged(const std::vector<bool> &updating)
{
    if (!reread(m_pos))
        throwDaoError(errRecordDeleted);
    for (size_t i = 0; i < m_columns; ++i) {
        const int table = m_tr->columns[i].baseTable;
        if (table >= 0 && updating[size_t(table)] && !(m_row[i] == m_original[i]))
            throwDaoError(errWriteConflict);
    }
}

void RecordsetImpl::update()
{
    requireOpen();
    if (m_editMode == dbEditNone)
        throwDaoError(errUpdateWithoutEdit);
    const bool adding = m_editMode == dbEditAdd;
    if (!adding && !m_onRow) {
        leaveEdit();
        throwDaoError(errNoCurrentRecord);
    }
    RowWriter::Changes changes;
    for (size_t i = 0; i < m_columns; ++i)
        if (m_editSet[i])
            changes.emplace_back(int(i), m_edit[i]);

    m_db->suspendReaders();
    const size_t width = m_tr->tables.size();
    RowWriter::Keys keys(width, Keyset::kNullKey);
    if (!adding)
        keys.assign(m_keys.keys(m_pos), m_keys.keys(m_pos) + width);
    try {
        RowWriter::Check check;
        if (!adding)
            check = [this](const std::vector<bool> &updating) { checkUnchanged(updating); };
        keys = m_writer->write(keys, changes, adding,
                               adding ? m_insertDefaults : std::vector<InsertDefault>{}, check);
    } catch (...) {
        // A failed update leaves no edit pending (the next Edit starts afresh).
        leaveEdit();
        throw;
    }
    leaveEdit();
    // The joined rows follow the written references (a new client id names another client).
    if (const int anchor = keyAnchor(keys.data()); width > 1 && anchor >= 0) {
        if (const auto derived =
                m_writer->deriveKeys(anchor, keys[size_t(anchor)], &keys, bindParamsTo()))
            keys = *derived;
    }
    if (adding) {
        const std::int64_t serial = m_nextSerial++;
        m_keys.appendAdded(serial, keys.data());
        m_lastModified = serial;
        if (m_bof && m_eof)
            m_eof = false; // still no current record, but the next move finds the new row
    } else {
        std::copy(keys.begin(), keys.end(), m_keys.keys(m_pos));
        m_lastModified = m_keys.serial(m_pos);
        m_deletedByOthers.erase(m_lastModified);
        // The row is read again when a field is next read; bound members are loaded now.
        m_source = Source::Buffer;
        m_rowStamp = -1;
        if (m_owner && m_owner->m_nFields > 0)
            reloadIfStale();
    }
    afterMove();
}

void RecordsetImpl::deleteCurrent()
{
    requireOpen();
    if (!canUpdate() || m_deleteTable < 0)
        throwDaoError(errReadOnly);
    requireCurrent();
    leaveEdit();
    const int many = m_deleteTable;
    m_db->suspendReaders(); // also completes the keys of a row still on the reading statement
    const std::int64_t key = m_keys.keys(m_pos)[many];
    if (m_source == Source::Deleted || key == Keyset::kNullKey)
        throwDaoError(errRecordDeleted);
    m_writer->deleteRow(many, key);
    const std::int64_t serial = m_keys.serial(m_pos);
    if (m_lastModified == serial)
        m_lastModified = 0;
    if (m_pos < m_keys.readCount())
        --m_produced;
    m_keys.erase(m_pos);
    // No current record until the next move, which continues from here.
    m_onRow = false;
    m_source = Source::None;
}

} // namespace hvdb
