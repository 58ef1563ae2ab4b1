#pragma once

#include "hvdb/DaoException.h"
#include "hvdb/Value.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace hvdb {

class CDaoDatabase;
class CDaoQueryDef;
class CDaoFieldExchange;
class RecordsetImpl;

enum RecordsetType : int {
    // Open with the recordset's m_nDefaultType (the framework's AFX_DAO_USE_DEFAULT_TYPE).
    AFX_DAO_USE_DEFAULT_TYPE = -1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
    dbOpenForwardOnly = 8,
    // DAO's value for forward-only opens of the framework (AFX_DAO_USE_DEFAULT_TYPE aside).
    dbForwardOnly = 256,
};

enum EditMode : int {
    dbEditNone = 0,
    dbEditInProgress = 1,
    dbEditAdd = 2,
};

struct CDaoFieldInfo {
    QString m_strName; // Jet's field name ("ClientName", "tblTime.TimeAuxId")
    int m_nType = 0;   // DaoType
    long m_lSize = 0;
    QString m_strSourceTable;
    QString m_strSourceField;
    bool m_bUpdatable = false;
};

// A dynaset (keyset over base tables, written back by key), snapshot or forward-only set.
// Rows are reached lazily: opening over a million rows reads only what is visited.
class CDaoRecordset
{
public:
    explicit CDaoRecordset(CDaoDatabase *db = nullptr);
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset &) = delete;
    CDaoRecordset &operator=(const CDaoRecordset &) = delete;

    // source: Jet SQL text, "[qryName]", "qryName" or a table name; empty = GetDefaultSQL().
    // A bound set stores its parameter members first. Opening a SELECT reads only its first row.
    virtual void Open(int type = AFX_DAO_USE_DEFAULT_TYPE, const QString &source = QString(),
                      int options = 0);
    // Takes the definition's text and parameter values (the definition may be closed later).
    virtual void Open(CDaoQueryDef *queryDef, int type = AFX_DAO_USE_DEFAULT_TYPE, int options = 0);
    virtual void Close();
    bool IsOpen() const;
    void Requery(); // re-reads with the current parameter values; bookmarks become invalid
    int GetType() const;
    CDaoDatabase *database() const { return m_pDatabase; }
    QString GetSQL() const; // the Jet text the set was opened with

    bool CanUpdate() const;
    bool CanAppend() const;

    bool IsBOF() const;
    bool IsEOF() const;
    void MoveFirst();
    void MoveNext();
    void MovePrev();
    void MoveLast();
    void Move(long rows);

    long GetAbsolutePosition() const;   // 0-based, -1 at BOF/EOF
    void SetAbsolutePosition(long pos); // 3001 out of range
    long GetRecordCount() const;        // rows reached so far, as Jet counts

    using Bookmark = std::int64_t;
    Bookmark GetBookmark() const;
    void SetBookmark(Bookmark b); // 3159 invalid
    Bookmark GetLastModifiedBookmark() const;

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int GetEditMode() const;

    // Names: "X", "[X]" or "table.X", ignoring letter case; 3265 when unknown.
    Value GetFieldValue(const QString &name) const;
    Value GetFieldValue(int index) const;
    void SetFieldValue(const QString &name, const Value &value);
    void SetFieldValue(int index, const Value &value);
    void SetFieldValueNull(const QString &name);
    int GetFieldCount() const;
    void GetFieldInfo(int index, CDaoFieldInfo &info) const;
    int GetFieldIndex(const QString &name) const; // -1 when unknown

    // Parameters of the text or query definition, applied at Open and Requery.
    void SetParamValue(const QString &name, const Value &value);
    Value GetParamValue(const QString &name) const;

    // Bound members (the framework's field exchange): override both in a subclass.
    virtual QString GetDefaultSQL() { return QString(); }
    virtual void DoFieldExchange(CDaoFieldExchange *) {}
    // Set by subclasses; 0 means "not bound".
    int m_nFields = 0;
    int m_nParams = 0;
    int m_nDefaultType = dbOpenDynaset;

    RecordsetImpl *impl() const { return m_impl.get(); }

protected:
    CDaoDatabase *m_pDatabase;

private:
    friend class CDaoFieldExchange;
    std::unique_ptr<RecordsetImpl> m_impl;
};

// Field exchange for bound recordsets. Conventions at this boundary: a NULL long reads as
// kNoId (and kNoId writes NULL), a NULL single as kNoSingle (and kNoSingle writes NULL), NULL
// text as "" (and "" writes NULL), a NULL Yes/No as false, a NULL byte or double as 0,
// currency and dates carry their null flag. Parameters pass the members' values unchanged.
// Members are loaded on every move; Update writes the members that differ from what was
// loaded at Edit (or set by AddNew, which gives every member its no-value).
class CDaoFieldExchange
{
public:
    enum FieldType { none, outputColumn, param };
    enum Operation {
        BindField,
        BindParam,
        LoadField,
        StoreParam,
        MarkChanged,
        StoreField,
        SetDefaults
    };

    CDaoFieldExchange(Operation op, CDaoRecordset *rs) : m_nOperation(op), m_prs(rs) {}
    void SetFieldType(FieldType t) { m_nFieldType = t; }

    Operation m_nOperation;
    FieldType m_nFieldType = none;
    CDaoRecordset *m_prs;
    int m_nField = 0; // binding index of the next output column
};

void DFX_Bool(CDaoFieldExchange *pFX, const char *name, bool &value);
void DFX_Byte(CDaoFieldExchange *pFX, const char *name, std::uint8_t &value);
void DFX_Long(CDaoFieldExchange *pFX, const char *name, std::int32_t &value);
void DFX_Single(CDaoFieldExchange *pFX, const char *name, float &value);
void DFX_Double(CDaoFieldExchange *pFX, const char *name, double &value);
void DFX_Currency(CDaoFieldExchange *pFX, const char *name, Currency &value);
void DFX_DateTime(CDaoFieldExchange *pFX, const char *name, OleDate &value);
void DFX_Text(CDaoFieldExchange *pFX, const char *name, QString &value);

} // namespace hvdb
