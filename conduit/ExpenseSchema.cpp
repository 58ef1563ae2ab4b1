/*
 * Adds the expense fields in the order of ExpenseField: a field's position gives its index, so
 * both lists change together.
 */
#include "ExpenseSchema.h"

CExpenseSchema::CExpenseSchema()
{
    using namespace hvtable;
    for (FieldKind kind : {eTextField, eTextField, eTextField, eTextField, eFloatField, eDateField,
                           eFloatField, eIntegerField, eFloatField, eFloatField, eTextField,
                           eTextField, eTextField, eIntegerField})
        AddField(kind);
}
