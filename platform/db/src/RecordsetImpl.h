#pragma once

// The state behind CDaoRecordset: the reading statement, the rows reached so far, the current
// row and the edit buffer. Rows are reached lazily; a dynaset keeps keys and re-reads a row by
// them whenever it is visited again. Internal.

#include "DatabaseImpl.h"
#include "Keyset.h"
#include "RowStore.h"
#include "RowWriter.h"
#include "Statement.h"

#include "hvdb/DaoRecordset.h"
#include "hvdb/Value.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace hvdb {

class RecordsetImpl
{
public:
    explicit RecordsetImpl(CDaoRecordset *owner) : m_owner(owner) {}
    ~RecordsetImpl();

    // queryOptions: a stored query's hints ("insert-defaults=tbl.col=value", "delete=tbl",
    // "Column TYPE" for a computed column), separated by ';'.
    void open(DatabaseImpl *db, const QString &jetSql, int type, int options,
              const ParamMap &params, const QString &queryOptions = QString());
    void close();
    void closeFromDatabase(); // the database closes: the object stays, reports "not open"
    bool isOpen() const { return m_db != nullptr; }
    void requery();
    int type() const { return m_type; }
    const QString &jetSql() const { return m_jet; }
    DatabaseImpl *database() const { return m_db; }

    bool canUpdate() const;
    bool isBOF() const { return m_bof; }
    bool isEOF() const { return m_eof; }
    void moveFirst();
    void moveNext();
    void movePrev();
    void moveLast();
    void move(long rows);
    long absolutePosition() const;
    void setAbsolutePosition(long pos);
    long recordCount() const;
    std::int64_t bookmark() const;
    void setBookmark(std::int64_t b);
    std::int64_t lastModified() const;

    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void deleteCurrent();
    int editMode() const { return m_editMode; }

    int fieldCount() const { return int(m_columns); }
    int fieldIndex(const QString &name) const;   // -1 when unknown
    int requireField(const QString &name) const; // 3265 when unknown
    Value fieldValue(int index);
    void setFieldValue(int index, const Value &value);
    void fieldInfo(int index, CDaoFieldInfo &info) const;

    void setParam(const QString &name, const Value &value);
    Value param(const QString &name) const;
    const ParamMap &params() const { return m_params; }

    // Sets the pending reading statement aside (before writes and transaction boundaries, or to
    // see other connections' commits); it resumes where it was when more rows are needed.
    // A dynaset first reads ahead as many keys as it has (at least kMinReadAhead), so that a
    // loop writing row after row re-runs its statement only a few times.
    void suspendFiller();
    static constexpr std::int64_t kMinReadAhead = 256;

    // Values of bound members as last loaded or defaulted, by binding index.
    Value &shadow(int index);
    // The field of a bound member (3265 when unknown), looked up once per open: the exchange
    // names the same fields in the same order at every row.
    int boundField(int binding, const char *name);

private:
    enum class Mode { Keys, Cells, Forward };

    // A field name as the lookups keep it: brackets stripped, lower case.
    static QString plainName(const QString &name);
    enum class Source { None, Filler, Buffer, Cells, Deleted };

    void requireOpen() const;
    void requireCurrent() const;
    void startReading();
    bool fetchOne();
    bool stepReader(std::int64_t *keys);
    bool moreToRead() const { return !m_fillerDone || m_pendingAt < m_pending.size(); }
    bool resumeFiller();
    void readAhead();
    bool readKeysOfRow(std::int64_t *keys) const;
    sqlite3_stmt *reader() const { return m_keysActive ? m_keysFiller.get() : m_filler.get(); }
    void prepareKeysStatement();
    bool useKeysStatement();
    bool isAddedRow(const std::int64_t *keys) const;
    bool isKnownRow(const std::int64_t *keys) const;
    void markSeen(const std::int64_t *keys);
    bool reach(size_t pos, bool *fromFiller);
    void goTo(size_t pos, bool fromFiller);
    void setEOF();
    void setBOF();
    void loadRow(size_t pos);
    bool reread(size_t pos);
    bool rereadByAllKeys(size_t pos);
    void materialise();
    void completeKeys(size_t pos, sqlite3_stmt *st);
    void reloadIfStale();
    RowWriter::BindParams bindParamsTo() const; // the set's parameters, to a statement
    Value currentValue(int index);
    void afterMove();
    void loadBoundFields();
    void leaveEdit();
    void checkUnchanged(const std::vector<bool> &updating);
    std::vector<Value> defaults();
    int keyAnchor(const std::int64_t *keys) const;
    void indexFields();
    void applyQueryOptions(const QString &options);

    CDaoRecordset *m_owner;
    DatabaseImpl *m_db = nullptr;
    QString m_jet;
    int m_type = dbOpenDynaset;
    Mode m_mode = Mode::Keys;
    ParamMap m_params;
    std::shared_ptr<const jet::Translation> m_tr;
    size_t m_columns = 0;
    std::vector<int> m_types;
    std::vector<int> m_keyColumns; // result column of each base table's key, -1 for none
    QHash<QString, int> m_names;   // lower-case Jet names, plain and qualified
    static constexpr qsizetype kNamesAsWritten = 256;
    mutable QHash<QString, int> m_namesAsWritten; // names looked up, as the caller wrote them
    std::vector<std::vector<int>> m_sameColumn;   // the other fields showing each one's column

    Statement m_filler;
    bool m_fillerLive = false; // stepped and not reset: holds a read on the connection
    bool m_fillerDone = false;
    // A dynaset's rows as their keys alone ("SELECT keys FROM (statement)"): far cheaper to step,
    // since SQLite leaves out the joins that give no key. Jumps, MoveLast and reading ahead go
    // on with it; it then reads in place of m_filler until the next requery.
    QString m_keysSql;
    std::vector<int> m_keysColumns; // its column of each base table's key, -1 for none
    Statement m_keysFiller;
    bool m_keysActive = false;
    // Keys read ahead when the reading statement stepped aside, not reached yet (keyWidth each).
    std::vector<std::int64_t> m_pending;
    size_t m_pendingAt = 0;
    bool m_rowOnReader = false;  // the row fetched last is on m_filler, its values readable
    std::int64_t m_produced = 0; // rows of the reading statement taken into the keyset
    // After the reading statement was set aside, a dynaset re-runs it and passes over the rows
    // it holds already (by the key of the many side), so that rows other connections deleted
    // or added before the point reached neither hide nor repeat rows.
    bool m_dedupe = false;
    std::unordered_set<std::int64_t> m_seen;
    std::set<std::vector<std::int64_t>> m_seenWithoutMany; // outer-join rows, by all keys
    Statement m_keyed;
    // A row is found again by the key of the many side alone when the joined tables hang off
    // it by their keys: a scan then reads one key per row, and a visit reads the others.
    QString m_anchoredSql;
    Statement m_anchored;
    std::vector<std::int64_t> m_rowKeys; // scratch for the row being read
    RowStore m_cells;                    // a snapshot's rows
    // Forward-only: rows read ahead of the current one when the reading statement was set aside,
    // the last m_ahead.size() rows read; those before m_aheadUsed are behind for good.
    RowStore m_ahead;
    size_t m_aheadUsed = 0;

    Keyset m_keys;
    std::int64_t m_nextSerial = 1;
    std::unordered_set<std::int64_t> m_deletedByOthers;
    std::int64_t m_lastModified = 0;

    bool m_bof = true;
    bool m_eof = true;
    bool m_onRow = false; // m_pos is the current record
    size_t m_pos = 0;     // current record, or where the deleted one was
    Source m_source = Source::None;
    std::vector<Value> m_row;
    std::int64_t m_rowStamp = 0;

    int m_editMode = dbEditNone;
    std::vector<Value> m_edit;
    std::vector<bool> m_editSet;
    std::vector<Value> m_defaults;
    bool m_haveDefaults = false;

    std::vector<Value> m_shadow;
    struct BoundField {
        std::string name;
        int index = -1;
    };
    std::vector<BoundField> m_bound;
    std::vector<InsertDefault> m_insertDefaults;
    std::unique_ptr<RowWriter> m_writer;
    // The fields as Edit read them: Update writes nothing when the row no longer holds them.
    std::vector<Value> m_original;
    int m_deleteTable = -1; // the table a Delete removes
};

} // namespace hvdb
