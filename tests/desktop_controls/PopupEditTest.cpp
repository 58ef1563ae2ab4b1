// The look-up edit in a dialog: resolving typed names and codes, adding an unfamiliar item, the
// pick list on F2 and the right button, the change notification, the flat look, F2 routing.

#include "desktop_controls/ControlsFixture.h"
#include "desktop_ui/uitest/ModalDriver.h"

#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringTable.h"
#include "ui/controls/F2SelectDlg.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/framework/AcceleratorTable.h"

#include "core/MessageBox.h"

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

namespace {

using controlstest::ControlsFixture;
using controlstest::HostDialog;
using hvdb::kNoId;

// Control ids of the fields, as an entry dialog numbers them.
enum : int { kClientName = 1102, kClientCode = 1103, kProject = 1034, kCurrency = 1089 };

class PopupEditTest : public ControlsFixture
{
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        addClients();
        exec(QStringLiteral("INSERT INTO tblCurrency (CurrencyName, CurrencySymbol) "
                            "VALUES ('Euro', 'EUR');"));
        m_host = std::make_unique<HostDialog>();
        name = m_host->add(new CPopupEditCtrl(kClientName));
        name->m_strQuery = QStringLiteral("qryGetClientsLike");
        code = m_host->add(new CPopupEditCtrl(kClientCode));
        code->m_strQuery = QStringLiteral("qryGetClientByCode");
        code->m_strParamName = QStringLiteral("[strCode]");
        CPopupEditCtrl::MakePair(name, code);
        project = m_host->add(new CPopupEditCtrl(kProject));
        project->m_strQuery = QStringLiteral("qryGetProjectPopup");
        project->m_pFilterEdit = name;
        currency = m_host->add(new CPopupEditCtrl(kCurrency));
        currency->m_strQuery = QStringLiteral("qryGetCurrenciesLike");
        currency->m_strDisplayField = QStringLiteral("[Code]");
        currency->m_bExactMatch = true;
        other = m_host->add(new QLineEdit);
        controlstest::showActive(m_host.get());
    }
    void TearDown() override
    {
        m_host.reset();
        ControlsFixture::TearDown();
    }
    // Types into a field and leaves it for the plain edit.
    void typeAndLeave(CPopupEditCtrl *field, const QString &text)
    {
        controlstest::typeText(field, text);
        other->setFocus();
    }
    std::int32_t idOfCode(const char *code)
    {
        return longValue(
            QStringLiteral("SELECT ClientId FROM tblClient WHERE ClientCode = '%1';").arg(code));
    }
    int changes(int id) const { return m_host->count(id, EN_CHANGE); }

    std::unique_ptr<HostDialog> m_host;
    CPopupEditCtrl *name = nullptr;
    CPopupEditCtrl *code = nullptr;
    CPopupEditCtrl *project = nullptr;
    CPopupEditCtrl *currency = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(PopupEditTest, APrefixResolvesToTheFirstItemAndFillsThePair)
{
    typeAndLeave(name, QStringLiteral("ac"));
    EXPECT_EQ(name->text(), QStringLiteral("Acme Corp"));
    EXPECT_EQ(code->text(), QStringLiteral("AC1"));
    EXPECT_EQ(name->GetEntryId(), idOfCode("AC1"));
    EXPECT_EQ(code->GetEntryId(), idOfCode("AC1"));
    EXPECT_GE(changes(kClientName), 1);
    EXPECT_EQ(changes(kClientCode), 1);

    // From the code field: the code, then the name.
    typeAndLeave(code, QStringLiteral("rd"));
    EXPECT_EQ(code->text(), QStringLiteral("RD"));
    EXPECT_EQ(name->text(), QStringLiteral("R&D [old]"));
    EXPECT_EQ(name->GetEntryId(), idOfCode("RD"));
    EXPECT_EQ(m_boxes.count(), 0u);
}

TEST_F(PopupEditTest, TypedWildcardsAreLiteralSoSuchNamesCanBeTyped)
{
    // "R&D [" would be a set of characters as a pattern; here it is the name's beginning.
    typeAndLeave(name, QStringLiteral("r&d ["));
    EXPECT_EQ(name->text(), QStringLiteral("R&D [old]"));
    typeAndLeave(name, QStringLiteral("R&D [old]"));
    EXPECT_EQ(name->GetEntryId(), idOfCode("RD"));
    EXPECT_EQ(m_boxes.count(), 0u);
    // A star is no wildcard either: nothing begins with "*e".
    m_boxes.Answer(IDNO);
    typeAndLeave(name, QStringLiteral("*e"));
    EXPECT_EQ(m_boxes.lastText(), LoadString(IDS_UNFAMILIAR_ITEM));
}

TEST_F(PopupEditTest, AnUnfamiliarNameIsAddedOnYesAndEmptiedOnNo)
{
    m_boxes.Answer(IDYES);
    typeAndLeave(name, QStringLiteral("Newco"));
    ASSERT_EQ(m_boxes.count(), 1u);
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Unfamiliar item. Add new?"));
    EXPECT_EQ(m_boxes.boxes().back().type, unsigned(MB_YESNO | MB_ICONQUESTION));
    const std::int32_t newco = clientId(QStringLiteral("Newco"));
    EXPECT_EQ(name->GetEntryId(), newco);
    EXPECT_EQ(name->text(), QStringLiteral("Newco"));
    EXPECT_TRUE(
        value(QStringLiteral("SELECT ClientCode FROM tblClient WHERE ClientId = %1;").arg(newco))
            .isNull());
    // Leaving it again asks nothing and adds nothing: the new item stays chosen.
    name->setFocus();
    other->setFocus();
    EXPECT_EQ(m_boxes.count(), 1u);

    // With a code in the pair's code field, the item gets it; the code field is emptied.
    code->setText(QStringLiteral("N2"));
    m_boxes.Answer(IDYES);
    typeAndLeave(name, QStringLiteral("Newer"));
    const std::int32_t newer = clientId(QStringLiteral("Newer"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT ClientCode FROM tblClient WHERE ClientId = %1;").arg(newer))
            .toString(),
        QStringLiteral("N2"));
    EXPECT_EQ(code->GetEntryId(), newer);
    EXPECT_EQ(code->text(), QString());

    // A code nobody has, from the code field: the name "(Empty)" comes back into the name field.
    name->SetItem(QString(), kNoId);
    m_boxes.Answer(IDYES);
    typeAndLeave(code, QStringLiteral("Q9"));
    const std::int32_t empty = clientId(QStringLiteral("(Empty)"));
    EXPECT_EQ(name->text(), QStringLiteral("(Empty)"));
    EXPECT_EQ(name->GetEntryId(), empty);
    EXPECT_EQ(code->GetEntryId(), empty);

    // No: both fields are emptied and the ids gone.
    const long clients = longValue(QStringLiteral("SELECT Count(*) FROM tblClient;"));
    m_boxes.Answer(IDNO);
    code->setText(QStringLiteral("XX"));
    typeAndLeave(name, QStringLiteral("Nobody"));
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(code->text(), QString());
    EXPECT_EQ(name->GetEntryId(), kNoId);
    EXPECT_EQ(code->GetEntryId(), kNoId);
    EXPECT_EQ(longValue(QStringLiteral("SELECT Count(*) FROM tblClient;")), clients);
}

TEST_F(PopupEditTest, EmptyingTheNameClearsThePairButEmptyingTheCodeLeavesTheName)
{
    name->SetItem(QStringLiteral("Zeta"), idOfCode("Z"));
    code->SetItem(QStringLiteral("Z"), idOfCode("Z"));
    typeAndLeave(code, QString());
    EXPECT_EQ(name->text(), QStringLiteral("Zeta"));
    EXPECT_EQ(name->GetEntryId(), idOfCode("Z"));
    EXPECT_EQ(code->GetEntryId(), kNoId);

    code->SetItem(QStringLiteral("Z"), idOfCode("Z"));
    typeAndLeave(name, QString());
    EXPECT_EQ(name->GetEntryId(), kNoId);
    EXPECT_EQ(code->GetEntryId(), kNoId);
    EXPECT_EQ(code->text(), QString());
    EXPECT_EQ(m_boxes.count(), 0u);
}

TEST_F(PopupEditTest, AChosenItemStaysChosenWhileItsTextIsUnchanged)
{
    // The second of two clients named "Smith", as a record loads it.
    const std::int32_t second = idOfCode("S2");
    name->SetItem(QStringLiteral("Smith"), second);
    name->setFocus();
    other->setFocus(); // tabbing through
    EXPECT_EQ(name->GetEntryId(), second);
    // Typing and taking back what was typed is no change either.
    controlstest::typeText(name, QStringLiteral("Smith"));
    other->setFocus();
    EXPECT_EQ(name->GetEntryId(), second);
    // A real change is looked up: the first match by the query's order.
    typeAndLeave(name, QStringLiteral("Smit"));
    EXPECT_EQ(name->text(), QStringLiteral("Smith"));
    EXPECT_EQ(name->GetEntryId(), idOfCode("S1"));

    // The owner's text through the data exchange and then the id, as an entry dialog loads.
    CDialog::SetWindowText(name, QStringLiteral("Smith"));
    name->SetEntryId(second);
    name->setFocus();
    other->setFocus();
    EXPECT_EQ(name->GetEntryId(), second);
    EXPECT_EQ(m_boxes.count(), 0u);
}

TEST_F(PopupEditTest, ACurrencyFieldMatchesTheWholeSymbolInAnyCase)
{
    typeAndLeave(currency, QStringLiteral("eur"));
    EXPECT_EQ(currency->text(), QStringLiteral("EUR"));
    EXPECT_EQ(currency->GetEntryId(),
              longValue(QStringLiteral(
                  "SELECT CurrencyId FROM tblCurrency WHERE CurrencySymbol = 'EUR';")));
    for (const char *typed : {"EU", "E*", "EUR?"}) {
        m_boxes.Answer(IDNO);
        typeAndLeave(currency, QString::fromLatin1(typed));
        EXPECT_EQ(m_boxes.lastText(), LoadString(IDS_UNFAMILIAR_ITEM)) << typed;
        EXPECT_EQ(currency->text(), QString()) << typed;
        EXPECT_EQ(currency->GetEntryId(), kNoId) << typed;
    }
}

TEST_F(PopupEditTest, AProjectFieldIsFilteredByTheChosenClient)
{
    const std::int32_t acme = idOfCode("AC1");
    const std::int32_t beta = idOfCode("B1");
    exec(QStringLiteral("INSERT INTO tblProject (ProjectName, ClientId) VALUES ('Design', %1);")
             .arg(acme));
    exec(QStringLiteral("INSERT INTO tblProject (ProjectName, ClientId) VALUES ('Design', %1);")
             .arg(beta));
    auto projectOf = [this](std::int32_t id) {
        return value(
                   QStringLiteral("SELECT ClientId FROM tblProject WHERE ProjectId = %1;").arg(id))
            .toLong();
    };
    // No client: every project, the first of them.
    typeAndLeave(project, QStringLiteral("des"));
    EXPECT_EQ(projectOf(project->GetEntryId()), acme);
    name->SetItem(QStringLiteral("Beta Labs"), beta);
    typeAndLeave(project, QStringLiteral("desi"));
    EXPECT_EQ(project->text(), QStringLiteral("Design"));
    EXPECT_EQ(projectOf(project->GetEntryId()), beta);
}

TEST_F(PopupEditTest, F2AndTheRightButtonOpenThePickListWhoseChoiceIsTaken)
{
    name->SetItem(QStringLiteral("Ac"), kNoId);
    code->SetItem(QStringLiteral("AC1"), kNoId);
    QString pattern;
    QString caption;
    auto answer = hvuitest::OnNextModal([&](QWidget *w) {
        auto *dlg = static_cast<CF2SelectDlg *>(w);
        pattern = dlg->m_strPattern;
        caption = dlg->windowTitle();
        auto *list = dlg->DlgItem<QListWidget>(IDC_F2_LIST);
        list->setCurrentRow(1);
        hvuitest::Click(dlg, IDOK);
    });
    name->setFocus();
    QTest::keyClick(name, Qt::Key_F2);
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(pattern, QStringLiteral("Ac*"));
    EXPECT_EQ(caption, QStringLiteral("Field Entry"));
    EXPECT_EQ(name->text(), QStringLiteral("acme west"));
    EXPECT_EQ(name->GetEntryId(), idOfCode("AW"));
    EXPECT_EQ(code->GetEntryId(), idOfCode("AW"));
    EXPECT_EQ(code->text(), QString()); // the pair's code text is emptied after a choice
    EXPECT_EQ(m_host->count(ID_PRIVATE_REQUERY, CN_COMMAND), 0); // posted, not sent
    QApplication::processEvents();
    EXPECT_EQ(m_host->count(ID_PRIVATE_REQUERY, CN_COMMAND), 1);
    // Leaving the field keeps the choice (no look-up of "acme west").
    other->setFocus();
    EXPECT_EQ(name->GetEntryId(), idOfCode("AW"));

    // The right button, on a field without the focus; Cancel changes nothing.
    auto cancelled = hvuitest::RejectNextModal();
    QTest::mouseClick(code, Qt::RightButton);
    ASSERT_TRUE(cancelled->done);
    EXPECT_EQ(name->text(), QStringLiteral("acme west"));
    EXPECT_FALSE(code->IsPickListOpen());
    QApplication::processEvents();
    EXPECT_EQ(m_host->count(ID_PRIVATE_REQUERY, CN_COMMAND), 1);
    EXPECT_EQ(m_boxes.count(), 0u);
}

TEST_F(PopupEditTest, TheChangeNotificationFollowsTheUserNotTheOwner)
{
    name->SetItem(QStringLiteral("Zeta"), idOfCode("Z"));
    CDialog::SetWindowText(code, QStringLiteral("Z"));
    EXPECT_EQ(changes(kClientName), 0);
    EXPECT_EQ(changes(kClientCode), 0);
    int notified = 0;
    QObject::connect(name, &CPopupEditCtrl::entryChanged, [&notified] { ++notified; });
    controlstest::typeText(name, QStringLiteral("be"));
    const int typed = changes(kClientName);
    EXPECT_GE(typed, 2); // the deletion and the two letters
    other->setFocus();
    EXPECT_EQ(changes(kClientName), typed + 1); // one for the look-up
    EXPECT_EQ(notified, typed + 1);
    // A look-up that leaves the text as typed still notifies: the id is another.
    typeAndLeave(name, QStringLiteral("Zeta"));
    EXPECT_EQ(name->GetEntryId(), idOfCode("Z"));
    EXPECT_EQ(changes(kClientName), typed + 1 + 5 + 1);
}

TEST_F(PopupEditTest, AnUnfocusedFieldIsDrawnFlatWithDashesWhenEmpty)
{
    EXPECT_EQ(name->FlatText(), QStringLiteral("--"));
    name->SetItem(QStringLiteral("Zeta"), idOfCode("Z"));
    EXPECT_EQ(name->FlatText(), QStringLiteral("Zeta"));
    other->setFocus();
    const QImage flat = name->grab().toImage();
    const QColor face = name->palette().color(QPalette::Button);
    EXPECT_EQ(flat.pixelColor(1, 1), face);
    EXPECT_EQ(flat.pixelColor(flat.width() - 2, flat.height() - 2), face);
    // The text in RGB(0,64,128) somewhere on the left.
    bool textColour = false;
    for (int x = 0; x < flat.width() / 2 && !textColour; ++x)
        for (int y = 0; y < flat.height() && !textColour; ++y)
            textColour = flat.pixelColor(x, y) == QColor(0, 64, 128);
    EXPECT_TRUE(textColour);
    name->setFocus();
    EXPECT_NE(name->grab().toImage().pixelColor(flat.width() / 2, flat.height() / 2), face);
}

TEST_F(PopupEditTest, ASecondFocusChangeDuringTheQuestionStartsNoSecondLookUp)
{
    int questions = 0;
    auto previous = SetMessageBoxHandler([&](const QString &, unsigned) {
        ++questions;
        // The nested loop of the box: the focus comes back and goes again.
        name->setFocus();
        other->setFocus();
        return int(IDNO);
    });
    typeAndLeave(name, QStringLiteral("Nobody"));
    SetMessageBoxHandler(previous);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(name->text(), QString());
}

TEST_F(PopupEditTest, AQueryTheEngineRefusesIsReportedAndChangesNothing)
{
    name->m_strQuery = QStringLiteral("qryNoSuchQuery");
    name->SetItem(QStringLiteral("Zeta"), idOfCode("Z"));
    typeAndLeave(name, QStringLiteral("Zet"));
    ASSERT_EQ(m_boxes.count(), 1u);
    EXPECT_TRUE(
        m_boxes.lastText().startsWith(QStringLiteral("CPopupEditCtrl::OnKillfocus() 3265: ")))
        << qPrintable(m_boxes.lastText());
    EXPECT_EQ(m_boxes.boxes().back().type, unsigned(MB_ICONSTOP));
    EXPECT_EQ(name->text(), QStringLiteral("Zet"));
    EXPECT_EQ(name->GetEntryId(), idOfCode("Z"));
}

TEST_F(PopupEditTest, F2ReachesTheFocusedEditThroughTheAcceleratorOnly)
{
    // A dialog that translates F2 through its accelerator table, as the entry dialogs do.
    CAcceleratorTable::Attach(m_host.get(), IDR_ENTRY_ACCEL, m_host.get());
    int routedOn = 0;
    auto *combo = m_host->add(new QComboBox);
    combo->setEditable(true);
    auto *button = m_host->add(new QPushButton(QStringLiteral("button")));
    struct Case {
        QWidget *focus;
        bool answer;
        bool pickList;
    } cases[] = {
        {name, true, true}, {other, true, false}, {combo, true, false}, {button, false, false}};
    for (const Case &c : cases) {
        m_host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.get()));
        c.focus->setFocus();
        auto opened = hvuitest::RejectNextModal(300);
        const bool answer = ForwardCommandToFocusedEdit(ID_APPLY_OR_PICK);
        if (!answer)
            ++routedOn;
        hvuitest::WaitUntil([&] { return opened->done; }, c.pickList ? 3000 : 100);
        EXPECT_EQ(answer, c.answer) << c.focus->metaObject()->className();
        EXPECT_EQ(opened->done, c.pickList) << c.focus->metaObject()->className();
    }
    EXPECT_EQ(routedOn, 1);

    // The key itself, translated by the table into ID_APPLY_OR_PICK for the dialog: the dialog
    // has no handler here, so nothing opens, and the field does not see the key.
    m_host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.get()));
    name->setFocus();
    auto opened = hvuitest::RejectNextModal(300);
    QTest::keyClick(name, Qt::Key_F2);
    hvuitest::WaitUntil([&] { return opened->done; }, 300);
    EXPECT_FALSE(opened->done);
    EXPECT_EQ(m_host->count(ID_APPLY_OR_PICK, CN_COMMAND), 1);
}

TEST_F(PopupEditTest, ClosingTheDialogFromTheFieldLooksNothingUp)
{
    controlstest::typeText(name, QStringLiteral("Nobody"));
    QTest::keyClick(name, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(m_host->isVisible());
    EXPECT_EQ(m_boxes.count(), 0u);
    EXPECT_EQ(name->text(), QStringLiteral("Nobody"));
}

} // namespace
