#pragma once

#include <QString>

#include <cstdint>

// What each of the seven item lists queries: its table's tblSync id, the list query of the
// string table and the condition that hides private items. A list query returns the name column
// as Name, the code column as Code, every column of the table and the id as EntryId, for the
// names Like the pattern parameter strLike, ordered by name.
struct ItemListDefinition {
    std::int32_t tableId;
    int queryStringId;         // the query's format: "%1" takes the condition added
    const char *privateClause; // " AND ((tblClient.Private)=No)" ...
};

namespace ItemLists {
extern const ItemListDefinition Clients;
extern const ItemListDefinition Projects;
extern const ItemListDefinition Activities;
extern const ItemListDefinition Vendors;
extern const ItemListDefinition ExpenseTypes;
extern const ItemListDefinition PaidBys;
extern const ItemListDefinition Currencies;
} // namespace ItemLists

// The name of the list queries' pattern parameter.
QString ItemListPatternParam();

// The list query of `list` with `condition` added after the name pattern ("" for none).
QString ItemListSql(const ItemListDefinition &list, const QString &condition);

// The name pattern of a letter tab: every name for "All", else the names whose first character
// is one of the tab's ("ab" gives "[ab]*", "0-9" "[0-9]*").
QString LetterTabPattern(const QString &tabText);
// The name pattern of a Find: the text without its surrounding blanks, contained in the name
// when it has more than two characters ("*text*"), else at its start ("text*"; "*" for an empty
// text). Wildcards typed keep their Like meaning.
QString FindPattern(const QString &typed);

// The project list's filter: none while it is off; with it on, the projects without a client,
// and those of the client when one is given (not the no-id value).
QString ProjectFilterCondition(bool filterOn, std::int32_t clientId);
