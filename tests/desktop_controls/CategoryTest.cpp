// The category field, the category list with New, Edit and Delete, and "Edit Category".

#include "desktop_controls/ControlsFixture.h"
#include "desktop_ui/uitest/ModalDriver.h"

#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringTable.h"
#include "ui/controls/CategoryEdit.h"
#include "ui/controls/CategorySelectDlg.h"

#include "core/CategoryRecord.h"

#include <QCheckBox>
#include <QListWidget>

namespace {

using controlstest::ControlsFixture;
using controlstest::HostDialog;
using hvdb::kNoId;

class CategoryTest : public ControlsFixture
{
protected:
    std::int32_t addCategory(const char *name, const char *code, bool handheld = false)
    {
        const bool time = code[0] == 'T';
        CLookupQuery list(&m_doc->m_db);
        list.Open({time ? QStringLiteral("qryGetCategoriesTimeLike")
                        : QStringLiteral("qryGetCategoriesExpenseLike"),
                   QStringLiteral("[strLike]"),
                   QStringLiteral("*"),
                   {}},
                  hvdb::dbOpenDynaset);
        return CCategoryRecord::Add(list, QString::fromLatin1(name), handheld,
                                    time ? kTimeCategoryTableId : kExpenseCategoryTableId);
    }
    QString row(std::int32_t id)
    {
        hvdb::CDaoRecordset rs(&m_doc->m_db);
        rs.Open(hvdb::dbOpenSnapshot,
                QStringLiteral("SELECT CategoryName, CategoryCode, SyncId FROM tblCategory WHERE "
                               "CategoryId = %1;")
                    .arg(id));
        if (rs.IsEOF())
            return QStringLiteral("<none>");
        const hvdb::Value sync = rs.GetFieldValue(2);
        return rs.GetFieldValue(0).toString() + u'|' + rs.GetFieldValue(1).toString() + u'|'
            + (sync.isNull() ? QStringLiteral("<null>") : QStringLiteral("sync"));
    }
    std::int32_t syncOf(std::int32_t id)
    {
        return longValue(
            QStringLiteral("SELECT SyncId FROM tblCategory WHERE CategoryId = %1;").arg(id));
    }
    CCategorySelectDlg &openList()
    {
        m_list = std::make_unique<CCategorySelectDlg>();
        m_list->m_strQuery = QStringLiteral("qryGetCategoriesTimeLike");
        m_list->m_strParamName = QStringLiteral("[strLike]");
        m_list->m_strPattern = QStringLiteral("*");
        m_list->m_lTableId = kTimeCategoryTableId;
        controlstest::showActive(m_list.get());
        return *m_list;
    }
    QListWidget *listBox() { return m_list->DlgItem<QListWidget>(IDC_F2_LIST); }
    QStringList texts()
    {
        QStringList t;
        for (int i = 0; i < listBox()->count(); ++i)
            t << listBox()->item(i)->text();
        return t;
    }
    void select(int row) { listBox()->setCurrentRow(row); }
    // Answers the next "Edit Category" with a name and a handheld state, or cancels it.
    std::shared_ptr<hvuitest::ModalAnswer> answerEdit(const QString &name, bool handheld,
                                                      QString *shownName = nullptr,
                                                      bool *shownHandheld = nullptr)
    {
        return hvuitest::OnNextModal([=](QWidget *dlg) {
            auto *check =
                qobject_cast<QCheckBox *>(hvuitest::FindControl(dlg, IDC_CATEGORY_HANDHELD));
            auto *edit = qobject_cast<QLineEdit *>(hvuitest::FindControl(dlg, IDC_CATEGORY_NAME));
            if (shownName)
                *shownName = edit->text();
            if (shownHandheld)
                *shownHandheld = check->isChecked();
            hvuitest::TypeInto(dlg, IDC_CATEGORY_NAME, name);
            if (check->isChecked() != handheld) {
                check->setFocus();
                QTest::keyClick(check, Qt::Key_Space);
            }
            hvuitest::Click(dlg, IDOK);
        });
    }

    std::unique_ptr<CCategorySelectDlg> m_list;
};

TEST_F(CategoryTest, AddNewThroughAFieldGivesTheCodeOfTheFieldsKind)
{
    HostDialog host;
    auto *time = host.add(new CCategoryEdit(IDC_CATEGORY_NAME));
    time->m_strQuery = QStringLiteral("qryGetCategoriesTimeLike");
    time->m_lTableId = kTimeCategoryTableId;
    auto *trip = host.add(new CCategoryEdit(1079));
    trip->m_strQuery = QStringLiteral("qryGetCategoriesExpenseLike");
    trip->m_lTableId = kExpenseCategoryTableId;
    auto *other = host.add(new QLineEdit);
    controlstest::showActive(&host);
    m_boxes.Answer(IDYES);
    controlstest::typeText(time, QStringLiteral("Travel"));
    other->setFocus();
    m_boxes.Answer(IDYES);
    controlstest::typeText(trip, QStringLiteral("Travel"));
    other->setFocus();
    EXPECT_EQ(row(time->GetEntryId()), QStringLiteral("Travel|T|<null>"));
    EXPECT_EQ(row(trip->GetEntryId()), QStringLiteral("Travel|E|<null>"));
    EXPECT_NE(time->GetEntryId(), trip->GetEntryId());
    // Each kind resolves only among its own.
    controlstest::typeText(trip, QStringLiteral("tra"));
    other->setFocus();
    EXPECT_EQ(trip->text(), QStringLiteral("Travel"));
    EXPECT_EQ(m_boxes.count(), 2u);
}

TEST_F(CategoryTest, TheFieldsPickListListsEveryCategoryAndPostsNoRequery)
{
    addCategory("Calls", "T");
    const std::int32_t meetings = addCategory("Meetings", "T");
    addCategory("Trip", "E");
    HostDialog host;
    auto *field = host.add(new CCategoryEdit(IDC_CATEGORY_NAME));
    field->m_strQuery = QStringLiteral("qryGetCategoriesTimeLike");
    field->m_lTableId = kTimeCategoryTableId;
    field->SetItem(QStringLiteral("Zzz"), kNoId);
    controlstest::showActive(&host);
    QStringList shown;
    QString caption;
    bool editing = false;
    auto answer = hvuitest::OnNextModal([&](QWidget *w) {
        auto *dlg = static_cast<CF2SelectDlg *>(w);
        caption = dlg->windowTitle();
        auto *list = dlg->DlgItem<QListWidget>(IDC_F2_LIST);
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        editing = dlg->GetDlgItem(IDC_NEW)->isEnabled() && dlg->GetDlgItem(IDC_F2_EDIT)->isEnabled()
            && dlg->GetDlgItem(IDC_F2_DELETE)->isEnabled();
        list->setCurrentRow(1);
        hvuitest::Click(dlg, IDOK);
    });
    QTest::mouseClick(field, Qt::RightButton);
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(shown, (QStringList{"Calls", "Meetings"}));
    EXPECT_EQ(caption, LoadString(IDS_FIELD_ENTRY_FIRST_25));
    EXPECT_TRUE(editing);
    EXPECT_EQ(field->text(), QStringLiteral("Meetings"));
    EXPECT_EQ(field->GetEntryId(), meetings);
    QApplication::processEvents();
    EXPECT_EQ(host.count(ID_PRIVATE_REQUERY, CN_COMMAND), 0);
}

TEST_F(CategoryTest, NewAddsACategoryWithItsHandheldRowAndAppendsIt)
{
    addCategory("Zulu", "T");
    openList();
    auto answer = answerEdit(QStringLiteral("Alpha"), true);
    hvuitest::Click(m_list.get(), IDC_NEW);
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(answer->windowTitle, QStringLiteral("Edit Category"));
    // Appended, not sorted in: the list is not refilled.
    EXPECT_EQ(texts(), (QStringList{"Zulu", "Alpha"}));
    const std::int32_t id = listBox()->item(1)->data(Qt::UserRole).toInt();
    EXPECT_EQ(row(id), QStringLiteral("Alpha|T|sync"));
    EXPECT_EQ(
        longValue(QStringLiteral("SELECT TableId FROM tblSync WHERE SyncId = %1;").arg(syncOf(id))),
        kTimeCategoryTableId);
    // Cancel adds nothing.
    auto cancelled = hvuitest::RejectNextModal();
    hvuitest::Click(m_list.get(), IDC_NEW);
    ASSERT_TRUE(cancelled->done);
    EXPECT_EQ(listBox()->count(), 2);
    EXPECT_EQ(longValue(QStringLiteral("SELECT Count(*) FROM tblCategory;")), 2);
}

TEST_F(CategoryTest, EditRenamesInPlaceTakesItOffTheHandheldAndSelectReturnsItsOwnId)
{
    addCategory("Calls", "T");
    const std::int32_t meetings = addCategory("Meetings", "T", true);
    const std::int32_t syncId = syncOf(meetings);
    openList();
    select(1);
    QString shownName;
    bool shownHandheld = false;
    auto answer = answerEdit(QStringLiteral("Appointments"), false, &shownName, &shownHandheld);
    hvuitest::Click(m_list.get(), IDC_F2_EDIT);
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(shownName, QStringLiteral("Meetings"));
    EXPECT_TRUE(shownHandheld);
    EXPECT_EQ(texts(), (QStringList{"Calls", "Appointments"}));
    EXPECT_EQ(row(meetings), QStringLiteral("Appointments|T|<null>"));
    EXPECT_EQ(
        longValue(QStringLiteral("SELECT Deleted FROM tblSync WHERE SyncId = %1;").arg(syncId)), 1);
    select(1);
    hvuitest::Click(m_list.get(), IDOK);
    EXPECT_EQ(m_list->result(), IDOK);
    EXPECT_EQ(m_list->m_lResultId, meetings);
    EXPECT_EQ(m_list->m_strResult, QStringLiteral("Appointments"));
}

TEST_F(CategoryTest, DeleteRemovesTheEntryOrExplainsWhyItCannot)
{
    const std::int32_t a = addCategory("Alpha", "T");
    const std::int32_t b = addCategory("Bravo", "T", true);
    const std::int32_t c = addCategory("Charlie", "T");
    const std::int32_t bravoSync = syncOf(b);
    exec(QStringLiteral("INSERT INTO tblTime (CategoryId) VALUES (%1);").arg(a));
    openList();
    // Used by a time entry: string 1024, the entry stays.
    select(0);
    hvuitest::Click(m_list.get(), IDC_F2_DELETE);
    ASSERT_EQ(m_boxes.count(), 1u);
    EXPECT_EQ(m_boxes.lastText(), LoadString(IDS_DELETE_INTEGRITY));
    EXPECT_EQ(m_boxes.boxes().back().type, unsigned(MB_ICONSTOP));
    EXPECT_EQ(texts(), (QStringList{"Alpha", "Bravo", "Charlie"}));
    EXPECT_EQ(row(a), QStringLiteral("Alpha|T|<null>"));
    // Bravo goes, with its handheld row marked deleted.
    select(1);
    hvuitest::Click(m_list.get(), IDC_F2_DELETE);
    EXPECT_EQ(texts(), (QStringList{"Alpha", "Charlie"}));
    EXPECT_EQ(row(b), QStringLiteral("<none>"));
    EXPECT_EQ(
        longValue(QStringLiteral("SELECT Deleted FROM tblSync WHERE SyncId = %1;").arg(bravoSync)),
        1);
    // The list and the set stay aligned: row 1 is now Charlie, for Edit too.
    select(1);
    QString shownName;
    auto answer = answerEdit(QStringLiteral("Charles"), false, &shownName);
    hvuitest::Click(m_list.get(), IDC_F2_EDIT);
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(shownName, QStringLiteral("Charlie"));
    EXPECT_EQ(row(c), QStringLiteral("Charles|T|<null>"));
    // Nothing selected: Delete and Edit do nothing.
    listBox()->clearSelection();
    hvuitest::Click(m_list.get(), IDC_F2_DELETE);
    EXPECT_EQ(listBox()->count(), 2);
    EXPECT_EQ(m_boxes.count(), 1u);
}

} // namespace
