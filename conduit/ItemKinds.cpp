/*
 * Turns an item kind into the suffix of its log line, with one label for both client kinds.
 */
#include "ItemKinds.h"

const char *ItemKindLabel(std::int32_t kind)
{
    switch (kind) {
    case ikClient10:
    case ikClient:
        return " [Client]";
    case ikProject:
        return " [Project]";
    case ikActivity:
        return " [Activity]";
    case ikExpenseType:
        return " [ExpenseType]";
    case ikPaidBy:
        return " [Account]";
    case ikPayee:
        return " [Payee]";
    default:
        // An empty text lets callers print an unknown kind, such as -1, without a check.
        return "";
    }
}
