#pragma once

#include "DbApiDataSource.h"

#include <QString>

#include <cstdint>
#include <string>

namespace hvtable {
class CBaseTable;
}
class CConduitSync;

// The desktop access of one kind of list item (clients, projects, activities, expense types,
// paid-by accounts, payees): between its desktop table with tblSync and the local item table
// (CItemTable) of the item synchroniser, and the look-up by name for the time and expense
// synchronisers. The six classes (DbApiItems.h) keep no state; each has one global object.
//
// Names and every value from the handheld reach the database only as bound parameters; a name
// is matched as it stands (letter case aside), so "*", "%", "_" or "?" in a name are ordinary
// characters.
class CDbApiItemBase : public CDbApiDataSource
{
public:
    static constexpr std::int32_t kRowNotWritten = 16642; // ConvertToDAO failed

    // What tells the six kinds apart.
    struct Kind {
        const char *className;        // "CDbApiClient": the failure labels' prefix
        const char *tableName;        // "tblClient"
        std::int32_t tableId;         // tblSync.TableId of the kind
        const char *byIdsQuery;       // "qryGetClientByIds"
        const char *markDeletedQuery; // "qryMarkClientAsDeleted"
        const char *byNameQuery;      // "qryGetClientIdByName"
        const char *savedLine;        // debugger line once per ten saved; null for none
        bool savedLineAfterTenth;     // after the 10th, 20th, ... (else at the 1st, 11th, ...)
        bool scanLine;                // "Scanned 25 Items" every 25 records visited
    };

    explicit CDbApiItemBase(const Kind &kind) : m_kind(kind) {}
    const Kind &GetKindInfo() const { return m_kind; }

    // ---- For the time and expense synchronisers.

    // The desktop key of the item of this kind whose name is `name` (letter case ignored, no
    // wildcards), creating the item, with a tblSync row that has not yet reached the handheld
    // (HpcId 0, DirtyBits 0), when there is none; the item synchronisation of the next HotSync
    // sends it to the handheld. `name` is the text as the desktop stores it (convert a handheld
    // text with hvsys::fromCp1252 first). Returns the no-id value (kNoId) for an empty name,
    // which touches nothing, and on a database failure, which is reported in the HotSync log.
    // Runs inside the caller's transaction when one is open.
    std::int32_t FindOrCreate(const QString &name);

    // ---- For the item synchroniser.

    // Appends the kind's items that have a tblSync row as local records (not to be saved; status
    // 1 when not yet on the handheld, 2 when DirtyBits is set), then the kind's desktop deletion
    // marks as deleted blank records. 0, a record's or append's code, or 4101 (reported) on a
    // database failure; the marks are added in every case.
    virtual std::int32_t LoadTable(CConduitSync &sync, hvtable::CBaseTable &table) = 0;
    // Writes the table's records of the kind that are not deleted and are marked to be saved to
    // their desktop rows (by desktop id, else by handheld id, else a new item), each row with its
    // tblSync link in one transaction: linked to the handheld id, or for the archive table
    // (archived) and with DeleteAfterSync unlinked. 0; 16642 when a record could not be written
    // (that record is left as it was and the walk ends); 4101 on any other database failure.
    // Both are reported.
    virtual std::int32_t SaveTable(hvtable::CBaseTable &table, bool archived) = 0;
    // True for the local records' kinds this class writes (clients: 0 and 6).
    virtual bool SavesKind(std::int32_t kind) const = 0;

    // Marks the item's tblSync row deleted (the kind's qryMark...AsDeleted): 1, or 0 on a
    // database failure (reported).
    std::int32_t DeleteRecord(std::int32_t itemId);
    // Deletes the kind's items whose tblSync row is marked deleted; an item that entries still
    // use is unlinked and kept, with the explanation in the log. Then the marks go. 0, or -1 on
    // another database failure (reported).
    std::int32_t FlushMarkedForDelete();

protected:
    // "CDbApiClient::SaveTable" for "SaveTable".
    std::string label(const char *operation) const;

private:
    const Kind &m_kind;
};
