// controls-showcase DATABASE WHAT: a dialog with look-up fields, an amount and a date box on the
// database, and one of the popups open over it, for a picture taken from outside. WHAT is
// "fields", "picklist", "category", "editcategory", "calculator" or "calendar". The program ends
// by itself after eight seconds.

#include "resources/ControlIds.h"
#include "ui/controls/CalcComboBox.h"
#include "ui/controls/CalcPopupWnd.h"
#include "ui/controls/CategoryEdit.h"
#include "ui/controls/CategorySelectDlg.h"
#include "ui/controls/DateComboBox.h"
#include "ui/controls/EditCategoryDlg.h"
#include "ui/controls/F2SelectDlg.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/WinApp.h"

#include "core/CategoryRecord.h"
#include "core/HoravantDoc.h"

#include <QFormLayout>
#include <QLabel>
#include <QTimer>

#include <cstdio>

namespace {

// Dialog that wires six entry fields the way an entry dialog does. The fields are children of the
// dialog, so Qt deletes them with it and the public pointers own nothing; openPopup() uses them to
// reach the field it needs.
class ShowcaseDlg : public CDialog
{
public:
    ShowcaseDlg() : CDialog(0)
    {
        setWindowTitle(QStringLiteral("Look-up controls"));
        name = new CPopupEditCtrl(1102, this);
        name->m_strQuery = QStringLiteral("qryGetClientsLike");
        code = new CPopupEditCtrl(1103, this);
        code->m_strQuery = QStringLiteral("qryGetClientByCode");
        code->m_strParamName = QStringLiteral("[strCode]");
        CPopupEditCtrl::MakePair(name, code);
        project = new CPopupEditCtrl(1034, this);
        project->m_strQuery = QStringLiteral("qryGetProjectPopup");
        // The project look-up is narrowed by the client chosen in this field, so the name field
        // has to exist before this line.
        project->m_pFilterEdit = name;
        category = new CCategoryEdit(IDC_CATEGORY_NAME, this);
        category->m_strQuery = QStringLiteral("qryGetCategoriesTimeLike");
        category->m_lTableId = kTimeCategoryTableId;
        amount = new CCalcComboBox(1067, this);
        date = new CDateComboBox(1012, this);
        auto *form = new QFormLayout(this);
        const std::pair<const char *, QWidget *> rows[] = {
            {"&Client:", name},       {"C&ode:", code},     {"&Project:", project},
            {"C&ategory:", category}, {"A&mount:", amount}, {"&Date:", date}};
        for (const auto &[text, w] : rows) {
            auto *label = new QLabel(QString::fromLatin1(text), this);
            SetBuddy(label, w);
            form->addRow(label, w);
        }
        // Both halves of the pair get the same id, 1, since they stand for one client. The texts
        // are set directly and appear whatever the database holds under that id.
        name->SetItem(QStringLiteral("Acme Corporation"), 1);
        code->SetItem(QStringLiteral("ACME"), 1);
        date->SetDate(QDate(1998, 3, 15));
        amount->setEditText(QStringLiteral("125.50"));
        resize(360, sizeHint().height());
    }

    CPopupEditCtrl *name;
    CPopupEditCtrl *code;
    CPopupEditCtrl *project;
    CCategoryEdit *category;
    CCalcComboBox *amount;
    CDateComboBox *date;
};

// Runs once the dialog is on screen. An unknown WHAT ends in the last branch, just as "fields"
// does: no popup, only the focus in the project field.
void openPopup(ShowcaseDlg &dlg, const QString &what)
{
    if (what == u"picklist") {
        // The pick list takes its pattern from the field's text, so "A" lists the names that match
        // "A*" instead of just the client set by the constructor.
        dlg.name->SetItem(QStringLiteral("A"), 0);
        dlg.name->OpenPickList();
    } else if (what == u"category") {
        dlg.category->OpenPickList();
    } else if (what == u"editcategory") {
        CEditCategoryDlg edit(&dlg);
        edit.m_strName = QStringLiteral("Meetings");
        edit.m_bHandheld = 1;
        edit.DoModal();
    } else if (what == u"calculator") {
        dlg.amount->setFocus();
        dlg.amount->showPopup();
        // The keys are pressed a little later, when the popup has had time to appear; if there is
        // none by then, nothing is pressed.
        QTimer::singleShot(300, [&dlg] {
            if (CCalcPopupWnd *calc = dlg.amount->Popup()) {
                // Digits are mapped by offset: '5' - '0' is 5, giving IDC_CALC_0 + 5. The ten
                // digit ids must therefore stay consecutive.
                for (char k : {'1', '2', '5', '.', '5', '*', '3'})
                    calc->PressKey(k == '.'       ? IDC_CALC_POINT
                                       : k == '*' ? IDC_CALC_TIMES
                                                  : IDC_CALC_0 + (k - '0'));
            }
        });
    } else if (what == u"calendar") {
        dlg.date->setFocus();
        dlg.date->showPopup();
    } else {
        dlg.project->setFocus();
    }
}

} // namespace

int main(int argc, char **argv)
{
    CWinApp app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: controls-showcase DATABASE WHAT\n");
        return 2;
    }
    // Declared before the dialog, so the database is open before a field can query it and the
    // document is destroyed after the dialog.
    CHoravantDoc doc;
    doc.m_db.Open(QString::fromLocal8Bit(argv[1]));
    ShowcaseDlg dlg;
    dlg.move(40, 40);
    dlg.show();
    dlg.activateWindow();
    const QString what = QString::fromLocal8Bit(argv[2]);
    // Half a second lets the event loop show and activate the dialog first, so the popup opens
    // over a visible window.
    QTimer::singleShot(500, [&dlg, what] { openPopup(dlg, what); });
    // exit() also ends nested event loops, so a modal dialog still open at that moment does not
    // keep the program running.
    QTimer::singleShot(8000, [] { QCoreApplication::exit(0); });
    return app.exec();
}
