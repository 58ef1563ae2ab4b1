// The time grid's cells: their texts and colours, their copy texts, and editing the date, the
// reference, the times and the look-up columns.
#include "desktop_timeview/TimeViewFixture.h"

#include "desktop_ui/uitest/ModalDriver.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringTable.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTest>

namespace timeview {
namespace {

using Col = CTimeCUGDataSource::Column;

// Checks what the time grid shows in its cells, what it copies as text and what an edit in a cell
// writes to the database. Tests add entries, open the view and then work on cells by row and
// column; edits are checked in the stored fields and in the cell, and mostly in the entry's
// tblSync mark too. Clock, rounding step and decimal switch come from setNow and from globals, to
// be set before the step that depends on them. Date and reference cells take typed text, while
// client, project and time cells run a dialog.
class TimeGridCells : public TimeView
{};

TEST_F(TimeGridCells, TextsAndColoursOfEachKindOfEntry)
{
    // The clock is fixed because a running entry has no end yet: its total is counted from 11:00
    // to this 11:30, which gives 0:30.
    setNow(at(1998, 3, 18, 11, 30));
    add({"plain", at(1998, 3, 2, 9, 5), at(1998, 3, 2, 10, 30), "Acme", "Website", "Design"});
    add({"carried", at(1998, 3, 3, 9), at(1998, 3, 3, 10, 59, 40), "OBrien", "Audit", "Meeting"});
    add({"no-span", at(1998, 3, 4, 9), at(1998, 3, 4, 9, 45), "", "", "", "", false, false, false,
         false, true});
    add({"backwards", at(1998, 3, 5, 10, 30), at(1998, 3, 5, 9)});
    add({"running", at(1998, 3, 18, 11), at(1998, 3, 18, 11), "Beta", "", "", "", false, false,
         false, true});
    open();
    struct Case {
        const char *reference;
        QStringList texts;   // columns 0 to 6
        const char *decimal; // column 6 in decimal hours
        bool green;
    };
    // Totals keep the seconds that the time column drops. carried lasts 1:59:40, shown as 2:00 in
    // rounded minutes but as 1.99 in decimal hours, since 1.994 rounds down; plain's 85 minutes
    // make 1.42. A backwards span stays negative, and no-span shows N/A although its 45 minutes
    // still count.
    const Case cases[] = {
        {"plain",
         {"03/02/98", "09:05-10:30", "Acme Ltd", "Website", "Design", "plain", "1:25"},
         "1.42",
         false},
        {"carried",
         {"03/03/98", "09:00-10:59", "O\"Brien & Sons", "Audit", "Meeting", "carried", "2:00"},
         "1.99",
         false},
        {"no-span", {"03/04/98", "N/A", "", "", "", "no-span", "0:45"}, "0.75", false},
        {"backwards",
         {"03/05/98", "10:30-09:00", "", "", "", "backwards", "-1:30"},
         "-1.50",
         false},
        {"running",
         {"03/18/98", "11:00-???", "Beta's Bakery", "", "", "running", "0:30"},
         "0.50",
         true},
    };
    for (const Case &c : cases) {
        const long row = rowOf(QLatin1String(c.reference));
        ASSERT_GE(row, 0) << c.reference;
        for (int col = 0; col < 7; ++col)
            EXPECT_EQ(cell(row, col), c.texts.at(col)) << c.reference << " col " << col;
        const QColor expected = c.green ? QColor(0, 128, 0) : QColor(Qt::black);
        if (QLatin1String(c.reference) != QLatin1String("no-span")) {
            EXPECT_EQ(cellColor(row, Col::ColTime), expected) << c.reference;
        }
        EXPECT_EQ(cellColor(row, Col::ColTotal), expected) << c.reference;
    }
    // Decimal hours, and the alternate-row colour on odd rows only.
    g_bTimeAsDecimal = true;
    // Setting a global tells the grid nothing, hence the redraw before the cells are read again.
    grid()->RedrawAll();
    for (const Case &c : cases)
        EXPECT_EQ(cell(rowOf(QLatin1String(c.reference)), Col::ColTotal), QLatin1String(c.decimal));
    GridCell even, odd;
    // GetCell takes the column first and the row second, as GotoCell does; the fixture's cell()
    // has them the other way round.
    grid()->GetCell(Col::ColReference, 0, &even);
    grid()->GetCell(Col::ColReference, 1, &odd);
    EXPECT_EQ(odd.GetBackColor(), QColor(255, 255, 180));
    EXPECT_NE(even.GetBackColor(), QColor(255, 255, 180));
    // The headings: the user's terms, and Total aligned right.
    QStringList headings;
    for (int col = 0; col < 7; ++col)
        headings << grid()->model()->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(headings,
              QStringList({"Date", "Time", "Client", "Project", "Activity", "Reference", "Total"}));
}

TEST_F(TimeGridCells, CopyTextsOfSelectedRowsHoldElevenFields)
{
    setNow(at(1998, 3, 18, 11, 30));
    add({"plain", at(1998, 3, 2, 9, 5), at(1998, 3, 2, 10, 30), "Acme", "Website", "Design"});
    add({"carried", at(1998, 3, 3, 9), at(1998, 3, 3, 10, 59, 40), "OBrien", "Audit", "Meeting"});
    add({"no-span", at(1998, 3, 4, 13), at(1998, 3, 4, 13, 45), "", "", "", "", false, false, false,
         false, true});
    add({"running", at(1998, 3, 18, 11), at(1998, 3, 18, 11), "Beta", "", "", "", false, false,
         false, true});
    open();
    // Rows toggled by their side headings: the second click takes row 1 back out.
    for (long row : {0L, 1L, 2L, 3L, 1L})
        clickSideHeading(row);
    // Rows 0, 2 and 3 remain. The fields are date, start and end, then name and code of client,
    // project and activity, then reference and total. A field without a value stays as an empty
    // one between its tabs, so the columns keep their places: no-span has eight empty ones in a
    // row, and running lacks its end.
    const QString expected = QStringLiteral(
        "03/02/98\t9:05AM\t10:30AM\tAcme Ltd\tACME\tWebsite\tWEB\tDesign\tDES\tplain\t1:25\n"
        "03/04/98\t\t\t\t\t\t\t\t\tno-span\t0:45\n"
        "03/18/98\t11:00AM\t\tBeta's Bakery\tBETA\t\t\t\t\trunning\t0:30\n");
    EXPECT_EQ(grid()->GetSelectionText(), expected);
    for (const QString &line : expected.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_EQ(line.split(QLatin1Char('\t')).size(), 11) << line.toStdString();

    // The copied minutes are cut where the shown ones are rounded; decimal hours copy as shown.
    grid()->ClearSelections();
    // Rows 0, 2 and 3 were still selected before the clearing, and this click would have added row
    // 1 to them.
    clickSideHeading(1);
    EXPECT_EQ(grid()->GetSelectionText(),
              QStringLiteral("03/03/98\t9:00AM\t10:59AM\tO\"Brien & Sons\tOBS\tAudit\tAUD\t"
                             "Meeting\tMTG\tcarried\t1:59\n"));
    g_bTimeAsDecimal = true;
    EXPECT_TRUE(grid()->GetSelectionText().endsWith(QLatin1String("\tcarried\t1.99\n")));
}

TEST_F(TimeGridCells, EditingTheDateMovesTheEntryAndAppliesRounding)
{
    // The third flag gives this entry a tblSync row. The other entry has none, which is why a
    // single mark is expected further down.
    const qint64 id = add({"move me", at(1998, 3, 2, 9, 5), at(1998, 3, 2, 10, 30), "", "", "", "",
                           false, false, true});
    const qint64 other = add({"stays", at(1998, 3, 3, 9), at(1998, 3, 3, 10)});
    // The edit rounds the length and not the clock times: the start keeps its 9:05 and the end
    // gives way, although neither falls on a multiple of 15.
    g_nRoundTime = 15;
    open();
    typeIntoCell(0, Col::ColDate, QStringLiteral("03/20/98"));
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    // Times are stored as OLE dates, a count of days with the time of day as the fraction, so they
    // are read as doubles and converted before they are compared.
    const auto dt = [this](qint64 timeId, const char *column) {
        return hvdb::OleDate{timeField(timeId, QLatin1String(column)).toDouble()}.toDateTime();
    };
    EXPECT_EQ(dt(id, "StartTime"), at(1998, 3, 20, 9, 5));
    EXPECT_EQ(dt(id, "EndTime"), at(1998, 3, 20, 10, 35)) << "1:25 rounded up to 1:30";
    EXPECT_EQ(dt(other, "StartTime"), at(1998, 3, 3, 9));
    const QStringList marks = syncMarks();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_TRUE(marks.front().endsWith(QLatin1String(" 0 1 -"))) << marks.front().toStdString();
    // The row stays where it was listed until the next query, with its new date.
    EXPECT_EQ(cell(0, Col::ColDate), QStringLiteral("03/20/98"));
    EXPECT_EQ(cell(0, Col::ColTotal), QStringLiteral("1:30"));
}

TEST_F(TimeGridCells, AnUnreadableDateStoresNothing)
{
    const qint64 id = add(
        {"keep", at(1998, 3, 2, 9, 5), at(1998, 3, 2, 10, 30), "", "", "", "", false, false, true});
    // The step is set so that a half-done edit would show: rounding the 1:25 would move the end
    // from 10:30 to 10:35.
    g_nRoundTime = 15;
    open();
    const QVariant start = timeField(id, QStringLiteral("StartTime"));
    const QVariant end = timeField(id, QStringLiteral("EndTime"));
    // Neither 32 nor 13 is a month, so the text is no date whichever of the two is taken for it.
    typeIntoCell(0, Col::ColDate, QStringLiteral("32/13/98"));
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_BAD_DATE));
    EXPECT_EQ(timeField(id, QStringLiteral("StartTime")), start);
    EXPECT_EQ(timeField(id, QStringLiteral("EndTime")), end) << "no rounding either";
    EXPECT_TRUE(syncMarks().front().endsWith(QLatin1String(" 0 0 -")));
    EXPECT_FALSE(m_doc->m_db.workspace()->InTransaction());
    EXPECT_EQ(cell(0, Col::ColDate), QStringLiteral("03/02/98"));
}

TEST_F(TimeGridCells, EditingTheReferenceStoresTextOrNull)
{
    const qint64 id =
        add({"old", at(1998, 3, 2, 9), at(1998, 3, 2, 10), "", "", "", "", false, false, true});
    open();
    // With an apostrophe and double quotes in one text, an SQL literal put together without
    // escaping would break whichever quote encloses it.
    typeIntoCell(0, Col::ColReference, QStringLiteral("It's \"new\""));
    EXPECT_EQ(timeField(id, QStringLiteral("Reference")).toString(),
              QStringLiteral("It's \"new\""));
    EXPECT_EQ(cell(0, Col::ColReference), QStringLiteral("It's \"new\""));
    // The first edit may have set the dirty bits already, so they are cleared to prove that the
    // second edit sets them itself.
    hvtest::RawDb(m_path).exec(QStringLiteral("UPDATE tblSync SET DirtyBits = 0"));
    typeIntoCell(0, Col::ColReference, QString());
    // toString gives an empty text for NULL and for an empty string alike, so isNull is what tells
    // them apart.
    EXPECT_TRUE(timeField(id, QStringLiteral("Reference")).isNull())
        << timeField(id, QStringLiteral("Reference")).toString().toStdString() << " / "
        << cell(0, Col::ColReference).toStdString();
    EXPECT_TRUE(syncMarks().front().endsWith(QLatin1String(" 0 1 -")));
    // The editor takes at most 255 characters.
    clickCell(0, Col::ColReference);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->maxLength(), 255);
    QTest::keyClick(editor(), Qt::Key_Escape);
    // Look-up and time cells open no editor; the Total cell none either.
    for (int col : {int(Col::ColClient), int(Col::ColTotal)}) {
        grid()->GotoCell(col, 0);
        EXPECT_EQ(grid()->StartEdit(), 1) << col;
    }
}

TEST_F(TimeGridCells, ALookUpCellWritesTheChosenItem)
{
    hvtest::RawDb(m_path).exec(QStringLiteral("INSERT INTO tblProject (ProjectName, ProjectCode, "
                                              "ClientId) VALUES ('Barn', 'BRN', %1)")
                                   .arg(m_ids[QStringLiteral("Acorn")]));
    const qint64 id = add({"pick", at(1998, 3, 2, 9), at(1998, 3, 2, 10), "Acme", "Website"});
    open();
    // Cancel changes nothing.
    auto cancel = hvuitest::RejectNextModal();
    // The click itself runs the dialog to its end, so the answer has to be queued beforehand.
    clickCell(0, Col::ColClient);
    EXPECT_TRUE(cancel->done);
    EXPECT_EQ(timeField(id, QStringLiteral("ClientId")).toInt(), m_ids[QStringLiteral("Acme")]);

    // The client's list starts at the cell's text; choosing another client writes its id.
    QStringList listed;
    // The texts are taken before the look-up, to see the list as it first opens. listed is
    // captured by reference and is filled while clickCell is still running.
    auto choose = hvuitest::OnNextModal([&listed](QWidget *dlg) {
        auto *list = qobject_cast<QListWidget *>(hvuitest::FindControl(dlg, IDC_F2_LIST));
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        auto *text = qobject_cast<QLineEdit *>(hvuitest::FindControl(dlg, IDC_F2_LOOKUP_TEXT));
        text->setText(QStringLiteral("Be*"));
        hvuitest::Click(dlg, IDC_F2_LOOKUP);
        list->setCurrentRow(0);
        hvuitest::Click(dlg, IDOK);
    });
    clickCell(0, Col::ColClient);
    ASSERT_TRUE(choose->done);
    EXPECT_EQ(listed, QStringList({"Acme Ltd"}));
    EXPECT_EQ(timeField(id, QStringLiteral("ClientId")).toInt(), m_ids[QStringLiteral("Beta")]);
    EXPECT_EQ(cell(0, Col::ColClient), QStringLiteral("Beta's Bakery"));
    EXPECT_EQ(timeField(id, QStringLiteral("ProjectId")).toInt(), m_ids[QStringLiteral("Website")])
        << "the project is not cleared";

    // The project's list is filtered by the row's client: Acorn's own and the global ones.
    hvtest::RawDb(m_path).exec(
        QStringLiteral("UPDATE tblTime SET ClientId = %1").arg(m_ids[QStringLiteral("Acorn")]));
    // The lambda below appends, so the text from the client list has to go first.
    listed.clear();
    auto project = hvuitest::OnNextModal([&listed](QWidget *dlg) {
        auto *list = qobject_cast<QListWidget *>(hvuitest::FindControl(dlg, IDC_F2_LIST));
        auto *text = qobject_cast<QLineEdit *>(hvuitest::FindControl(dlg, IDC_F2_LOOKUP_TEXT));
        text->setText(QStringLiteral("*"));
        hvuitest::Click(dlg, IDC_F2_LOOKUP);
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        // The row is found in the list's own order. Sorting comes after the dialog, as it would
        // change the indexes.
        list->setCurrentRow(listed.indexOf(QStringLiteral("Barn")));
        hvuitest::Click(dlg, IDOK);
    });
    clickCell(0, Col::ColProject);
    ASSERT_TRUE(project->done);
    listed.sort();
    // The client was changed straight in the table with no requery, and the list still follows it.
    // Website, the project the row has so far, is absent because it is neither Acorn's nor global.
    EXPECT_EQ(listed, QStringList({"Audit", "Barn"}));
    EXPECT_EQ(cell(0, Col::ColProject), QStringLiteral("Barn"));
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
}

TEST_F(TimeGridCells, TheTimeButtonMovesTheTimesThroughSelectTime)
{
    const qint64 id = add(
        {"times", at(1998, 3, 2, 9), at(1998, 3, 2, 10, 30), "", "", "", "", false, false, true});
    add({"other", at(1998, 3, 3, 9), at(1998, 3, 3, 10)});
    open();
    // 1:30 and 1:00 make 2:30. Moving an entry without changing its length has to keep this sum,
    // which is compared again below.
    EXPECT_EQ(totalText(), QStringLiteral("2 h, 30.0 m"));
    auto pick = hvuitest::OnNextModal([](QWidget *dlg) {
        auto *hours = qobject_cast<QListWidget *>(hvuitest::FindControl(dlg, IDC_HOURS));
        // Items count from 0, so item 13 is the hour 13. The click goes to the viewport because
        // visualItemRect answers in viewport coordinates.
        QTest::mouseClick(hours->viewport(), Qt::LeftButton, {},
                          hours->visualItemRect(hours->item(13)).center());
        hvuitest::Click(dlg, IDOK);
    });
    clickCell(0, Col::ColTime);
    ASSERT_TRUE(pick->done);
    const auto dt = [this, id](const char *column) {
        return hvdb::OleDate{timeField(id, QLatin1String(column)).toDouble()}.toDateTime();
    };
    EXPECT_EQ(dt("StartTime"), at(1998, 3, 2, 13));
    // The end moves by the same four hours as the start, from 10:30 to 14:30, so the length stays
    // 1:30.
    EXPECT_EQ(dt("EndTime"), at(1998, 3, 2, 14, 30));
    EXPECT_EQ(cell(0, Col::ColTime), QStringLiteral("13:00-14:30"));
    EXPECT_TRUE(syncMarks().front().endsWith(QLatin1String(" 0 1 -")));
    EXPECT_EQ(totalText(), QStringLiteral("2 h, 30.0 m"));
    // Cancel writes nothing.
    auto cancel = hvuitest::RejectNextModal();
    clickCell(0, Col::ColTime);
    EXPECT_TRUE(cancel->done);
    EXPECT_EQ(dt("StartTime"), at(1998, 3, 2, 13));
}

} // namespace
} // namespace timeview
