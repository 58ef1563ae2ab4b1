/*
 * Gives callers the DAO recordset interface and leaves cursor, buffer and edit state to a
 * RecordsetImpl. What is added here is the field exchange: when a derived class declares
 * parameters or fields, DoFieldExchange runs with a matching operation before opening or
 * requerying, after AddNew or Edit, and before Update. Both Open overloads settle the type, gather
 * parameters and end in the same RecordsetImpl::open call.
 */
#include "hvdb/DaoRecordset.h"

#include "DatabaseImpl.h"
#include "Errors.h"
#include "RecordsetImpl.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoQueryDef.h"

namespace hvdb {

CDaoRecordset::CDaoRecordset(CDaoDatabase *db)
    : m_pDatabase(db), m_impl(std::make_unique<RecordsetImpl>(this))
{}

CDaoRecordset::~CDaoRecordset()
{
    // The implementation is closed while this object still exists, since it was given a pointer to
    // it at construction.
    m_impl->close();
}

void CDaoRecordset::Open(int type, const QString &source, int options)
{
    if (!m_pDatabase)
        throwDaoError(errInvalidArgument);
    DatabaseImpl *db = m_pDatabase->impl();
    db->requireOpen();
    if (type == AFX_DAO_USE_DEFAULT_TYPE)
        type = m_nDefaultType;
    const QString text = source.isEmpty() ? GetDefaultSQL() : source;
    if (text.trimmed().isEmpty())
        throwDaoError(errInvalidArgument);
    // A bare name becomes the stored query's text or a SELECT on the table; other text passes
    // through trimmed.
    const StoredQuery resolved = db->resolveSource(text);
    if (m_nParams > 0) {
        CDaoFieldExchange fx(CDaoFieldExchange::StoreParam, this);
        DoFieldExchange(&fx);
    }
    // Read after the exchange, so that values DoFieldExchange has just set are among them.
    const ParamMap params = m_impl->params();
    m_impl->open(db, resolved.sql, type, options, params, resolved.options);
}

void CDaoRecordset::Open(CDaoQueryDef *queryDef, int type, int options)
{
    if (!queryDef || !queryDef->IsOpen())
        throwDaoError(errInvalidArgument);
    // A recordset built without a database adopts the query's. One that has a database keeps it,
    // but the rows still come from the query's database below.
    if (!m_pDatabase)
        m_pDatabase = queryDef->database();
    if (type == AFX_DAO_USE_DEFAULT_TYPE)
        type = m_nDefaultType;
    if (m_nParams > 0) {
        CDaoFieldExchange fx(CDaoFieldExchange::StoreParam, this);
        DoFieldExchange(&fx);
    }
    // The query's values are the base and the recordset's own override them: with id = 1 in the
    // query and id = 2 here, the recordset opens with 2.
    ParamMap params = queryDef->paramValues();
    for (const auto &[name, value] : m_impl->params())
        params[name] = value;
    m_impl->open(queryDef->database()->impl(), queryDef->GetSQL(), type, options, params,
                 queryDef->options());
}

void CDaoRecordset::Close()
{
    m_impl->close();
}

bool CDaoRecordset::IsOpen() const
{
    return m_impl->isOpen();
}

void CDaoRecordset::Requery()
{
    if (!m_impl->isOpen())
        throwNotOpen();
    // Parameter members may have changed since opening, so they are exchanged again before the
    // query reruns.
    if (m_nParams > 0) {
        CDaoFieldExchange fx(CDaoFieldExchange::StoreParam, this);
        DoFieldExchange(&fx);
    }
    m_impl->requery();
}

int CDaoRecordset::GetType() const
{
    return m_impl->type();
}

QString CDaoRecordset::GetSQL() const
{
    return m_impl->jetSql();
}

bool CDaoRecordset::CanUpdate() const
{
    return m_impl->canUpdate();
}

bool CDaoRecordset::CanAppend() const
{
    // Appending is allowed exactly when updating is; there is no separate append state.
    return m_impl->canUpdate();
}

bool CDaoRecordset::IsBOF() const
{
    if (!m_impl->isOpen())
        throwNotOpen();
    return m_impl->isBOF();
}

bool CDaoRecordset::IsEOF() const
{
    if (!m_impl->isOpen())
        throwNotOpen();
    return m_impl->isEOF();
}

void CDaoRecordset::MoveFirst()
{
    m_impl->moveFirst();
}
void CDaoRecordset::MoveNext()
{
    m_impl->moveNext();
}
void CDaoRecordset::MovePrev()
{
    m_impl->movePrev();
}
void CDaoRecordset::MoveLast()
{
    m_impl->moveLast();
}
void CDaoRecordset::Move(long rows)
{
    m_impl->move(rows);
}

long CDaoRecordset::GetAbsolutePosition() const
{
    return m_impl->absolutePosition();
}
void CDaoRecordset::SetAbsolutePosition(long pos)
{
    m_impl->setAbsolutePosition(pos);
}
long CDaoRecordset::GetRecordCount() const
{
    return m_impl->recordCount();
}

CDaoRecordset::Bookmark CDaoRecordset::GetBookmark() const
{
    return m_impl->bookmark();
}
void CDaoRecordset::SetBookmark(Bookmark b)
{
    m_impl->setBookmark(b);
}
CDaoRecordset::Bookmark CDaoRecordset::GetLastModifiedBookmark() const
{
    return m_impl->lastModified();
}

void CDaoRecordset::AddNew()
{
    // The edit buffer must exist before the exchange runs. If addNew throws, the exchange is not
    // reached.
    m_impl->addNew();
    if (m_nFields > 0) {
        CDaoFieldExchange fx(CDaoFieldExchange::SetDefaults, this);
        DoFieldExchange(&fx);
    }
}

void CDaoRecordset::Edit()
{
    m_impl->edit();
    // As in AddNew, the exchange follows only once the edit has begun.
    if (m_nFields > 0) {
        CDaoFieldExchange fx(CDaoFieldExchange::MarkChanged, this);
        DoFieldExchange(&fx);
    }
}

void CDaoRecordset::Update()
{
    // Without an edit in progress the exchange is skipped, and update() itself deals with the
    // wrong state.
    if (m_nFields > 0 && m_impl->isOpen() && m_impl->editMode() != dbEditNone) {
        CDaoFieldExchange fx(CDaoFieldExchange::StoreField, this);
        try {
            DoFieldExchange(&fx);
        } catch (...) {
            // A failing exchange may have stored some of the fields. The edit is dropped so that
            // no half-filled row can be written by a later Update, and the caller gets the
            // original error.
            m_impl->cancelUpdate();
            throw;
        }
    }
    m_impl->update();
}

void CDaoRecordset::CancelUpdate()
{
    m_impl->cancelUpdate();
}
void CDaoRecordset::Delete()
{
    m_impl->deleteCurrent();
}

int CDaoRecordset::GetEditMode() const
{
    // A closed recordset answers dbEditNone here, where IsBOF, IsEOF and GetFieldCount throw.
    return m_impl->isOpen() ? m_impl->editMode() : int(dbEditNone);
}

Value CDaoRecordset::GetFieldValue(const QString &name) const
{
    // Access by name first resolves the name to an index through requireField, then takes the same
    // path as access by index.
    return m_impl->fieldValue(m_impl->requireField(name));
}

Value CDaoRecordset::GetFieldValue(int index) const
{
    return m_impl->fieldValue(index);
}

void CDaoRecordset::SetFieldValue(const QString &name, const Value &value)
{
    m_impl->setFieldValue(m_impl->requireField(name), value);
}

void CDaoRecordset::SetFieldValue(int index, const Value &value)
{
    m_impl->setFieldValue(index, value);
}

void CDaoRecordset::SetFieldValueNull(const QString &name)
{
    // A default-constructed Value stands for Null.
    SetFieldValue(name, Value());
}

int CDaoRecordset::GetFieldCount() const
{
    if (!m_impl->isOpen())
        throwNotOpen();
    return m_impl->fieldCount();
}

void CDaoRecordset::GetFieldInfo(int index, CDaoFieldInfo &info) const
{
    m_impl->fieldInfo(index, info);
}

int CDaoRecordset::GetFieldIndex(const QString &name) const
{
    return m_impl->fieldIndex(name);
}

void CDaoRecordset::SetParamValue(const QString &name, const Value &value)
{
    m_impl->setParam(name, value);
}

Value CDaoRecordset::GetParamValue(const QString &name) const
{
    return m_impl->param(name);
}

} // namespace hvdb
