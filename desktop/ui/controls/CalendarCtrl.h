#pragma once

#include <QDate>
#include <QWidget>

#include <array>

class QComboBox;

// A month calendar: a month box (IDC_CALENDAR_MONTH), a year box (IDC_CALENDAR_YEAR) and the
// 6 by 7 days of the month shown, Sunday first, with the days of the neighbouring months in grey.
// One date is selected, today at first. The mouse selects a day (a grey day moves to its month),
// the arrow keys move by one day or one week, and the boxes change month or year keeping the day,
// which moves to the month's last day where the month is shorter. Dates stay between 1 January
// 100 and 31 December 9999: a date beyond is replaced by the limit, with a beep.
//
// After every change of the date, and after every key press except Tab, Enter and Escape (which
// belong to the dialog), the control posts ID_CALENDAR_CHANGED to the nearest command target
// above it and emits dateChanged; a double click posts ID_CALENDAR_DBLCLK and emits
// doubleClicked.
class CCalendarCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit CCalendarCtrl(int nID, QWidget *parent = nullptr);

    // Selects a date (an invalid one is ignored); see above for the limits and the notification.
    void SetDate(const QDate &date);
    // The selected date, always valid.
    QDate GetDate() const { return m_date; }

    static QDate MinimumDate() { return QDate(100, 1, 1); }
    static QDate MaximumDate() { return QDate(9999, 12, 31); }

    // The day numbers of the 42 cells shown, row by row, and the cell holding the 1st.
    const std::array<short, 42> &DayNumbers() const { return m_days; }
    int FirstCell() const { return m_first; }
    // The rectangle of a cell (0 .. 41), in the control's coordinates.
    QRect CellRect(int index) const;
    QComboBox *MonthBox() const { return m_pMonthBox; }
    QComboBox *YearBox() const { return m_pYearBox; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void dateChanged(const QDate &date);
    void doubleClicked();
    void beeped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Measure();
    void FillDays();
    void ShowInBoxes();
    // Selects a date clamped to the limits (with the beep), then notifies.
    void Select(const QDate &date);
    void Notify();
    void OnMonthChosen(int index);
    void OnYearChosen(int index);
    int CellAt(const QPoint &pos) const;
    void PaintCell(QPainter &p, int index) const;

    QComboBox *m_pMonthBox;
    QComboBox *m_pYearBox;
    std::array<short, 42> m_days{};
    int m_first = 0; // cell of the 1st
    int m_count = 0; // days of the month
    QDate m_date;    // selected
    int m_cellW = 0; // cell size
    int m_cellH = 0;
    int m_headingY = 0; // top of the heading band
    int m_gridTop = 0;  // top of the first row of days
    QFont m_dayFont;
    QFont m_headingFont;
};
