#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

// A check box whose text wraps over several lines (a multi-line check box): the box carries
// the control id and the whole text as its accessible name; a click on the text clicks it.
class CWrapCheckBox : public QWidget
{
    Q_OBJECT
public:
    CWrapCheckBox(QWidget *parent, int nID, const QString &text);

    QCheckBox *Box() const { return m_pBox; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCheckBox *m_pBox;
    QLabel *m_pText;
};
