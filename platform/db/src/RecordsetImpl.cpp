#include "RecordsetImpl.h"

#include "Errors.h"
#include "RowWriter.h"
#include "SqlValue.h"

#include "hvdb/DaoQueryDef.h"

#include <algorithm>

namespace hvdb {

namespace {

QString plainName(const QString &name)
{
    QString n = name.trimmed();
    n.remove(QLatin1Char('['));
    n.remove(QLatin1Char(']'));
    return n.toLower();
}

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

RecordsetImpl::~RecordsetImpl()
{
    close();
}

void RecordsetImpl::requireOpen() const
{
    if (!m_db)
        throwNotOpen();
}

void RecordsetImpl::requireCurrent() const
{
    requireOpen();
    if (!m_onRow)
        throwDaoError(errNoCurrentRecord);
}

void RecordsetImpl::open(DatabaseImpl *db, const QString &jetSql, int type, int options,
                         const ParamMap &params, const QString &queryOptions)
{
    close();
    db->requireOpen();
    const bool forward =
        type == dbOpenForwardOnly || type == dbForwardOnly || (options & dbForwardOnly) != 0;
    if (!forward && type != dbOpenDynaset && type != dbOpenSnapshot)
        throwDaoError(errInvalidArgument);
    const bool dynaset = !forward && type == dbOpenDynaset;

    PreparedQuery pq = db->prepare(jetSql, dynaset, false);
    if (!pq.stmt || pq.translation->kind != jet::StatementKind::Select)
        throwDaoError(errInvalidOperation, QString(), QString(), jetSql);
    db->bindParams(pq.stmt.get(), *pq.translation, params);

    m_tr = pq.translation;
    m_filler = std::move(pq.stmt);
    m_jet = jetSql;
    m_type = forward ? dbOpenForwardOnly : type;
    m_params = params;
    // The hidden key columns follow the fields.
    m_columns = m_tr->fieldCount;
    const bool keyed = std::any_of(m_tr->tables.begin(), m_tr->tables.end(),
                                   [](const jet::BaseTable &t) { return t.hiddenKeyColumn >= 0; });
    m_mode =
        forward ? Mode::Forward : (dynaset && keyed && !m_tr->readOnly ? Mode::Keys : Mode::Cells);

    m_types.clear();
    m_names.clear();
    m_keyColumns.clear();
    for (const jet::BaseTable &t : m_tr->tables)
        m_keyColumns.push_back(t.hiddenKeyColumn);
    for (size_t i = 0; i < m_columns; ++i) {
        const jet::OutputColumn &c = m_tr->columns[i];
        m_types.push_back(daoTypeFromDecl(c.declType));
        m_names.insert(plainName(c.name), int(i));
    }
    // Also "table.column" for every column of a base table, and a plain name for each
    // qualified one (the first of several wins).
    for (size_t i = 0; i < m_columns; ++i) {
        const jet::OutputColumn &c = m_tr->columns[i];
        if (c.baseTable >= 0 && !c.sourceColumn.isEmpty()) {
            const jet::BaseTable &t = m_tr->tables[size_t(c.baseTable)];
            const QString col = plainName(c.sourceColumn);
            if (!m_names.contains(plainName(t.ref) + QLatin1Char('.') + col))
                m_names.insert(plainName(t.ref) + QLatin1Char('.') + col, int(i));
            if (!m_names.contains(plainName(t.table) + QLatin1Char('.') + col))
                m_names.insert(plainName(t.table) + QLatin1Char('.') + col, int(i));
        }
        const QString n = plainName(c.name);
        const int dot = n.lastIndexOf(QLatin1Char('.'));
        if (dot > 0 && !m_names.contains(n.mid(dot + 1)))
            m_names.insert(n.mid(dot + 1), int(i));
    }

    m_namesAsWritten.clear();
    m_sameColumn.assign(m_columns, {});
    for (size_t i = 0; i < m_columns; ++i) {
        const jet::OutputColumn &c = m_tr->columns[i];
        for (size_t j = 0; j < m_columns && c.baseTable >= 0; ++j) {
            const jet::OutputColumn &o = m_tr->columns[j];
            if (j != i && o.baseTable == c.baseTable
                && o.sourceColumn.compare(c.sourceColumn, Qt::CaseInsensitive) == 0)
                m_sameColumn[i].push_back(int(j));
        }
    }

    // Rows are found by the key of the many side alone only when every other table is reached
    // from it through a join on a key.
    m_anchoredSql.clear();
    m_writer = std::make_unique<RowWriter>(*db, *m_tr);
    const int many = m_tr->manySideTable;
    if (m_mode == Mode::Keys && many >= 0 && m_tr->tables[size_t(many)].hiddenKeyColumn >= 0
        && !m_tr->manyKeyedSql.isEmpty() && m_writer->reachesAll(many))
        m_anchoredSql = m_tr->manyKeyedSql;
    m_deleteTable = m_tr->manySideTable;
    m_insertDefaults.clear();
    applyQueryOptions(queryOptions);
    prepareKeysStatement();

    m_db = db;
    db->attachRecordset(this);
    try {
        startReading();
    } catch (...) {
        close();
        throw;
    }
}

void RecordsetImpl::applyQueryOptions(const QString &options)
{
    auto tableIndex = [&](const QString &name) {
        for (size_t t = 0; t < m_tr->tables.size(); ++t)
            if (m_tr->tables[t].table.compare(name, Qt::CaseInsensitive) == 0
                || m_tr->tables[t].ref.compare(name, Qt::CaseInsensitive) == 0)
                return int(t);
        return -1;
    };
    for (QString entry : options.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        if (entry.startsWith(QLatin1String("insert-defaults="), Qt::CaseInsensitive)) {
            for (const QString &item : entry.mid(16).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                // tbl.col=value
                const int eq = item.indexOf(QLatin1Char('='));
                const int dot = item.left(eq).indexOf(QLatin1Char('.'));
                if (eq < 0 || dot < 0)
                    continue;
                QString text = item.mid(eq + 1).trimmed();
                bool isNumber = false;
                const int number = text.toInt(&isNumber);
                if (text.size() >= 2 && text.startsWith(QLatin1Char('\''))
                    && text.endsWith(QLatin1Char('\'')))
                    text = text.mid(1, text.size() - 2);
                m_insertDefaults.push_back({item.left(dot).trimmed(),
                                            item.mid(dot + 1, eq - dot - 1).trimmed(),
                                            isNumber ? Value(std::int32_t(number)) : Value(text)});
            }
        } else if (entry.startsWith(QLatin1String("delete="), Qt::CaseInsensitive)) {
            if (const int t = tableIndex(entry.mid(7).trimmed()); t >= 0)
                m_deleteTable = t;
        } else if (const QStringList parts = entry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                   parts.size() == 2) {
            // The type of a computed column ("HHSync BOOLEAN").
            for (size_t i = 0; i < m_columns; ++i)
                if (m_tr->columns[i].baseTable < 0
                    && m_tr->columns[i].name.compare(parts[0], Qt::CaseInsensitive) == 0)
                    m_types[i] = daoTypeFromDecl(parts[1]);
        }
    }
}

void RecordsetImpl::close()
{
    if (!m_db)
        return;
    m_db->detachRecordset(this);
    closeFromDatabase();
}

void RecordsetImpl::closeFromDatabase()
{
    m_writer.reset();
    m_filler.reset(nullptr);
    m_keysFiller.reset(nullptr);
    m_keysSql.clear();
    m_keysActive = false;
    m_keyed.reset(nullptr);
    m_anchored.reset(nullptr);
    m_fillerLive = m_fillerDone = false;
    m_tr.reset();
    m_db = nullptr;
    m_keys.reset(0);
    m_deletedByOthers.clear();
    m_row.clear();
    m_cells.clear();
    m_ahead.clear();
    m_aheadUsed = 0;
    m_pending.clear();
    m_pendingAt = 0;
    m_bound.clear();
    m_source = Source::None;
    m_onRow = false;
    m_bof = m_eof = true;
    leaveEdit();
    m_haveDefaults = false;
    m_defaults.clear();
}

void RecordsetImpl::startReading()
{
    m_keys.reset(m_mode == Mode::Keys ? int(m_tr->tables.size()) : 0, m_mode != Mode::Keys);
    m_rowKeys.assign(m_keys.keyWidth(), Keyset::kNullKey);
    m_cells.clear();
    m_produced = 0;
    m_dedupe = false;
    m_seen.clear();
    m_seenWithoutMany.clear();
    m_ahead.clear();
    m_aheadUsed = 0;
    m_pending.clear();
    m_pendingAt = 0;
    if (m_keysActive)
        sqlite3_reset(m_keysFiller.get());
    m_keysActive = false;
    m_fillerLive = false;
    m_fillerDone = false;
    m_deletedByOthers.clear();
    m_lastModified = 0;
    m_source = Source::None;
    m_onRow = false;
    leaveEdit();
    if (fetchOne()) {
        goTo(0, true);
    } else {
        m_bof = m_eof = true;
    }
}

void RecordsetImpl::requery()
{
    requireOpen();
    sqlite3_reset(m_filler.get());
    sqlite3_clear_bindings(m_filler.get());
    m_db->bindParams(m_filler.get(), *m_tr, m_params);
    startReading();
}

bool RecordsetImpl::canUpdate() const
{
    return m_db && m_mode == Mode::Keys && !m_tr->readOnly && m_type == dbOpenDynaset;
}

// ---- reading ----

// False for a row of the keys statement that lacks the key of the many side (an outer join):
// only the full statement can name that row.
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
        const auto derived = m_writer->deriveKeys(anchor, keys[anchor], &current);
        if (!derived || *derived == current)
            return false;
        std::copy(derived->begin(), derived->end(), m_keys.keys(pos));
    }
    return false;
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

void RecordsetImpl::afterMove()
{
    if (m_owner && m_owner->m_nFields > 0 && m_onRow && m_source != Source::Deleted)
        loadBoundFields();
}

void RecordsetImpl::loadBoundFields()
{
    CDaoFieldExchange fx(CDaoFieldExchange::LoadField, m_owner);
    m_owner->DoFieldExchange(&fx);
}

void RecordsetImpl::moveFirst()
{
    requireOpen();
    leaveEdit();
    if (m_mode == Mode::Forward) {
        if (m_onRow && m_pos == 0)
            return;
        if (!(m_bof && m_eof))
            throwDaoError(errNotSupported);
        return;
    }
    bool fromFiller = false;
    if (reach(0, &fromFiller))
        goTo(0, fromFiller);
    else
        setBOF();
}

void RecordsetImpl::moveNext()
{
    // A scan: the next row comes straight from the reading statement.
    if (m_onRow && m_source == Source::Filler && m_fillerLive && m_editMode == dbEditNone
        && m_pos + 1 == m_keys.size()) {
        m_source = Source::None;
        if (fetchOne()) {
            m_pos = m_keys.readCount() - 1;
            m_source = Source::Filler;
            afterMove();
        } else {
            setEOF();
        }
        return;
    }
    requireOpen();
    leaveEdit();
    if (m_eof)
        throwDaoError(errNoCurrentRecord);
    const size_t next = m_bof ? 0 : (m_onRow ? m_pos + 1 : m_pos);
    // Leaving the row: its values need not be kept when the statement steps on.
    if (m_source == Source::Filler)
        m_source = Source::None;
    m_onRow = false;
    bool fromFiller = false;
    if (reach(next, &fromFiller))
        goTo(next, fromFiller);
    else
        setEOF();
}

void RecordsetImpl::movePrev()
{
    requireOpen();
    if (m_mode == Mode::Forward)
        throwDaoError(errNotSupported);
    leaveEdit();
    if (m_bof)
        throwDaoError(errNoCurrentRecord);
    const size_t at = m_eof ? m_keys.size() : m_pos;
    if (at == 0)
        setBOF();
    else
        goTo(at - 1, false);
}

void RecordsetImpl::moveLast()
{
    requireOpen();
    if (m_mode == Mode::Forward)
        throwDaoError(errNotSupported);
    leaveEdit();
    if (m_mode == Mode::Keys)
        useKeysStatement();
    while (fetchOne()) {}
    if (m_keys.size() == 0) {
        m_bof = m_eof = true;
        m_onRow = false;
        m_source = Source::None;
        return;
    }
    goTo(m_keys.size() - 1, false);
}

void RecordsetImpl::move(long rows)
{
    requireOpen();
    if (rows == 0) {
        requireCurrent();
        leaveEdit();
        if (m_mode == Mode::Keys && m_source != Source::Filler)
            loadRow(m_pos);
        afterMove();
        return;
    }
    if (rows < 0 && m_mode == Mode::Forward)
        throwDaoError(errNotSupported);
    if ((rows < 0 && m_bof) || (rows > 0 && m_eof))
        throwDaoError(errNoCurrentRecord);
    leaveEdit();
    long from = m_bof ? -1 : m_eof ? long(m_keys.size()) : long(m_pos);
    if (!m_bof && !m_eof && !m_onRow && rows > 0)
        from -= 1; // the deleted record's place is taken by the next one
    const long target = from + rows;
    if (target < 0) {
        setBOF();
        return;
    }
    if (m_source == Source::Filler && rows == 1)
        m_source = Source::None;
    bool fromFiller = false;
    if (reach(size_t(target), &fromFiller))
        goTo(size_t(target), fromFiller);
    else
        setEOF();
}

long RecordsetImpl::absolutePosition() const
{
    requireOpen();
    return m_onRow ? long(m_pos) : -1;
}

void RecordsetImpl::setAbsolutePosition(long pos)
{
    requireOpen();
    if (m_mode == Mode::Forward)
        throwDaoError(errNotSupported);
    if (pos < 0)
        throwDaoError(errInvalidArgument);
    bool fromFiller = false;
    if (!reach(size_t(pos), &fromFiller))
        throwDaoError(errInvalidArgument);
    leaveEdit();
    goTo(size_t(pos), fromFiller);
}

long RecordsetImpl::recordCount() const
{
    requireOpen();
    return long(m_keys.size());
}

std::int64_t RecordsetImpl::bookmark() const
{
    requireCurrent();
    if (m_mode == Mode::Forward)
        throwDaoError(errNotSupported);
    return m_keys.serial(m_pos);
}

void RecordsetImpl::setBookmark(std::int64_t b)
{
    requireOpen();
    if (m_mode == Mode::Forward)
        throwDaoError(errNotSupported);
    const auto pos = m_keys.find(b);
    if (!pos)
        throwDaoError(errInvalidBookmark);
    leaveEdit();
    goTo(*pos, false);
}

std::int64_t RecordsetImpl::lastModified() const
{
    requireOpen();
    if (m_lastModified == 0 || !m_keys.find(m_lastModified))
        throwDaoError(errNoCurrentRecord);
    return m_lastModified;
}

// ---- values ----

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
        if (const auto derived = m_writer->deriveKeys(anchor, keys[size_t(anchor)], &keys))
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
