/*
 * Shows one month as 42 cells and keeps a single selected date. Date changes by mouse, keys, boxes
 * and SetDate go through Select, which clamps the date, refills the cells when the month changes,
 * brings the boxes in line, repaints and notifies. The constructor sets up the same state
 * directly, without a notification. Measure derives the geometry from the fonts; painting and hit
 * testing both use CellRect, so they agree.
 */
#include "ui/controls/CalendarCtrl.h"

#include "resources/ControlIds.h"
#include "ui/controls/ControlSupport.h"
#include "ui/framework/CmdTarget.h"

#include "core/TestSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// In calendar order: the index in the month box is the month number less 1.
const char *const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
// Sunday first, matching the column numbers FillDays computes.
const char *const kWeekdays[] = {"Sun", "Mon", "Tu", "Wed", "Th", "Fri", "Sat"};

const QColor kLight(225, 225, 225);
const QColor kGrey(128, 128, 128);
const QColor kMonthDay(0, 0, 233);

// A date in a month of a year, its day moved to the month's last day where the month is
// shorter; years beyond the limits are brought to them by the caller's clamp.
QDate dayInMonth(int year, int month, int day)
{
    // Wider than the calendar's own limits, so a year outside them reaches Select still out of
    // range and is clamped there with the beep.
    const int y = qBound(1, year, 10000);
    const int last = QDate(y, month, 1).daysInMonth();
    return QDate(y, month, qMin(day, last));
}

} // namespace

CCalendarCtrl::CCalendarCtrl(int nID, QWidget *parent)
    : QWidget(parent), m_pMonthBox(new QComboBox(this)), m_pYearBox(new QComboBox(this))
{
    SetControlId(this, nID);
    setAccessibleName(tr("Calendar"));
    setFocusPolicy(Qt::StrongFocus);
    m_date = TestSeam::Now().date();
    if (!m_date.isValid())
        m_date = QDate::currentDate();
    m_date = qBound(MinimumDate(), m_date, MaximumDate());

    SetControlId(m_pMonthBox, IDC_CALENDAR_MONTH);
    m_pMonthBox->setAccessibleName(tr("Month"));
    for (const char *name : kMonths)
        m_pMonthBox->addItem(tr(name));
    SetControlId(m_pYearBox, IDC_CALENDAR_YEAR);
    m_pYearBox->setAccessibleName(tr("Year"));
    const int year = m_date.year();
    // Ten years around the selected one, fewer at the limits: 2024 gives 2023 .. 2032, 9999 gives
    // 9998 and 9999. ShowInBoxes adds others when they are needed.
    for (int y = qMax(year - 1, MinimumDate().year()); y <= qMin(year + 8, MaximumDate().year());
         ++y)
        m_pYearBox->addItem(QString::number(y));
    // activated is emitted for the user's choices only, so setting the index in ShowInBoxes does
    // not come back here as a new choice.
    connect(m_pMonthBox, &QComboBox::activated, this, [this](int i) { OnMonthChosen(i); });
    connect(m_pYearBox, &QComboBox::activated, this, [this](int i) { OnYearChosen(i); });

    // The boxes must be filled by now, because their size hints depend on their items.
    Measure();
    FillDays();
    ShowInBoxes();
}

void CCalendarCtrl::Measure()
{
    m_dayFont = font();
    m_headingFont = font();
    m_headingFont.setBold(true);
    m_pMonthBox->setFont(m_headingFont);
    m_pYearBox->setFont(m_headingFont);
    const QFontMetrics fm(m_dayFont);
    const QFontMetrics hfm(m_headingFont);
    int digit = 0;
    // Digits may differ in width, so the widest one stands for both digits of a day number.
    for (char c = '0'; c <= '9'; ++c)
        digit = qMax(digit, fm.horizontalAdvance(QLatin1Char(c)));
    int heading = 0;
    for (const char *name : kWeekdays)
        heading = qMax(heading, hfm.horizontalAdvance(tr(name)));
    m_cellW = qMax(2 * digit + 7, heading + 6);
    m_cellH = qMax(fm.height(), hfm.height()) + 5;

    const int boxHeight = m_pMonthBox->sizeHint().height();
    const int monthWidth = qMax(85, m_pMonthBox->sizeHint().width());
    const int yearWidth = qMax(60, m_pYearBox->sizeHint().width());
    m_pMonthBox->setGeometry(5, 5, monthWidth, boxHeight);
    m_pYearBox->setGeometry(5 + monthWidth + 10, 5, yearWidth, boxHeight);
    // The days take the width of the boxes.
    const int boxesRight = m_pYearBox->geometry().right() + 1 + 5;
    // Divides rounding up, after taking off the 2 pixel margins on both sides. With boxes 85 and
    // 60 wide, boxesRight is 165 and (165 - 4 + 6) / 7 gives 23; seven cells and the margins then
    // fill exactly 165.
    m_cellW = qMax(m_cellW, (boxesRight - 4 + 6) / 7);
    m_headingY = boxHeight + 15;
    m_gridTop = m_headingY + m_cellH + 2;
    // The size hint is built from the values just computed, so a surrounding layout has to ask for
    // it again.
    updateGeometry();
}

QSize CCalendarCtrl::sizeHint() const
{
    return {2 + 7 * m_cellW + 2, m_gridTop + 6 * m_cellH + 3};
}

void CCalendarCtrl::changeEvent(QEvent *event)
{
    // Measure sets fonts on the two boxes only, not on this widget, so it does not trigger this
    // event again.
    if (event->type() == QEvent::FontChange) {
        Measure();
        update();
    }
    QWidget::changeEvent(event);
}

// Numbers the cells from the month of m_date, so m_date must be set first. June 2024 starts on a
// Saturday: m_first is 6, cells 0 .. 5 hold 26 .. 31 of May, cells 6 .. 35 hold 1 .. 30, and cells
// 36 .. 41 hold 1 .. 6 of July. At most 6 + 31 = 37 cells are needed before the next month, so 42
// suffice.
void CCalendarCtrl::FillDays()
{
    const QDate first(m_date.year(), m_date.month(), 1);
    // dayOfWeek counts Monday 1 .. Sunday 7; the remainder turns Sunday into 0.
    m_first = first.dayOfWeek() % 7; // Sunday 0 .. Saturday 6
    m_count = first.daysInMonth();
    const int previous = first.addMonths(-1).daysInMonth();
    for (int i = 0; i < 42; ++i) {
        if (i < m_first)
            m_days[i] = short(previous - (m_first - 1 - i));
        else if (i < m_first + m_count)
            m_days[i] = short(i - m_first + 1);
        else
            m_days[i] = short(i - m_first - m_count + 1);
    }
}

void CCalendarCtrl::ShowInBoxes()
{
    // Keeps the boxes from signalling index changes that only mirror m_date.
    const QSignalBlocker monthBlocker(m_pMonthBox);
    const QSignalBlocker yearBlocker(m_pYearBox);
    m_pMonthBox->setCurrentIndex(m_date.month() - 1);
    const QString year = QString::number(m_date.year());
    int index = m_pYearBox->findText(year);
    // A year not listed yet is inserted before the first later one, which keeps the list
    // ascending; the list grows with the years visited.
    if (index < 0) {
        index = 0;
        while (index < m_pYearBox->count() && m_pYearBox->itemText(index).toInt() < m_date.year())
            ++index;
        m_pYearBox->insertItem(index, year);
    }
    m_pYearBox->setCurrentIndex(index);
    setAccessibleDescription(QLocale().toString(m_date, QLocale::LongFormat));
}

void CCalendarCtrl::SetDate(const QDate &date)
{
    if (date.isValid())
        Select(date);
}

void CCalendarCtrl::Select(const QDate &wanted)
{
    QDate date = wanted;
    // Stepping right from 31 December 9999 arrives here as 1 January 10000 and is brought back to
    // the limit.
    if (date < MinimumDate() || date > MaximumDate()) {
        date = qBound(MinimumDate(), date, MaximumDate());
        QApplication::beep();
        emit beeped();
    }
    // Compared before m_date is overwritten; FillDays then works from the new date.
    const bool otherMonth = date.year() != m_date.year() || date.month() != m_date.month();
    m_date = date;
    if (otherMonth)
        FillDays();
    ShowInBoxes();
    update();
    // Runs even when the date is the same as before; keyPressEvent relies on this for keys that do
    // not move the date.
    Notify();
}

void CCalendarCtrl::Notify()
{
    // Looked up on each notification, so the control may be moved to another parent.
    if (CCmdTarget *target = FindParentTarget(this))
        target->PostCommand(ID_CALENDAR_CHANGED);
    emit dateChanged(m_date);
}

void CCalendarCtrl::OnMonthChosen(int index)
{
    // The shortened day is not remembered: 31 March becomes 30 April, and choosing May next gives
    // 30 May.
    Select(dayInMonth(m_date.year(), index + 1, m_date.day()));
}

void CCalendarCtrl::OnYearChosen(int index)
{
    // The year comes from the item's text, since inserted years leave no fixed relation between
    // index and year. 29 February 2024 moved to 2023 becomes 28 February.
    Select(dayInMonth(m_pYearBox->itemText(index).toInt(), m_date.month(), m_date.day()));
}

// ---- mouse and keys ---------------------------------------------------------------------------

QRect CCalendarCtrl::CellRect(int index) const
{
    // Column is the remainder and row the quotient by 7: cell 16 lies in column 2, row 2, both
    // counted from 0.
    return {2 + (index % 7) * m_cellW, m_gridTop + (index / 7) * m_cellH, m_cellW, m_cellH};
}

int CCalendarCtrl::CellAt(const QPoint &pos) const
{
    for (int i = 0; i < 42; ++i) {
        if (CellRect(i).contains(pos))
            return i;
    }
    return -1;
}

void CCalendarCtrl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const int cell = CellAt(event->position().toPoint());
    if (cell < 0)
        return;
    // Month steps start from the 1st, which exists in every month, so addMonths has no day to
    // shorten; the day number then comes from the cell.
    const QDate first(m_date.year(), m_date.month(), 1);
    if (cell < m_first) {
        const QDate month = first.addMonths(-1);
        Select(QDate(month.year(), month.month(), m_days[cell]));
    } else if (cell >= m_first + m_count) {
        const QDate month = first.addMonths(1);
        Select(QDate(month.year(), month.month(), m_days[cell]));
    } else if (m_days[cell] != m_date.day()) {
        // Reached only for another day of the month shown; a click on the selected day notifies
        // nobody.
        Select(QDate(m_date.year(), m_date.month(), m_days[cell]));
    }
}

void CCalendarCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The first press of the double click has already selected the day in mousePressEvent, so only
    // the notification is left.
    if (CCmdTarget *target = FindParentTarget(this))
        target->PostCommand(ID_CALENDAR_DBLCLK);
    emit doubleClicked();
}

void CCalendarCtrl::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        QWidget::keyPressEvent(event); // the dialog's
        return;
    case Qt::Key_Left:
        Select(m_date.addDays(-1));
        break;
    case Qt::Key_Right:
        Select(m_date.addDays(1));
        break;
    case Qt::Key_Up:
        Select(m_date.addDays(-7));
        break;
    case Qt::Key_Down:
        Select(m_date.addDays(7));
        break;
    default:
        // Any other key confirms the current date: it stays as it is, but the owner is notified.
        Select(m_date);
        break;
    }
    event->accept();
}

// ---- painting ---------------------------------------------------------------------------------

void CCalendarCtrl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    // The heading: a grey band with the weekdays in white.
    p.fillRect(QRect(2, m_headingY, 7 * m_cellW, m_cellH), kGrey);
    p.setFont(m_headingFont);
    p.setPen(Qt::white);
    for (int i = 0; i < 7; ++i) {
        p.drawText(QRect(2 + i * m_cellW, m_headingY, m_cellW, m_cellH), Qt::AlignCenter,
                   tr(kWeekdays[i]));
    }
    p.setFont(m_dayFont);
    for (int i = 0; i < 42; ++i)
        PaintCell(p, i);
}

void CCalendarCtrl::PaintCell(QPainter &p, int index) const
{
    const QPalette &pal = palette();
    const QRect r = CellRect(index);
    // The month test is needed because day numbers repeat: in June 2024 both cell 8 and cell 38
    // hold 3, and only the first may appear selected.
    const bool inMonth = index >= m_first && index < m_first + m_count;
    const bool selected = inMonth && m_days[index] == m_date.day();
    const QColor shadow = pal.color(QPalette::Dark);
    p.fillRect(r, selected ? shadow : pal.color(QPalette::Button));
    // Raised edge, or sunken for the selected day.
    p.setPen(selected ? QColor(Qt::black) : kLight);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn after the top and left edges, so the shared corners take this colour.
    p.setPen(selected ? kLight : shadow);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(selected ? QColor(Qt::white) : inMonth ? kMonthDay : kGrey);
    p.drawText(r, Qt::AlignCenter, QString::number(m_days[index]));
    if (selected && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r.adjusted(2, 2, -2, -2);
        focus.backgroundColor = shadow;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
