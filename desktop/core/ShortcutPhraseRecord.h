#pragma once

#include "core/LookupQuery.h"

#include <QString>

#include <cstdint>
#include <optional>

// The tblSync table id of the shortcut phrases.
constexpr std::int32_t kShortcutPhraseTableId = 34;

// The shortcut phrases (tblShortcutPhrase), reached only through their two stored queries:
// "qryGetPhraseFromShortcut" for the expansion of a typed shortcut, and "qryGetPhrases"
// (EntryId, Text, Shortcut, HHSync, SyncId), which the phrase list opens as a dynaset and adds
// and edits through. Nothing here runs in a transaction of its own: what was written before an
// engine failure stays, and the failure passes on as hvdb::CDaoException.
class CShortcutPhraseRecord
{
public:
    struct Fields {
        QString text;     // the phrase (at most 255 characters)
        QString shortcut; // at most 10 characters; empty: the phrase never expands
        bool handheld = false;
    };

    // The phrase of a shortcut, as "qryGetPhraseFromShortcut" compares it (case-insensitive,
    // exact), opened as a dynaset; nullopt when there is none.
    static std::optional<QString> FindPhrase(hvdb::CDaoDatabase *db, const QString &shortcut);

    // Adds a phrase through the list's dynaset; when handheld, SyncId names a new tblSync row
    // of table 34 (NULL when the marking fails, which CSyncRecordQuery::SetHH reports). Returns
    // its EntryId; the new row is the set's last.
    static std::int32_t Add(CLookupQuery &list, const Fields &fields);
    // Text, shortcut and handheld state of the row at a position of the list.
    static Fields Load(CLookupQuery &list, long position);
    // Puts the row at a position on the handheld or takes it off (SyncId from SetHH, NULL for
    // none), then writes text and shortcut: two updates, as the list's Edit makes them.
    static void Edit(CLookupQuery &list, long position, const Fields &fields);
};
