#pragma once

// The six item access objects, one per kind of list item, and their order.
//
// For the time and expense synchronisers: an entry names its items by text; the desktop key of
// each comes from the kind's object, which creates the item when the database has none of that
// name:
//     const std::int32_t clientId = g_dbApiClient.FindOrCreate(name);
//     if (clientId == CDbApiDataSource::kNoId && !name.isEmpty()) ... // a failure, reported
// FindOrCreate (CDbApiItemBase) matches the name as it stands, ignoring letter case.

#include "DbApiActivity.h"
#include "DbApiClient.h"
#include "DbApiExpenseType.h"
#include "DbApiPaidBy.h"
#include "DbApiProject.h"
#include "DbApiVendor.h"

#include <array>

extern CDbApiClient g_dbApiClient;
extern CDbApiProject g_dbApiProject;
extern CDbApiActivity g_dbApiActivity;
extern CDbApiExpenseType g_dbApiExpenseType;
extern CDbApiPaidBy g_dbApiPaidBy;
extern CDbApiVendor g_dbApiVendor; // payees

// The six in the order of loading and saving: client, project, activity, expense type, paid-by,
// payee.
const std::array<CDbApiItemBase *, 6> &ItemAccessClasses();
// The access object of a local record's kind (0 and 6: clients); null for any other kind.
CDbApiItemBase *ItemAccessForKind(std::int32_t kind);
