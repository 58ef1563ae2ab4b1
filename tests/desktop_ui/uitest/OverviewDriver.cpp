/*
 * Plays the user's part on a view and its grid: filter texts, commands, mouse clicks and typing.
 * Controls are found by their id written as the object name. Most helpers process pending events
 * before they return, so that a test can check the result on its next line.
 */
#include "desktop_ui/uitest/OverviewDriver.h"

#include "ui/controls/DateComboBox.h"
#include "ui/framework/View.h"

#include "hvgrid/GridControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace hvuitest {

void ShowOverview(CView *view)
{
    view->resize(900, 600);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
    // Runs after the view is exposed, so the update works on a window that already has its size.
    view->OnInitialUpdate();
    QCoreApplication::processEvents();
}

void SetFilterText(QWidget *view, int controlId, const QString &text)
{
    QWidget *w = view->findChild<QWidget *>(QString::number(controlId));
    ASSERT_NE(w, nullptr) << controlId;
    if (auto *combo = qobject_cast<CDateComboBox *>(w))
        combo->setEditText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else
        FAIL() << "not an edit: " << controlId;
}

QString FilterText(QWidget *view, int controlId)
{
    QWidget *w = view->findChild<QWidget *>(QString::number(controlId));
    if (auto *combo = qobject_cast<CDateComboBox *>(w))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    return QStringLiteral("<no control %1>").arg(controlId);
}

void SendViewCommand(CView *view, int id)
{
    view->SendCommand(id);
    QCoreApplication::processEvents();
}

void ClickGridCell(QTableView *grid, long row, int col)
{
    grid->scrollTo(grid->model()->index(int(row), col));
    // Taken after scrollTo, because visualRect is in viewport coordinates and shifts with
    // scrolling.
    const QPoint p = grid->visualRect(grid->model()->index(int(row), col)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
    QCoreApplication::processEvents();
}

void ClickSideHeading(QTableView *grid, long row, Qt::KeyboardModifiers modifiers)
{
    QHeaderView *side = grid->verticalHeader();
    // The section position already accounts for scrolling; the click lands four pixels below the
    // row's top edge.
    const QPoint p(side->width() / 2, side->sectionViewportPosition(int(row)) + 4);
    QTest::mouseClick(side->viewport(), Qt::LeftButton, modifiers, p);
    QCoreApplication::processEvents();
}

QList<int> MenuAfterRightClick(GridControl *grid, QWidget *target, QPoint p)
{
    // Queued before the click: if the menu runs an event loop of its own, the click does not
    // return until the menu closes, and the timer still fires inside that loop.
    QTimer::singleShot(0, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    QTest::mouseClick(target, Qt::RightButton, {}, p);
    QCoreApplication::processEvents();
    QList<int> ids;
    for (const GridMenuItem &item : grid->GetMenuItems())
        ids << item.id;
    return ids;
}

void TypeIntoEditor(QWidget *editor, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        plain->selectAll();
    // keyClicks sends no key for an empty text, so the selected old text would stay without the
    // Delete.
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace hvuitest
