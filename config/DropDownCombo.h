#pragma once

#include <QComboBox>

// A drop-down combo box with an edit field whose selection is the list entry last chosen
// (from the list, with the arrow keys, or by SetCurSel): text typed into the edit field never
// selects an entry, even when it spells one.
class CDropDownCombo : public QComboBox
{
    Q_OBJECT
public:
    CDropDownCombo(QWidget *parent, int nID, const QString &accessibleName);

    static constexpr int CB_ERR = -1;

    // The selected entry, CB_ERR for none.
    int GetCurSel() const { return currentIndex(); }
    // Selects entry i (CB_ERR: none, with an empty edit field).
    void SetCurSel(int i) { setCurrentIndex(i); }
};
