#pragma once

#include "core/LookupQuery.h"

#include <QString>

#include <cstdint>

// The tblSync table ids of the two kinds of category (tblCategory.CategoryCode "T" and "E").
constexpr std::int32_t kTimeCategoryTableId = 37;
constexpr std::int32_t kExpenseCategoryTableId = 38;

// The time and expense categories as the category pick list adds and edits them, through the
// pick list's open dynaset on "qryGetCategoriesTimeLike" or "qryGetCategoriesExpenseLike"
// (columns EntryId, Name, HHSync, SyncId, CategoryCode). Nothing here runs in a transaction of
// its own: what was written before an engine failure stays, and the failure passes on.
class CCategoryRecord
{
public:
    struct Fields {
        QString name;
        bool handheld = false;
    };

    // "T" for a time category (37), "E" for an expense category (38), empty for any other id:
    // no code is written then.
    static QString CategoryCode(std::int32_t tableId);

    // Adds a category named `name` (an empty name is stored as an empty text) with the code of
    // the table id; when `handheld`, SyncId names a new tblSync row with that table id (NULL
    // when the marking fails, which CSyncRecordQuery::SetHH reports). Returns its EntryId.
    static std::int32_t Add(CLookupQuery &list, const QString &name, bool handheld,
                            std::int32_t tableId);
    // The name and handheld state of the row at a position of the list.
    static Fields Load(CLookupQuery &list, long position);
    // Puts the row at a position on the handheld or takes it off (SyncId from SetHH, NULL for
    // none), then renames it: two updates, as the list dialog's Edit makes them.
    static void Edit(CLookupQuery &list, long position, const QString &name, bool handheld,
                     std::int32_t tableId);
};
