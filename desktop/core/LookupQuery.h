#pragma once

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/Value.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A Like pattern that matches `text` as it stands: each of Jet's wildcard characters * ? # and
// [ is enclosed in brackets ("R&D [old]" gives "R&D [[]old]"). Append "*" for the names that
// begin with the text.
QString LikeLiteral(const QString &text);

// A stored look-up query of the desktop database ("qryGetClientsLike", "qryGetClientByCode",
// "qryGetProjectPopup", "qryGetCategoriesTimeLike" ...) opened with its name pattern and
// filter: the rows the pick list shows, the item a look-up edit resolves to, and the rows the
// category dialogs add, edit and delete. Every query returns EntryId and the display column;
// those of name and code pairs also Code.
//
// The set stays open between calls until the next Open, Close or the destructor, so that a
// position in the list read by ReadAll is the set's absolute position. Engine failures throw
// hvdb::CDaoException; each function says what is left behind.
class CLookupQuery
{
public:
    struct Request {
        QString query;     // the stored query's name
        QString paramName; // its pattern parameter ("[strLike]", "strCode" ...); empty: none
        QString pattern;   // the parameter's value, a Like pattern
        std::optional<std::int32_t> filterId; // the "FilterId" parameter, when set
    };
    struct Row {
        std::int32_t entryId = hvdb::kNoId;
        QString text; // the display column
        QString code; // Code, when asked for
    };
    // Column name and value, in the order they are written.
    using Fields = std::vector<std::pair<QString, hvdb::Value>>;

    explicit CLookupQuery(hvdb::CDaoDatabase *db);
    ~CLookupQuery();
    CLookupQuery(const CLookupQuery &) = delete;
    CLookupQuery &operator=(const CLookupQuery &) = delete;

    // Opens the stored query with the request's parameters as hvdb::dbOpenSnapshot or
    // hvdb::dbOpenDynaset, after closing the set opened before. Throws (3265 for a missing query
    // or an unknown parameter name, 3420 without an open database); no set is open then.
    void Open(const Request &request, int openType);
    void Close();
    bool IsOpen() const { return m_rs != nullptr; }

    // Every row from the first to the end, in the query's order: the display column's text
    // (NULL as "") and EntryId. Throws 3265 for an unknown display column.
    std::vector<Row> ReadAll(const QString &displayField);
    // The first row, with Code when `withCode`; nullopt when the query found nothing.
    std::optional<Row> First(const QString &displayField, bool withCode);

    // A column of the row at an absolute position (0 is the first row). Throws 3001 for a
    // position past the end, 3265 for an unknown column.
    hvdb::Value FieldAt(long position, const QString &field);
    // Adds a row with the fields (a dynaset) and returns its EntryId. Throws (3027 on a snapshot,
    // 3265 for an unknown column ...); nothing is added then. The new row is the set's last.
    std::int32_t AddRow(const Fields &fields);
    // Writes the fields into the row at a position, in one edit. Throws; the row is unchanged.
    void EditRow(long position, const Fields &fields);
    // Deletes the row at a position in one transaction: its tblSync row, when SyncId names one,
    // is first marked deleted with `tableId` (no user). Throws after rolling back (3200 while
    // other records use the row): nothing is changed then. The rows after it move up by one.
    void DeleteRow(long position, std::int32_t tableId);

    // Opens a snapshot and returns its first row, as First; the set is closed again.
    static std::optional<Row> FindFirst(hvdb::CDaoDatabase *db, const Request &request,
                                        const QString &displayField, bool withCode);
    // Opens a dynaset, adds a row with the fields and returns its EntryId; the set is closed
    // again. Throws as AddRow.
    static std::int32_t AddItem(hvdb::CDaoDatabase *db, const Request &request,
                                const Fields &fields);

private:
    hvdb::CDaoRecordset &set() const;

    hvdb::CDaoDatabase *m_db;
    std::unique_ptr<hvdb::CDaoRecordset> m_rs;
};
