#pragma once

#include "ui/framework/CmdTarget.h"
#include "ui/framework/FrameworkIds.h"

#include <QDialog>
#include <QMap>

class CDataExchange;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// A dialog of the program: a template number, controls named by their control ids, data
// exchange, and the command table of its buttons and control notifications. Commands it does
// not handle go on to the application.
//
// Controls are made with the Add... functions, which give each widget its id as object name
// ("1040") and wire its notifications: a button click is command <id>, a list selection change
// <id> with LBN_SELCHANGE, a combo selection by the user <id> with CBN_SELCHANGE, an edit's text
// change <id> with EN_CHANGE. Programmatic selection through SetCurSel notifies nothing.
class CDialog : public QDialog, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CDialog(int nTemplateID, QWidget *pParentWnd = nullptr);
    ~CDialog() override;

    int TemplateID() const { return m_nTemplateID; }

    // Modal run: initialisation, then the dialog until EndDialog; returns its result.
    virtual int DoModal();
    // Modeless: initialisation and show.
    bool Create(QWidget *pParentWnd = nullptr);
    void DestroyWindow();
    // Initialises once (DoModal, Create and the first show call it), then makes the dialog wide
    // enough for its caption; tests may call it to drive a dialog without a modal loop.
    void EnsureInitialized();

    void EndDialog(int nResult);
    bool UpdateData(bool bSaveAndValidate = true);

    // The control with an id among this window's own controls (not those of a nested window).
    QWidget *GetDlgItem(int nID) const;
    template<typename T> T *DlgItem(int nID) const { return qobject_cast<T *>(GetDlgItem(nID)); }
    QString GetDlgItemText(int nID) const;
    void SetDlgItemText(int nID, const QString &text);
    // Selects a row of a list box or combo box without notifying.
    void SetCurSel(int nID, int index);
    QButtonGroup *RadioGroup(int nFirstID) const { return m_radioGroups.value(nFirstID); }

    // The width a window needs for the window manager to show `caption` uncut (an estimate from
    // the application's font: the title bar's font is the window manager's).
    static int CaptionWidth(const QString &caption);

    // Dialog units of the dialog's font in pixels (the template's coordinates).
    QSize MapDialogSize(int cx, int cy) const;

    static QString WindowText(const QWidget *w);
    static void SetWindowText(QWidget *w, const QString &text);

    bool OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI = nullptr, bool bProbe = false) override;

    void accept() override;
    void reject() override;

protected:
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange *) {}
    virtual void OnOK();
    virtual void OnCancel();

    void showEvent(QShowEvent *event) override;

    // Control builders.
    QPushButton *AddButton(int nID, const QString &text, bool bDefault = false);
    QLineEdit *AddEdit(int nID, bool bReadOnly = false);
    QLabel *AddStatic(const QString &text, int nID = IDC_STATIC);
    QListWidget *AddListBox(int nID);
    QComboBox *AddComboBox(int nID, bool bEditable);
    QCheckBox *AddCheckBox(int nID, const QString &text);
    // A radio group: the first id names the group for DDX_Radio.
    QRadioButton *AddRadio(int nFirstID, int nID, const QString &text);
    // Gives a label the buddy edit (mnemonic and accessible name).
    static void SetBuddy(QLabel *label, QWidget *buddy);
    // A row of buttons in the platform's order; OK and Cancel by their ids, others by role.
    QDialogButtonBox *AddButtonBox(const QList<QPushButton *> &buttons);

private:
    void Register(QWidget *w, int nID);
    // Makes the dialog at least as wide as its caption needs, unless its size is fixed.
    void ReserveCaptionWidth();

    int m_nTemplateID;
    bool m_bInitialized = false;
    QMap<int, QButtonGroup *> m_radioGroups;
};
