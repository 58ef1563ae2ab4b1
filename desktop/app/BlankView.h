#pragma once

#include "View.h"

// The right-hand view while a database is open, until the overviews take its place: it
// shows nothing and counts the requeries it is asked for.
class CBlankView : public CView
{
    Q_OBJECT
public:
    explicit CBlankView(QWidget *parent = nullptr);

    int RequeryCount() const { return m_nRequeries; }

private:
    void OnRequery();

    int m_nRequeries = 0;
};
