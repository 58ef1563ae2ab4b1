#pragma once

#include "ui/controls/PopupEditCtrl.h"

#include <cstdint>

// A category field: the look-up edit of a time category (table id 37, query
// "qryGetCategoriesTimeLike") or an expense category, a trip (38,
// "qryGetCategoriesExpenseLike"); the creator sets m_lTableId with the query. Its pick list is the
// category list (CCategorySelectDlg), always on every category and without a requery posted
// afterwards; an item added through "Add new?" gets the category code of the table id.
class CCategoryEdit : public CPopupEditCtrl
{
    Q_OBJECT
public:
    explicit CCategoryEdit(int nID, QWidget *parent = nullptr);

    void OpenPickList() override;

    std::int32_t m_lTableId = 0;

protected:
    void FillNewRecord(CLookupQuery::Fields &fields) override;
};
