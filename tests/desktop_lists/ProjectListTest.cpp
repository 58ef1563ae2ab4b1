// The project list's client filter and its label.
#include "desktop_lists/ListsFixture.h"

#include "core/Globals.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "ui/controls/F2SelectDlg.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/lists/ProjectList.h"

#include "hvdb/Value.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace liststest;

namespace {

// Checks which projects the list shows for each mix of filter box, chosen client and shown private
// records, and when a newly chosen client takes effect. SetUp adds two clients and five projects,
// some without a client and some private, so that each condition leaves a different set of names.
// The tests open the project view first, since list() is nullptr for any other view.
class ProjectListFilter : public ListsFixture
{
protected:
    void SetUp() override
    {
        ListsFixture::SetUp();
        m_acme = addItem(kind(IDV_CLIENTS), QStringLiteral("Acme"));
        m_beta = addItem(kind(IDV_CLIENTS), QStringLiteral("Beta"));
        addProject("acme job", m_acme, false);
        addProject("acme secret", m_acme, true);
        addProject("beta job", m_beta, false);
        addProject("global job", 0, false);
        addProject("global secret", 0, true);
    }
    // Writes the row by SQL so that client and Private can be set directly. A clientId of 0
    // becomes NULL, a project that belongs to no client. The name goes into the statement
    // unescaped and so must not contain a single quote.
    void addProject(const char *name, qint64 clientId, bool isPrivate)
    {
        m_raw->exec(QStringLiteral("INSERT INTO tblProject (ProjectName, ClientId, Private) "
                                   "VALUES ('%1', %2, %3)")
                        .arg(QLatin1String(name))
                        .arg(clientId ? QString::number(clientId) : QStringLiteral("NULL"))
                        .arg(isPrivate ? 1 : 0));
    }
    CProjectList *list() const { return dynamic_cast<CProjectList *>(view()); }
    void setFilter(bool on)
    {
        // A click toggles the box, so it is made only when the state differs. The events are then
        // processed so that the list is up to date before its names are read.
        if (list()->FilterBox()->isChecked() != on)
            QTest::mouseClick(list()->FilterBox(), Qt::LeftButton);
        QApplication::processEvents();
    }

    qint64 m_acme = 0;
    qint64 m_beta = 0;
};

} // namespace

TEST_F(ProjectListFilter, FilterMatrix)
{
    struct Case {
        bool filter;
        int client; // 0 none, 1 Acme
        bool privateShown;
        QStringList shown;
    };
    // With the filter on, projects of the chosen client and those without a client remain. For
    // {true, 1, false} "beta job" goes because of its client and "acme secret" because it is
    // private, leaving "acme job" and "global job". Without a client just the global ones remain;
    // with the filter off the client is ignored.
    const Case cases[] = {
        {false, 0, false, {"acme job", "beta job", "global job"}},
        {false, 1, false, {"acme job", "beta job", "global job"}},
        {true, 0, false, {"global job"}},
        {true, 1, false, {"acme job", "global job"}},
        {false, 0, true, {"acme job", "acme secret", "beta job", "global job", "global secret"}},
        {true, 0, true, {"global job", "global secret"}},
        {true, 1, true, {"acme job", "acme secret", "global job", "global secret"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("filter %1 client %2 private %3")
                         .arg(c.filter)
                         .arg(c.client)
                         .arg(c.privateShown)
                         .toStdString());
        // Set before the view is opened, so that it already applies to the first filling of the
        // list.
        g_bShowPrivateRecords = c.privateShown;
        open(IDV_PROJECTS);
        // A case without a client sets nothing and relies on the opened view having an empty
        // client field, even after a case that chose Acme.
        if (c.client)
            list()->ClientFilter()->SetItem(QStringLiteral("Acme"), std::int32_t(m_acme));
        setFilter(!c.filter); // the box's click requeries either way
        setFilter(c.filter);
        EXPECT_EQ(names(list()), c.shown);
    }
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
}

TEST_F(ProjectListFilter, AClientChosenInThePickListTakesEffectAtOnceATypedOneAtTheNextRequery)
{
    open(IDV_PROJECTS);
    setFilter(true);
    ASSERT_EQ(names(list()), QStringList({"global job"}));

    // Typed and left: nothing changes until the next requery.
    CPopupEditCtrl *client = list()->ClientFilter();
    typeInto(client, QStringLiteral("be"));
    // Leaving the field completes "be" to "Beta". The focus goes to the box without clicking it,
    // because a click would requery the list and hide what is tested.
    list()->FilterBox()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(client->text(), u"Beta");
    EXPECT_EQ(names(list()), QStringList({"global job"}));
    list()->SendCommand(ID_PRIVATE_REQUERY);
    EXPECT_EQ(names(list()), QStringList({"beta job", "global job"}));

    // Chosen in the pick list (opened on an emptied field, so on every client): the list
    // follows at once.
    client->SetItem(QString(), hvdb::kNoId);
    // Registered before OpenPickList, which shows the dialog modally and returns only when it has
    // ended.
    hvuitest::OnNextModal([](QWidget *w) {
        auto *dlg = qobject_cast<CF2SelectDlg *>(w);
        QListWidget *items = dlg->findChild<QListWidget *>(QString::number(IDC_F2_LIST));
        // The current row and the selection are separate states of the list widget, so both are
        // set.
        items->setCurrentRow(0); // Acme
        items->item(0)->setSelected(true);
        hvuitest::Click(w, IDOK);
    });
    client->OpenPickList();
    QApplication::processEvents();
    EXPECT_EQ(client->text(), u"Acme");
    EXPECT_EQ(names(list()), QStringList({"acme job", "global job"}));
}

TEST_F(ProjectListFilter, TheClientLabelCarriesTheTerm)
{
    // The term is set before the view is opened, as nothing later in the test asks an open view to
    // take it over.
    g_strAliasClient = QStringLiteral("Customer");
    open(IDV_PROJECTS);
    auto *label = qobject_cast<QLabel *>(list()->GetDlgItem(IDC_PROJECT_LIST_CLIENT_LABEL));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), u"Customer:");
    // The label stays clear of the box.
    EXPECT_LE(label->geometry().right(), list()->ClientFilter()->geometry().left());
    // The project list and its pane both have a control 1102; the list's own is the filter.
    EXPECT_EQ(list()->GetDlgItem(IDC_PROJECT_LIST_CLIENT), list()->ClientFilter());
}
