// The client's contact sheet, opened from the client pane.
#include "desktop_lists/ListsFixture.h"

#include "desktop_ui/uitest/ModalDriver.h"
#include "resources/ControlIds.h"
#include "ui/framework/FrameworkIds.h"
#include "ui/framework/PropertySheet.h"
#include "ui/lists/ClientChildDlg.h"
#include "ui/lists/ItemList.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace liststest;

namespace {

// Drives the modal contact sheet from the client pane and checks the tblClientInfo row it leaves
// behind. Each test adds a client, opens the client list and selects row 0, so that the pane has a
// record before the sheet is opened. The callback for the sheet has to be handed to OnNextModal()
// before the click or press that opens it, because that call runs the modal loop and comes back
// only when the sheet is closed. The outcome is then read from the database through info() and
// count(), and from the pane through contactText().
class ContactSheet : public ListsFixture
{
protected:
    CClientChildDlg *pane() const { return dynamic_cast<CClientChildDlg *>(view()->Pane()); }
    QString contactText() const
    {
        return qobject_cast<QLabel *>(pane()->GetDlgItem(IDC_CLIENT_CONTACT_TEXT))->text();
    }
    QString info(qint64 clientId, const char *column)
    {
        // The column name is pasted into the SQL text, so it has to be a literal from the test.
        // When the query yields no text the marker "<no row>" comes back, so a missing row fails a
        // comparison instead of looking like an empty field.
        return m_raw
            ->text(QStringLiteral("SELECT %1 FROM tblClientInfo WHERE ClientId = %2")
                       .arg(QLatin1String(column))
                       .arg(clientId))
            .value_or(QStringLiteral("<no row>"));
    }
    static void type(QWidget *sheet, int id, const QString &text)
    {
        QWidget *w = hvuitest::FindControl(sheet, id);
        if (auto *address = qobject_cast<QPlainTextEdit *>(w)) {
            // Selecting everything first makes the typed keys replace the old address; without it
            // they would be inserted at the cursor.
            address->setFocus();
            address->selectAll();
            QTest::keyClicks(address, text);
        } else {
            hvuitest::TypeInto(sheet, id, text);
        }
    }
};

} // namespace

TEST_F(ContactSheet, AClientWithoutContactRowGetsExactlyOne)
{
    const qint64 acme = addItem(kind(IDV_CLIENTS), QStringLiteral("Acme"));
    open(IDV_CLIENTS);
    clickRow(view(), 0);
    QString caption;
    bool applyEnabledAfterTyping = false;
    auto answer = hvuitest::OnNextModal([&](QWidget *sheet) {
        caption = sheet->windowTitle();
        EXPECT_TRUE(
            qobject_cast<QPlainTextEdit *>(hvuitest::FindControl(sheet, IDC_CONTACT_ADDRESS))
                ->toPlainText()
                .isEmpty());
        type(sheet, IDC_CONTACT_ADDRESS, QStringLiteral("1 Main St"));
        // Return in the multi-line box has to break the line and not press the sheet's default
        // button. The address checked below is therefore "1 Main St\nSuite 2".
        QTest::keyClick(hvuitest::FindControl(sheet, IDC_CONTACT_ADDRESS), Qt::Key_Return);
        QTest::keyClicks(hvuitest::FindControl(sheet, IDC_CONTACT_ADDRESS),
                         QStringLiteral("Suite 2"));
        type(sheet, IDC_CONTACT_CITY, QStringLiteral("Springfield"));
        applyEnabledAfterTyping = hvuitest::FindControl(sheet, ID_APPLY_NOW)->isEnabled();
        // Apply stores while the sheet stays open, and OK stores again once the postal code is
        // typed. The first has to insert the row and the second to update that same row, which is
        // what the count of 1 below checks.
        hvuitest::Click(sheet, ID_APPLY_NOW);
        type(sheet, IDC_CONTACT_ZIP, QStringLiteral("62701"));
        hvuitest::Click(sheet, IDOK);
    });
    QTest::mouseClick(pane()->GetDlgItem(IDC_CLIENT_CONTACT_INFO), Qt::LeftButton);
    // Stops the test if the callback never ran to its end, since the values it was to collect
    // would mean nothing.
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(caption, u"Acme");
    EXPECT_TRUE(applyEnabledAfterTyping);
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM tblClientInfo WHERE ClientId = %1").arg(acme)),
        1);
    EXPECT_EQ(info(acme, "Address"), u"1 Main St\nSuite 2");
    EXPECT_EQ(info(acme, "PostalCode"), u"62701");
    // The pane shows what was stored.
    EXPECT_EQ(contactText(), u"\n1 Main St\nSuite 2\nSpringfield  62701\n\n\n\n");
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
}

TEST_F(ContactSheet, TheFieldsNotShownKeepTheirValuesAndCancelStoresNothing)
{
    const qint64 acme = addItem(kind(IDV_CLIENTS), QStringLiteral("Acme"));
    m_raw->exec(QStringLiteral("INSERT INTO tblClientInfo (ClientId, CompanyName, Phone1, Phone2, "
                               "Phone3, Email) VALUES (%1, 'Acme Inc', '111', '222', '333', "
                               "'old@acme.test')")
                    .arg(acme));
    open(IDV_CLIENTS);
    clickRow(view(), 0);

    // Cancel after typing: the row is as it was.
    hvuitest::OnNextModal([](QWidget *sheet) {
        type(sheet, IDC_CONTACT_EMAIL, QStringLiteral("typed@acme.test"));
        hvuitest::Click(sheet, IDCANCEL);
    });
    QTest::mouseClick(pane()->GetDlgItem(IDC_CLIENT_CONTACT_INFO), Qt::LeftButton);
    EXPECT_EQ(info(acme, "Email"), u"old@acme.test");

    // A press on the contact text opens the sheet too; OK stores the page's fields only.
    QString phoneShown;
    hvuitest::OnNextModal([&](QWidget *sheet) {
        phoneShown =
            qobject_cast<QLineEdit *>(hvuitest::FindControl(sheet, IDC_CONTACT_PHONE))->text();
        type(sheet, IDC_CONTACT_PHONE, QStringLiteral("999"));
        hvuitest::Click(sheet, IDOK);
    });
    QWidget *text = pane()->GetDlgItem(IDC_CLIENT_CONTACT_TEXT);
    // The press goes to the pane at the middle of the label and not to the label itself.
    // geometry() is relative to the label's parent, so the point fits as long as the label is a
    // direct child of the pane.
    QTest::mousePress(pane(), Qt::LeftButton, {}, text->geometry().center());
    EXPECT_EQ(phoneShown, u"111");
    EXPECT_EQ(info(acme, "Phone1"), u"999");
    EXPECT_EQ(info(acme, "CompanyName"), u"Acme Inc");
    EXPECT_EQ(info(acme, "Phone2"), u"222");
    EXPECT_EQ(info(acme, "Phone3"), u"333");
    // Shows as well that the address typed before Cancel was not kept for the next sheet: this OK
    // would have stored it.
    EXPECT_EQ(info(acme, "Email"), u"old@acme.test");
    EXPECT_TRUE(contactText().startsWith(u"\nAcme Inc\n"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblClientInfo")), 1);
}
