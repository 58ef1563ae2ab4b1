#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/View.h"

// The right-hand pane while no database is open (and while the database is compacted): it
// tells the user why there is nothing to show.
class CEmptyForm : public CView
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_EMPTY_FORM;

    explicit CEmptyForm(QWidget *parent = nullptr);
};
