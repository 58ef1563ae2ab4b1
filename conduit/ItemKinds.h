#pragma once

#include <cstdint>

// The kinds of list items that travel in the handheld's item database "ItemDB-PEMRIK". A kind
// is the category index of a handheld item record and the category id of a local item record.
enum ItemKind : std::int32_t {
    ikClient10 = 0, // a client as a version-1.0 handheld keeps it (10Doubles on)
    ikProject = 1,
    ikActivity = 2,
    ikExpenseType = 3,
    ikPaidBy = 4,
    ikPayee = 5,
    ikClient = 6, // a client (10Doubles off)
    ikKindCount = 7,
};

// True for the two client kinds.
inline bool IsClientKind(std::int32_t kind)
{
    return kind == ikClient10 || kind == ikClient;
}

// The kind's label in the HotSync log (" [Client]", " [Project]", ...); "" for other kinds.
const char *ItemKindLabel(std::int32_t kind);
