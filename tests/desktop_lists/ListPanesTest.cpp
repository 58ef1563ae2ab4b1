// The panes with fields of their own: the client's rate, contact text and projects, the project's
// client, the currency's rate, date and per-unit figure.
#include "desktop_lists/ListsFixture.h"

#include "core/Globals.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/grids/ItemListGrid.h"
#include "ui/lists/ClientChildDlg.h"
#include "ui/lists/EmbeddedChildDlg.h"
#include "ui/lists/ItemList.h"
#include "ui/lists/ProjectChildDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace liststest;

namespace {

// Adds lookups into the pane beside the grid. Each call asks the view for its current pane, and
// edit() and combo() give null when the control is of another kind, which the tests dereference
// without a check.
class ListPanes : public ListsFixture
{
protected:
    static QWidget *control(CItemList *v, int id) { return v->Pane()->GetDlgItem(id); }
    static QLineEdit *edit(CItemList *v, int id)
    {
        return qobject_cast<QLineEdit *>(control(v, id));
    }
    static QComboBox *combo(CItemList *v, int id)
    {
        return qobject_cast<QComboBox *>(control(v, id));
    }
    static void clickApply(CItemList *v)
    {
        QTest::mouseClick(control(v, IDC_PANE_APPLY), Qt::LeftButton);
    }
    // Works through the combo's line edit with key events, so the pane reacts to each key as it
    // would for a user. With an empty text only the Delete key is sent, which leaves the box
    // empty.
    static void typeIntoCombo(QComboBox *box, const QString &text)
    {
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(box->lineEdit(), text);
    }
};

} // namespace

TEST_F(ListPanes, ClientShowsRateContactAndProjects)
{
    const ListKind &clients = kind(IDV_CLIENTS);
    const qint64 acme = addItem(clients, QStringLiteral("Acme"));
    const qint64 bare = addItem(clients, QStringLiteral("Bare"));
    const qint64 solo = addItem(clients, QStringLiteral("Basic"));
    // The raw rows must be in place before open() and clickRow(), because the pane shows what it
    // loads from the database then.
    m_raw->exec(QStringLiteral("UPDATE tblClient SET Rate = 12.5, Inactive = 1 WHERE ClientId = %1")
                    .arg(acme));
    // Acme has all contact columns filled and a CR LF inside the address. Bare has a NULL company
    // and empty strings for phone, fax, mail and web. Basic gets no row at all.
    m_raw->exec(QStringLiteral(
                    "INSERT INTO tblClientInfo (ClientId, CompanyName, Address, CityName, "
                    "StateOrProvinceName, PostalCode, Phone1, FaxPhone, Email, WWW) VALUES (%1, "
                    "'Acme Inc', '1 Main St' || char(13) || char(10) || 'Suite 2', 'Springfield', "
                    "'IL', '62701', '555-1', '555-9', 'a@acme.test', 'www.acme.test'), (%2, NULL, "
                    "'2 Side Rd', 'Shelbyville', 'IL', '62565', '', '', '', '')")
                    .arg(acme)
                    .arg(bare));
    // The names go in out of order, so the sorted list expected below cannot come from insertion
    // order.
    for (const char *project : {"zeta works", "Alpha build", "beta run"})
        m_raw->exec(
            QStringLiteral("INSERT INTO tblProject (ProjectName, ClientId) VALUES ('%1', %2)")
                .arg(QLatin1String(project))
                .arg(acme));
    // A project without a name must not appear: four rows belong to Acme, and three are expected
    // in the list.
    m_raw->exec(QStringLiteral("INSERT INTO tblProject (ProjectName, ClientId) VALUES (NULL, %1)")
                    .arg(acme));
    CItemList *v = open(IDV_CLIENTS);
    // Rows are clicked by position from here on, so a wrong order has to stop the test.
    ASSERT_EQ(names(v), QStringList({"Acme", "Bare", "Basic"}));

    clickRow(v, 0);
    EXPECT_EQ(combo(v, IDC_CLIENT_RATE)->currentText(), u"12.50");
    EXPECT_TRUE(qobject_cast<QCheckBox *>(control(v, IDC_PANE_INACTIVE))->isChecked());
    // The text starts with a line break, and the CR LF stored in the address comes out as a single
    // one.
    EXPECT_EQ(qobject_cast<QLabel *>(control(v, IDC_CLIENT_CONTACT_TEXT))->text(),
              u"\nAcme Inc\n1 Main St\nSuite 2\nSpringfield IL 62701\n555-1\n555-9\na@acme.test\n"
              "www.acme.test");
    const QListWidget *projects = qobject_cast<QListWidget *>(control(v, IDC_CLIENT_PROJECTS));
    QStringList shown;
    for (int i = 0; i < projects->count(); ++i)
        shown << projects->item(i)->text();
    EXPECT_EQ(shown, QStringList({"Alpha build", "beta run", "zeta works"}));

    // Without a company the company line is left out; without a contact row there is no text.
    clickRow(v, 1);
    // Only the company loses its line. The four empty fields after the postal code keep theirs,
    // hence the four line breaks at the end.
    EXPECT_EQ(qobject_cast<QLabel *>(control(v, IDC_CLIENT_CONTACT_TEXT))->text(),
              u"\n2 Side Rd\nShelbyville IL 62565\n\n\n\n");
    // The list widget fetched for Acme is still the one in use, so a count of 0 shows that it was
    // emptied on the change of row.
    EXPECT_EQ(projects->count(), 0);
    clickRow(v, 2);
    EXPECT_TRUE(qobject_cast<QLabel *>(control(v, IDC_CLIENT_CONTACT_TEXT))->text().isEmpty());
    Q_UNUSED(solo);
}

TEST_F(ListPanes, ClientRateIsKeptWhenEmptiedAndRefusedWhenNotANumber)
{
    const ListKind &clients = kind(IDV_CLIENTS);
    const qint64 acme = addItem(clients, QStringLiteral("Acme"));
    m_raw->exec(QStringLiteral("UPDATE tblClient SET Rate = 12.5 WHERE ClientId = %1").arg(acme));
    CItemList *v = open(IDV_CLIENTS);
    clickRow(v, 0);
    // Reads the row again at each call over the test's own connection, so it gives the stored rate
    // and not the one in the box.
    const auto rate = [&] { return itemField(clients, acme, QStringLiteral("Rate")).toDouble(); };
    QComboBox *box = combo(v, IDC_CLIENT_RATE);

    typeIntoCombo(box, QString());
    clickApply(v);
    EXPECT_DOUBLE_EQ(rate(), 12.5) << "an emptied box keeps the rate";

    // A parser that stops at the first bad character would read 12 from "12,5" and 12.5 from
    // "12.5x". The latter equals the stored rate, so only the message box shows that it was
    // refused.
    for (const char *typed : {"abc", "12,5", "12.5x"}) {
        SCOPED_TRACE(typed);
        m_boxes->clear();
        typeIntoCombo(box, QString::fromLatin1(typed));
        clickApply(v);
        ASSERT_EQ(m_boxes->count(), 1u);
        EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_RATE_NOT_A_NUMBER));
        EXPECT_DOUBLE_EQ(rate(), 12.5);
        // After a refusal the typed text stays and Apply remains available, so the user can
        // correct the entry.
        EXPECT_TRUE(control(v, IDC_PANE_APPLY)->isEnabled());
        EXPECT_EQ(box->currentText(), QString::fromLatin1(typed));
    }
    // The calculator's result is right-aligned in ten characters.
    m_boxes->clear();
    // Five spaces and five characters make up the ten. The padding has to be accepted by the
    // number check, and the box is expected to keep it after Apply.
    box->setEditText(QStringLiteral("     20.25"));
    clickApply(v);
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    EXPECT_DOUBLE_EQ(rate(), 20.25);
    EXPECT_EQ(box->currentText(), u"     20.25");
}

TEST_F(ListPanes, CurrencyRatePerUnitAndDate)
{
    const ListKind &currencies = kind(IDV_CURRENCIES);
    const qint64 eur = addItem(currencies, QStringLiteral("Austria"), QStringLiteral("EUR"));
    // The date is stored as a day count from 12/30/1899, so 1998-03-15 goes in as 35869.
    m_raw->exec(QStringLiteral("UPDATE tblCurrency SET ExchangeRate = 0.5, RateAsOf = %1 WHERE "
                               "CurrencyId = %2")
                    .arg(hvdb::OleDate::fromDate(QDate(1998, 3, 15)).days)
                    .arg(eur));
    CItemList *v = open(IDV_CURRENCIES);
    ASSERT_EQ(names(v), QStringList({"Austria"}));
    // Column 1 of the grid shows the code column, which for currencies is CurrencySymbol.
    EXPECT_EQ(v->Grid()->model()->data(v->Grid()->model()->index(0, 1)).toString(), u"EUR");
    clickRow(v, 0);
    QComboBox *rate = combo(v, IDC_CURRENCY_RATE);
    QComboBox *asOf = combo(v, IDC_CURRENCY_AS_OF);
    QLineEdit *perUnit = edit(v, IDC_CURRENCY_PER_UNIT);
    EXPECT_EQ(rate->currentText(), u"0.500000");
    // The per-unit figure is the reciprocal of the rate with six decimals: 1 / 0.5 = 2.000000.
    EXPECT_EQ(perUnit->text(), u"2.000000");
    EXPECT_EQ(asOf->currentText(), u"03/15/98");
    EXPECT_FALSE(control(v, IDC_PANE_PRIVATE)->isEnabled());

    typeIntoCombo(rate, QStringLiteral("4"));
    EXPECT_EQ(perUnit->text(), u"0.250000") << "recomputed at every change";
    // Zero has no reciprocal, so the field must go blank and not keep the figure of the previous
    // rate.
    typeIntoCombo(rate, QStringLiteral("0"));
    EXPECT_TRUE(perUnit->text().isEmpty());
    typeIntoCombo(rate, QStringLiteral("1.25"));
    typeIntoCombo(asOf, QStringLiteral("06/15/2035"));
    // One Apply has to store both changed fields, the rate and the date.
    clickApply(v);
    EXPECT_DOUBLE_EQ(itemField(currencies, eur, QStringLiteral("ExchangeRate")).toDouble(), 1.25);
    EXPECT_EQ(
        hvdb::OleDate{itemField(currencies, eur, QStringLiteral("RateAsOf")).toDouble()}.date(),
        QDate(2035, 6, 15));

    // A text that is not a date is the date value 0, and it reads back as that date.
    typeIntoCombo(asOf, QString());
    clickApply(v);
    EXPECT_DOUBLE_EQ(itemField(currencies, eur, QStringLiteral("RateAsOf")).toDouble(), 0.0);
    // Clicking the row loads the pane again from the database, so the box now shows the stored 0
    // as a date.
    clickRow(v, 0);
    EXPECT_EQ(asOf->currentText(), u"12/30/1899");
    clickApply(v); // Apply is not enabled by a load: nothing changes
    // Only the rate is edited. The date shown as 12/30/1899 must still be 0 in the row after
    // Apply.
    typeIntoCombo(rate, QStringLiteral("1.5"));
    clickApply(v);
    EXPECT_DOUBLE_EQ(itemField(currencies, eur, QStringLiteral("RateAsOf")).toDouble(), 0.0);
    // The capture has not been cleared since SetUp, so this covers every step so far: neither the
    // rate 0 nor the empty date may raise a message.
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();

    // A rate that is not a number is refused and kept in the box; no per-unit figure for it.
    for (const char *typed : {"abc", "2,5", "2.5x"}) {
        SCOPED_TRACE(typed);
        m_boxes->clear();
        typeIntoCombo(rate, QString::fromLatin1(typed));
        EXPECT_TRUE(perUnit->text().isEmpty());
        clickApply(v);
        ASSERT_EQ(m_boxes->count(), 1u);
        EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_RATE_NOT_A_NUMBER));
        // The stored rate is 1.5 from the step before, so a "2.5x" read as 2.5 would show up here.
        EXPECT_DOUBLE_EQ(itemField(currencies, eur, QStringLiteral("ExchangeRate")).toDouble(),
                         1.5);
        EXPECT_TRUE(control(v, IDC_PANE_APPLY)->isEnabled());
        EXPECT_EQ(rate->currentText(), QString::fromLatin1(typed));
    }
    // An emptied box is a rate of 0.
    m_boxes->clear();
    // This differs from the client's rate, where an emptied box leaves the stored value alone.
    typeIntoCombo(rate, QString());
    clickApply(v);
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    EXPECT_DOUBLE_EQ(itemField(currencies, eur, QStringLiteral("ExchangeRate")).toDouble(), 0.0);
}

// The steps build on each other without selecting the row again: the project's client goes from
// Acme to Beta, back to Acme, to none, and then to a client added on the way.
TEST_F(ListPanes, ProjectClientTypedAndAppliedByEnterOrF2)
{
    const ListKind &clients = kind(IDV_CLIENTS);
    const ListKind &projects = kind(IDV_PROJECTS);
    const qint64 acme = addItem(clients, QStringLiteral("Acme"), QStringLiteral("AC"));
    const qint64 beta = addItem(clients, QStringLiteral("Beta"), QStringLiteral("BT"));
    const qint64 site = addItem(projects, QStringLiteral("Site"));
    m_raw->exec(QStringLiteral("UPDATE tblProject SET ClientId = %1 WHERE ProjectId = %2")
                    .arg(acme)
                    .arg(site));
    CItemList *v = open(IDV_PROJECTS);
    clickRow(v, 0);
    auto *pane = dynamic_cast<CProjectChildDlg *>(v->Pane());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->ClientNameEdit()->text(), u"Acme");
    EXPECT_EQ(pane->ClientCodeEdit()->text(), u"AC");
    // Returns the variant itself, so that a NULL client can be told from a number by isValid().
    const auto clientId = [&] { return itemField(projects, site, QStringLiteral("ClientId")); };

    // A name typed and Enter at once: the client typed is stored, not the one loaded.
    typeInto(pane->ClientNameEdit(), QStringLiteral("be"));
    QTest::keyClick(pane->ClientNameEdit(), Qt::Key_Return);
    // Two lower-case letters are enough to find "Beta"; the match is by the start of the name and
    // ignores case.
    EXPECT_EQ(clientId().toLongLong(), beta);
    // Both fields are completed from the client found, although only part of the name was typed.
    EXPECT_EQ(pane->ClientNameEdit()->text(), u"Beta");
    EXPECT_EQ(pane->ClientCodeEdit()->text(), u"BT");
    // A code typed and F2.
    typeInto(pane->ClientCodeEdit(), QStringLiteral("AC"));
    QTest::keyClick(pane->ClientCodeEdit(), Qt::Key_F2);
    EXPECT_EQ(clientId().toLongLong(), acme);
    // No client: a global project.
    typeInto(pane->ClientNameEdit(), QString());
    QTest::keyClick(pane->ClientNameEdit(), Qt::Key_Return);
    EXPECT_FALSE(clientId().isValid());

    // A new client name: "Add new?" Yes adds it with the typed text as its name.
    m_boxes->clear();
    // The answer must be set before the key is sent, since the question comes up and is answered
    // while keyClick is still running.
    m_boxes->Answer(IDYES);
    typeInto(pane->ClientNameEdit(), QStringLiteral("Newco"));
    QTest::keyClick(pane->ClientNameEdit(), Qt::Key_Return);
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->lastText(), u"Unfamiliar item. Add new?");
    // The application creates this row, so its id has to be looked up by name. A missing row would
    // give 0, which the assertion below stops.
    const qint64 newco =
        m_raw->value(QStringLiteral("SELECT ClientId FROM tblClient WHERE ClientName = 'Newco'"))
            .toLongLong();
    ASSERT_GT(newco, 0);
    EXPECT_EQ(clientId().toLongLong(), newco);
    // Acme, Beta and Newco: the new client was added once, and the earlier lookups added none.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblClient")), 3);
}
