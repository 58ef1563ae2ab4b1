/*
 * Opens a translated SELECT as a navigable set of rows and moves a current position over it.
 * Opening prepares and binds the reading statement, picks one of three modes, indexes the fields
 * by name and reads the first row. Rows are then fetched on demand: a move asks reach() for a
 * position, which reads on as needed, and goTo() makes that row current or setBOF()/setEOF() marks
 * the end passed. The position, the BOF/EOF flags, the source of the current values and the keyset
 * are shared by the navigation methods and must change together. A non-null m_db is what marks the
 * set as open.
 */
#include "RecordsetImpl.h"

#include "Errors.h"
#include "RowWriter.h"
#include "SqlValue.h"

#include "hvdb/DaoQueryDef.h"

#include <algorithm>

namespace hvdb {

// The form in which field names are stored and looked up: trimmed, lower case and without
// brackets, wherever they stand. "[Orders].[ID]" becomes "orders.id", so the dot between table and
// column survives.
QString RecordsetImpl::plainName(const QString &name)
{
    QString n = name.trimmed();
    n.remove(QLatin1Char('['));
    n.remove(QLatin1Char(']'));
    return n.toLower();
}

RecordsetImpl::~RecordsetImpl()
{
    close();
}

void RecordsetImpl::requireOpen() const
{
    if (!m_db)
        throwNotOpen();
}

// Being open is not enough: at BOF, at EOF and on a deleted record m_onRow is false, and this
// throws.
void RecordsetImpl::requireCurrent() const
{
    requireOpen();
    if (!m_onRow)
        throwDaoError(errNoCurrentRecord);
}

void RecordsetImpl::open(DatabaseImpl *db, const QString &jetSql, int type, int options,
                         const ParamMap &params, const QString &queryOptions)
{
    // The old set is closed first, so an open() that fails further down leaves the object closed
    // rather than on its former rows.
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
    // Keys mode, the one that can be updated, needs a dynaset with a hidden key column in at least
    // one table and a translation not marked read-only. A dynaset lacking these falls back to
    // Cells, like a snapshot, and is still readable.
    m_mode =
        forward ? Mode::Forward : (dynaset && keyed && !m_tr->readOnly ? Mode::Keys : Mode::Cells);

    indexFields();

    // Rows are found by the key of the many side alone only when every other table is reached
    // from it through a join on a key.
    m_anchoredSql.clear();
    m_writer = std::make_unique<RowWriter>(*db, *m_tr);
    const int many = m_tr->manySideTable;
    if (m_mode == Mode::Keys && many >= 0 && m_tr->tables[size_t(many)].hiddenKeyColumn >= 0
        && !m_tr->manyKeyedSql.isEmpty() && m_writer->reachesAll(many))
        m_anchoredSql = m_tr->manyKeyedSql;
    // The many side is the default for deletes. It has to be set before applyQueryOptions(), whose
    // "delete=" entry may replace it; that call in turn needs the m_types filled by indexFields().
    m_deleteTable = m_tr->manySideTable;
    m_insertDefaults.clear();
    applyQueryOptions(queryOptions);
    prepareKeysStatement();

    // From here on the set counts as open. Statements and field tables are ready by now, and
    // close() will detach from the database, which it skips while m_db is null.
    m_db = db;
    db->attachRecordset(this);
    try {
        startReading();
    } catch (...) {
        // The first read can fail after the set was attached; closing detaches it again before the
        // error goes on to the caller.
        close();
        throw;
    }
}

// The fields' types, the names they are found by and the fields that show the same column.
void RecordsetImpl::indexFields()
{
    m_types.clear();
    m_names.clear();
    m_keyColumns.clear();
    // One entry per base table, in table order; a negative one means that table has no hidden key
    // column.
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
            // The contains() checks keep a field's own name ahead of these derived ones, and the
            // earlier field ahead of a later one.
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
    // Every field showing the same column of a table shows what is written to one of them.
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
}

// Reads semicolon-separated entries, for example "insert-defaults=t.a=5,t.b='x';delete=t;Flag
// BOOLEAN". Keywords and names compare without regard to case, and entries of no known form are
// ignored. The text is split at semicolons and commas before quotes are looked at, so a quoted
// value can contain neither.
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
                // The dot is sought left of the equals sign, so one inside the value, as in
                // t.a='x.y', is not taken for the separator.
                const int dot = item.left(eq).indexOf(QLatin1Char('.'));
                if (eq < 0 || dot < 0)
                    continue;
                QString text = item.mid(eq + 1).trimmed();
                bool isNumber = false;
                const int number = text.toInt(&isNumber);
                // Whether the value is a number was decided with the quotes still on: 5 is stored
                // as an integer, '5' as the text 5. Unquoted text that is no int, such as 1.5, is
                // stored as text.
                if (text.size() >= 2 && text.startsWith(QLatin1Char('\''))
                    && text.endsWith(QLatin1Char('\'')))
                    text = text.mid(1, text.size() - 2);
                m_insertDefaults.push_back({item.left(dot).trimmed(),
                                            item.mid(dot + 1, eq - dot - 1).trimmed(),
                                            isNumber ? Value(std::int32_t(number)) : Value(text)});
            }
        } else if (entry.startsWith(QLatin1String("delete="), Qt::CaseInsensitive)) {
            // A name that matches no table leaves the delete table as it was.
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

// Does nothing on a closed set, so open() and the destructor can call it unconditionally.
void RecordsetImpl::close()
{
    if (!m_db)
        return;
    m_db->detachRecordset(this);
    closeFromDatabase();
}

// Drops everything the open set holds without detaching from the database; close() does that
// first. The writer was built on *m_tr and the database, so it goes before both. Clearing m_db
// makes requireOpen() throw from then on.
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
    // Keys mode stores one key per base table, so a join of two tables has width 2. The other
    // modes use a dense keyset of width 0, which merely counts rows.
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
    // One row is read at once, so BOF and EOF are right before the first move: both true means an
    // empty set. The row has just come from the reading statement, hence the true passed to
    // goTo().
    if (fetchOne()) {
        goTo(0, true);
    } else {
        m_bof = m_eof = true;
    }
}

void RecordsetImpl::requery()
{
    requireOpen();
    // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
    // comes first. It keeps the old bindings, which are therefore cleared before the parameters
    // saved by open() are bound again.
    sqlite3_reset(m_filler.get());
    sqlite3_clear_bindings(m_filler.get());
    m_db->bindParams(m_filler.get(), *m_tr, m_params);
    startReading();
}

// Returns false on a closed set instead of throwing, as m_db is tested before m_tr is used.
bool RecordsetImpl::canUpdate() const
{
    return m_db && m_mode == Mode::Keys && !m_tr->readOnly && m_type == dbOpenDynaset;
}

void RecordsetImpl::afterMove()
{
    // Bound fields are loaded when the owner has some and there is a live row; at BOF, at EOF or
    // on a deleted row they keep their former values.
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
        // A forward-only set cannot go back: the call is accepted while still on the first row or
        // when the set is empty, and throws once that row has been left.
        if (m_onRow && m_pos == 0)
            return;
        if (!(m_bof && m_eof))
            throwDaoError(errNotSupported);
        return;
    }
    // reach() reports here whether the row is the one the reading statement now stands on, and
    // goTo() uses that to choose where the values come from.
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
        // Given up before the fetch, since the statement's step replaces the values of the row
        // being left. This path needs no requireOpen(): closing clears m_onRow.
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
    // With neither BOF nor a current row, the record at m_pos was deleted and its successor has
    // moved into its place. After deleting position 1 of A, B, C, the next row C is at 1, not 2.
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
    // From EOF the step back starts one past the last row: with 5 rows, at is 5 and the move goes
    // to 4.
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
    // The last row is known once the statement has run out, so this reads all remaining rows into
    // the keyset.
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
    // Move by zero stays on the row but ends an edit, rereads the row in Keys mode unless its
    // values come straight from the reading statement, and refreshes the bound fields.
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
    // BOF counts as -1 and EOF as the row count, so moving 1 from BOF gives 0 and moving -1 from
    // the EOF of 5 rows gives 4.
    long from = m_bof ? -1 : m_eof ? long(m_keys.size()) : long(m_pos);
    if (!m_bof && !m_eof && !m_onRow && rows > 0)
        from -= 1; // the deleted record's place is taken by the next one
    const long target = from + rows;
    // Overshooting the start ends at BOF without an error; a further move backwards then throws.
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
    // Zero-based; -1 stands for BOF, EOF and a deleted current record alike.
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
    // Reached before leaveEdit(), so a position past the end throws without ending an edit in
    // progress.
    if (!reach(size_t(pos), &fromFiller))
        throwDaoError(errInvalidArgument);
    leaveEdit();
    goTo(size_t(pos), fromFiller);
}

long RecordsetImpl::recordCount() const
{
    requireOpen();
    // Counts the rows reached so far, which can be fewer than the query yields until moveLast()
    // has read the rest.
    return long(m_keys.size());
}

std::int64_t RecordsetImpl::bookmark() const
{
    requireCurrent();
    if (m_mode == Mode::Forward)
        throwDaoError(errNotSupported);
    // The serial, not the position: when an earlier row is erased, positions shift down but the
    // bookmark still finds its row.
    return m_keys.serial(m_pos);
}

void RecordsetImpl::setBookmark(std::int64_t b)
{
    requireOpen();
    if (m_mode == Mode::Forward)
        throwDaoError(errNotSupported);
    // A row erased from the keyset has no serial left to find, so its old bookmark throws; the
    // current row and edit are then untouched.
    const auto pos = m_keys.find(b);
    if (!pos)
        throwDaoError(errInvalidBookmark);
    leaveEdit();
    goTo(*pos, false);
}

std::int64_t RecordsetImpl::lastModified() const
{
    requireOpen();
    // Zero means nothing was modified since reading started. The lookup also rejects a modified
    // row that has since left the set.
    if (m_lastModified == 0 || !m_keys.find(m_lastModified))
        throwDaoError(errNoCurrentRecord);
    return m_lastModified;
}

} // namespace hvdb
