// The reading side of a recordset: the reading statement and its keys statement, resuming
// after they stepped aside, reading ahead, and re-reading rows by their keys.
#include "RecordsetImpl.h"

#include "Errors.h"
#include "SqlValue.h"

#include <algorithm>

namespace hvdb {

bool RecordsetImpl::readKeysOfRow(std::int64_t *keys) const
{
    sqlite3_stmt *st = reader();
    const std::vector<int> &columns = m_keysActive ? m_keysColumns : m_keyColumns;
    if (!m_anchoredSql.isEmpty()) {
        const int many = m_tr->manySideTable;
        const int col = columns[size_t(many)];
        const std::int64_t key = sqlite3_column_int64(st, col);
        if (key != 0 || sqlite3_column_type(st, col) != SQLITE_NULL) {
            keys[many] = key;
            return true;
        }
        if (m_keysActive)
            return false;
        // No row of the many side (an outer join): this row is found by all its keys.
    }
    for (size_t t = 0; t < columns.size(); ++t) {
        const int col = columns[t];
        if (col < 0) {
            keys[t] = Keyset::kNullKey;
            continue;
        }
        // Keys are rarely 0: only then is it worth asking whether it was NULL.
        const std::int64_t key = sqlite3_column_int64(st, col);
        keys[t] = key == 0 && sqlite3_column_type(st, col) == SQLITE_NULL ? Keyset::kNullKey : key;
    }
    return true;
}

void RecordsetImpl::prepareKeysStatement()
{
    m_keysSql.clear();
    m_keysColumns.assign(m_keyColumns.size(), -1);
    const int many = m_tr->manySideTable;
    // Rows are told apart by the key of the many side when the statement runs anew.
    if (m_mode != Mode::Keys || many < 0 || m_keyColumns[size_t(many)] < 0)
        return;
    sqlite3_stmt *full = m_filler.get();
    QStringList names;
    for (int i = 0; i < sqlite3_column_count(full); ++i)
        names << QString::fromUtf8(sqlite3_column_name(full, i)).toLower();
    QStringList picked;
    for (size_t t = 0; t < m_keyColumns.size(); ++t) {
        const int col = m_keyColumns[t];
        // With an anchor the key of the many side finds the row: the joins can go.
        if (col < 0 || (!m_anchoredSql.isEmpty() && int(t) != many))
            continue;
        // The outer statement names the columns of the inner one: they must be unique.
        if (names.count(names[col]) != 1)
            return;
        m_keysColumns[t] = int(picked.size());
        picked << quoteIdentifier(QString::fromUtf8(sqlite3_column_name(full, col)));
    }
    m_keysSql = QStringLiteral("SELECT ") + picked.join(QStringLiteral(", "))
        + QStringLiteral(" FROM (") + m_tr->sql + QLatin1Char(')');
}

// Goes on reading with the keys statement: the next fetch re-runs it and passes over the rows
// taken. False when there is none (the full statement reads on).
bool RecordsetImpl::useKeysStatement()
{
    if (m_keysActive)
        return true;
    if (m_keysSql.isEmpty() || m_fillerDone)
        return false;
    if (!m_keysFiller
        && m_keysFiller.prepare(m_db->db(), m_keysSql, SQLITE_PREPARE_PERSISTENT) != SQLITE_OK) {
        m_keysSql.clear();
        return false;
    }
    if (m_fillerLive) {
        materialise();
        sqlite3_reset(m_filler.get());
        m_fillerLive = false;
    }
    sqlite3_reset(m_keysFiller.get());
    sqlite3_clear_bindings(m_keysFiller.get());
    m_db->bindParams(m_keysFiller.get(), *m_tr, m_params);
    m_keysActive = true;
    return true;
}

bool RecordsetImpl::isAddedRow(const std::int64_t *keys) const
{
    const int many = m_tr->manySideTable;
    return m_keys.hasAdded() && many >= 0 && keys[many] != Keyset::kNullKey
        && m_keys.addedHasKey(size_t(many), keys[many]);
}

bool RecordsetImpl::isKnownRow(const std::int64_t *keys) const
{
    if (!m_dedupe)
        return isAddedRow(keys);
    const int many = m_tr->manySideTable;
    if (keys[many] != Keyset::kNullKey)
        return m_seen.count(keys[many]) > 0;
    return m_seenWithoutMany.count(RowWriter::Keys(keys, keys + m_keys.keyWidth())) > 0;
}

void RecordsetImpl::markSeen(const std::int64_t *keys)
{
    const int many = m_tr->manySideTable;
    if (keys[many] != Keyset::kNullKey)
        m_seen.insert(keys[many]);
    else
        m_seenWithoutMany.insert(RowWriter::Keys(keys, keys + m_keys.keyWidth()));
}

// Re-runs the reading statement and passes over the rows taken already.
bool RecordsetImpl::resumeFiller()
{
    sqlite3_stmt *st = reader();
    sqlite3_reset(st);
    const int many = m_tr->manySideTable;
    if (m_mode == Mode::Keys && many >= 0 && m_keys.size() > 0) {
        // Within one run no row comes twice: the rows to pass over are those taken before it.
        m_seen.clear();
        m_seenWithoutMany.clear();
        for (size_t pos = 0; pos < m_keys.size(); ++pos)
            markSeen(m_keys.keys(pos));
        for (size_t at = m_pendingAt; at < m_pending.size(); at += m_keys.keyWidth())
            markSeen(&m_pending[at]);
        m_dedupe = true;
        m_fillerLive = true;
        return true;
    }
    std::vector<std::int64_t> keys(m_keys.keyWidth());
    for (std::int64_t skipped = 0; skipped < m_produced;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            if (m_mode == Mode::Keys) {
                readKeysOfRow(keys.data());
                if (isAddedRow(keys.data()))
                    continue;
            }
            ++skipped;
        } else if (rc == SQLITE_DONE) {
            sqlite3_reset(st);
            m_fillerDone = true;
            return false;
        } else {
            sqlite3_reset(st);
            throwSqliteError(m_db->db(), rc, m_jet, SqlContext::Read);
        }
    }
    m_fillerLive = true;
    return true;
}

bool RecordsetImpl::fetchOne()
{
    std::int64_t *keys = m_rowKeys.data();
    m_rowOnReader = false;
    if (m_pendingAt < m_pending.size()) {
        std::copy_n(m_pending.begin() + long(m_pendingAt), m_keys.keyWidth(), keys);
        m_pendingAt += m_keys.keyWidth();
        if (m_pendingAt == m_pending.size()) {
            m_pending.clear();
            m_pendingAt = 0;
        }
    } else if (!stepReader(keys)) {
        return false;
    } else {
        m_rowOnReader = !m_keysActive;
    }
    const size_t before = m_keys.readCount();
    m_keys.appendRead(m_nextSerial++, keys);
    // Added rows follow the rows read: the current one moves down with them.
    if (!m_bof && !m_eof && m_pos >= before && m_keys.size() > m_keys.readCount())
        ++m_pos;
    return true;
}

// Steps the reading statement to the next row not taken yet: its keys into `keys` (dynaset),
// its cells into the store (snapshot). False at the end.
bool RecordsetImpl::stepReader(std::int64_t *keys)
{
    if (m_fillerDone)
        return false;
    // Stepping moves the statement off the row the current record may still be read from.
    if (m_source == Source::Filler)
        materialise();
    if (!m_fillerLive && !resumeFiller())
        return false;
    bool retried = false;
    for (;;) {
        sqlite3_stmt *st = reader();
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            if (m_mode == Mode::Keys) {
                if (!readKeysOfRow(keys)) {
                    // The full statement reads on, passing over the rows taken.
                    sqlite3_reset(st);
                    m_keysActive = false;
                    m_keysSql.clear();
                    if (!resumeFiller())
                        return false;
                    continue;
                }
                if (isKnownRow(keys))
                    continue;
            } else if (m_mode == Mode::Cells) {
                m_cells.append(st, m_types);
            }
            ++m_produced;
            return true;
        }
        sqlite3_reset(st);
        m_fillerLive = false;
        if (rc == SQLITE_DONE) {
            m_fillerDone = true;
            m_seen.clear();
            m_seenWithoutMany.clear();
            return false;
        }
        // A rollback on the connection aborts pending reads: start again where we were.
        if (!retried && (rc & 0xff) == SQLITE_ABORT) {
            retried = true;
            if (!resumeFiller())
                return false;
            continue;
        }
        throwSqliteError(m_db->db(), rc, m_jet, SqlContext::Read);
    }
}

void RecordsetImpl::suspendFiller()
{
    if (!m_fillerLive)
        return;
    materialise();
    if (m_mode != Mode::Keys) {
        // Without keys a resumed read could only pass over as many rows as it took, and the
        // write to come may remove or add some of them: the rest is read now, as it stands.
        readAhead();
        return;
    }
    // Each resumption passes over every row taken so far: reading as many keys ahead keeps the
    // resumptions of a loop over all rows few (their number grows with the log of the rows)
    // and their cost in proportion to the rows. The rows read ahead count as reached only when
    // a move reaches them.
    if (useKeysStatement()) {
        const std::int64_t target = m_produced + std::max(kMinReadAhead, m_produced);
        std::vector<std::int64_t> keys(m_keys.keyWidth());
        while (m_produced < target && stepReader(keys.data()))
            m_pending.insert(m_pending.end(), keys.begin(), keys.end());
    }
    if (m_fillerLive) {
        sqlite3_reset(reader());
        m_fillerLive = false;
    }
    m_seen.clear();
    m_seenWithoutMany.clear();
}

void RecordsetImpl::readAhead()
{
    while (fetchOne()) {
        // A snapshot keeps the cells; a forward-only set keeps the rows it has yet to visit.
        if (m_mode == Mode::Forward)
            m_ahead.append(m_filler.get(), m_types);
    }
}

void RecordsetImpl::completeKeys(size_t pos, sqlite3_stmt *st)
{
    std::int64_t *keys = m_keys.keys(pos);
    for (size_t t = 0; t < m_keyColumns.size(); ++t) {
        const int col = m_keyColumns[t];
        keys[t] = col < 0 || sqlite3_column_type(st, col) == SQLITE_NULL
            ? Keyset::kNullKey
            : sqlite3_column_int64(st, col);
    }
}

void RecordsetImpl::materialise()
{
    if (m_source != Source::Filler)
        return;
    sqlite3_stmt *st = m_filler.get();
    if (m_mode == Mode::Keys)
        completeKeys(m_pos, st);
    m_row.resize(m_columns);
    for (size_t i = 0; i < m_columns; ++i)
        m_row[i] = columnValue(st, int(i), m_types[i]);
    m_source = Source::Buffer;
    m_rowStamp = m_db->changeStamp();
}

// ---- positioning ----

bool RecordsetImpl::reach(size_t pos, bool *fromFiller)
{
    *fromFiller = false;
    // A jump past the next row needs only the keys of the rows on the way.
    if (pos > m_keys.readCount() && m_mode == Mode::Keys)
        useKeysStatement();
    while (pos >= m_keys.readCount() && moreToRead()) {
        if (!fetchOne())
            break;
        if (pos == m_keys.readCount() - 1) {
            *fromFiller = m_rowOnReader;
            return true;
        }
    }
    return pos < m_keys.size();
}

void RecordsetImpl::goTo(size_t pos, bool fromFiller)
{
    // The row still on the reading statement is kept before the position moves off it.
    if (!fromFiller && m_mode == Mode::Keys)
        m_db->suspendReaders();
    m_bof = m_eof = false;
    m_onRow = true;
    m_pos = pos;
    if (m_mode == Mode::Cells)
        m_source = Source::Cells;
    else if (fromFiller)
        m_source = Source::Filler;
    else
        loadRow(pos);
    afterMove();
}

void RecordsetImpl::setEOF()
{
    m_eof = true;
    m_bof = m_keys.size() == 0;
    m_onRow = false;
    m_source = Source::None;
    m_pos = m_keys.size();
}

void RecordsetImpl::setBOF()
{
    m_bof = true;
    m_eof = m_keys.size() == 0 && !moreToRead();
    m_onRow = false;
    m_source = Source::None;
    m_pos = 0;
}

void RecordsetImpl::loadRow(size_t pos)
{
    if (m_mode == Mode::Cells) {
        m_source = Source::Cells;
        return;
    }
    if (m_mode == Mode::Forward) {
        // The current row is loaded already, unless it was read ahead; rows passed over are
        // behind for good.
        if (m_aheadUsed < m_ahead.size()) {
            const size_t row = pos - (m_keys.readCount() - m_ahead.size());
            m_row.resize(m_columns);
            for (size_t i = 0; i < m_columns; ++i)
                m_row[i] = m_ahead.value(row, i);
            m_aheadUsed = row + 1;
            if (m_aheadUsed == m_ahead.size()) {
                m_ahead.clear();
                m_aheadUsed = 0;
            }
            m_source = Source::Buffer;
        }
        return;
    }
    // A pending read would pin the connection's view: revisits see other writers' commits.
    m_db->suspendReaders();
    if (m_deletedByOthers.count(m_keys.serial(pos)) || !reread(pos)) {
        m_deletedByOthers.insert(m_keys.serial(pos));
        m_source = Source::Deleted;
    }
}

int RecordsetImpl::keyAnchor(const std::int64_t *keys) const
{
    const int many = m_tr->manySideTable;
    if (many >= 0 && keys[many] != Keyset::kNullKey)
        return many;
    for (size_t t = 0; t < m_tr->tables.size(); ++t)
        if (keys[t] != Keyset::kNullKey && m_tr->tables[t].hiddenKeyColumn >= 0)
            return int(t);
    return -1;
}

bool RecordsetImpl::reread(size_t pos)
{
    if (!m_anchoredSql.isEmpty()) {
        if (!m_anchored) {
            const int rc = m_anchored.prepare(m_db->db(), m_anchoredSql, SQLITE_PREPARE_PERSISTENT);
            if (rc != SQLITE_OK)
                throwSqliteError(m_db->db(), rc, m_jet, SqlContext::Read);
        }
        sqlite3_stmt *st = m_anchored.get();
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        m_db->bindParams(st, *m_tr, m_params);
        const int many = m_tr->manySideTable;
        const std::int64_t key = m_keys.keys(pos)[many];
        if (key == Keyset::kNullKey)
            return rereadByAllKeys(pos);
        const QByteArray name = ":hvk" + QByteArray::number(many);
        sqlite3_bind_int64(st, sqlite3_bind_parameter_index(st, name.constData()), key);
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            m_row.resize(m_columns);
            for (size_t i = 0; i < m_columns; ++i)
                m_row[i] = columnValue(st, int(i), m_types[i]);
            completeKeys(pos, st);
            sqlite3_reset(st);
            m_source = Source::Buffer;
            m_rowStamp = m_db->changeStamp();
            return true;
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            throwSqliteError(m_db->db(), rc, m_jet, SqlContext::Read);
        return false;
    }
    return rereadByAllKeys(pos);
}

bool RecordsetImpl::rereadByAllKeys(size_t pos)
{
    if (!m_keyed) {
        const int rc = m_keyed.prepare(m_db->db(), m_tr->keyedSql, SQLITE_PREPARE_PERSISTENT);
        if (rc != SQLITE_OK)
            throwSqliteError(m_db->db(), rc, m_jet, SqlContext::Read);
    }
    sqlite3_stmt *st = m_keyed.get();
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        m_db->bindParams(st, *m_tr, m_params);
        const std::int64_t *keys = m_keys.keys(pos);
        for (size_t t = 0; t < m_tr->tables.size(); ++t) {
            if (m_tr->tables[t].hiddenKeyColumn < 0)
                continue;
            const QByteArray name = ":hvk" + QByteArray::number(qulonglong(t));
            const int index = sqlite3_bind_parameter_index(st, name.constData());
            if (index <= 0)
                continue;
            if (keys[t] == Keyset::kNullKey)
                sqlite3_bind_null(st, index);
            else
                sqlite3_bind_int64(st, index, keys[t]);
        }
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            m_row.resize(m_columns);
            for (size_t i = 0; i < m_columns; ++i)
                m_row[i] = columnValue(st, int(i), m_types[i]);
            sqlite3_reset(st);
            m_source = Source::Buffer;
            m_rowStamp = m_db->changeStamp();
            return true;
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            throwSqliteError(m_db->db(), rc, m_jet, SqlContext::Read);
        if (attempt > 0)
            break;
        // The joined rows may have changed (another client named): follow the links again.
        const int anchor = keyAnchor(keys);
        if (anchor < 0)
            return false;
        const RowWriter::Keys current(keys, keys + m_tr->tables.size());
        const auto derived = m_writer->deriveKeys(anchor, keys[anchor], &current, bindParamsTo());
        if (!derived || *derived == current)
            return false;
        std::copy(derived->begin(), derived->end(), m_keys.keys(pos));
    }
    return false;
}

RowWriter::BindParams RecordsetImpl::bindParamsTo() const
{
    return [this](sqlite3_stmt *st) { m_db->bindParams(st, *m_tr, m_params); };
}

void RecordsetImpl::reloadIfStale()
{
    if (m_mode != Mode::Keys || m_source != Source::Buffer || m_rowStamp == m_db->changeStamp())
        return;
    if (!reread(m_pos)) {
        m_deletedByOthers.insert(m_keys.serial(m_pos));
        m_source = Source::Deleted;
    }
}

} // namespace hvdb
