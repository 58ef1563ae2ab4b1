/*
 * Runs dialogs on top of QDialog, with buttons, keys and control signals all turned into commands.
 * The Add functions name each control by its id and connect its signal to SendCommand, which
 * reaches the handler table and then, for commands, the application. Initialisation happens once
 * and loads the controls through UpdateData(false); OK stores them through UpdateData(true) and
 * closes only if that succeeds. Both accept and reject are redirected into the same command path,
 * and EndDialog is what finally closes the dialog.
 */
#include "ui/framework/Dialog.h"

#include "ui/framework/DataExchange.h"

#include "core/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextEdit>

CDialog::CDialog(int nTemplateID, QWidget *pParentWnd)
    : QDialog(pParentWnd), m_nTemplateID(nTemplateID)
{
    setObjectName(QStringLiteral("dialog%1").arg(nTemplateID));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The lambdas call virtual functions, so a subclass's OnOK or OnCancel runs without an entry
    // of its own.
    OnCommand(IDOK, [this] { OnOK(); });
    OnCommand(IDCANCEL, [this] { OnCancel(); });
}

CDialog::~CDialog() = default;

int CDialog::DoModal()
{
    EnsureInitialized();
    return exec();
}

bool CDialog::Create(QWidget *pParentWnd)
{
    if (pParentWnd)
        setParent(pParentWnd, windowFlags());
    EnsureInitialized();
    show();
    return true;
}

void CDialog::DestroyWindow()
{
    hide();
    // Deletion waits for the event loop, so a handler of this dialog may call this; the dialog
    // must have been created with new.
    deleteLater();
}

void CDialog::EnsureInitialized()
{
    if (m_bInitialized)
        return;
    // Set before OnInitDialog runs, so a show from inside it does not initialise again.
    m_bInitialized = true;
    try {
        OnInitDialog();
    } catch (const std::exception &e) {
        // After a failed initialisation the dialog still opens, with whatever was set up by then.
        AfxReportException(e);
    }
    // Comes after OnInitDialog so that a caption set there is measured.
    ReserveCaptionWidth();
}

int CDialog::CaptionWidth(const QString &caption)
{
    // The window manager draws the caption in a bold title font, with the window's icon and
    // its three buttons beside it; each of those is about as wide as the title bar is high.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics fm(titleFont);
    const int barHeight = fm.height() + 10;
    // With a font height of 20 the bar is 30 high, so a caption 200 wide needs 200 + 120 + 24 =
    // 344 pixels.
    return fm.horizontalAdvance(caption) + 4 * barHeight + 24;
}

void CDialog::ReserveCaptionWidth()
{
    // A dialog narrower than its caption has the caption cut by the window manager.
    if (windowTitle().isEmpty() || windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    // Such a layout sets the window's size itself.
    if (layout() && layout()->sizeConstraint() == QLayout::SetFixedSize)
        return;
    // The maximum width wins over the caption, and a larger minimum already set is kept.
    const int wanted = qMin(CaptionWidth(windowTitle()), maximumWidth());
    if (minimumWidth() < wanted)
        setMinimumWidth(wanted);
}

void CDialog::showEvent(QShowEvent *event)
{
    EnsureInitialized();
    QDialog::showEvent(event);
}

bool CDialog::OnInitDialog()
{
    // An override that does not call this version must load the controls itself.
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    // A failed check leaves the dialog open, with the focus already placed by Fail.
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    // Goes straight to done, as accept and reject would send the command again and loop.
    QDialog::done(nResult);
}

void CDialog::accept()
{
    SendCommand(IDOK);
}

void CDialog::reject()
{
    // Escape arrives here, so it runs OnCancel just as the Cancel button does.
    SendCommand(IDCANCEL);
}

bool CDialog::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchangeFailure &) {
        // The failure type does not derive from std::exception, so SendCommand would not catch it;
        // it has to stop here.
        return false;
    }
    return true;
}

bool CDialog::OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI, bool bProbe)
{
    if (DispatchOwn(nID, nCode, pCmdUI, bProbe))
        return true;
    // The last look goes to the application (its About, Help ...).
    return RouteToApp(nID, nCode, pCmdUI, bProbe);
}

QWidget *CDialog::GetDlgItem(int nID) const
{
    // The search covers all descendants, so an embedded page with the same id can also match; the
    // owner test below sorts these out.
    const QString name = QString::number(nID);
    const auto found = findChildren<QWidget *>(name);
    for (QWidget *w : found) {
        // A control belongs to the nearest dialog (or window) above it: the controls of a
        // property page embedded here are the page's, not this dialog's.
        QWidget *owner = w->parentWidget();
        // Group boxes and button boxes are passed over on the way up, so controls inside them
        // still belong to this dialog.
        while (owner && !owner->isWindow() && !qobject_cast<CDialog *>(owner))
            owner = owner->parentWidget();
        if (owner == this)
            return w;
    }
    return nullptr;
}

QString CDialog::GetDlgItemText(int nID) const
{
    return WindowText(GetDlgItem(nID));
}

void CDialog::SetDlgItemText(int nID, const QString &text)
{
    SetWindowText(GetDlgItem(nID), text);
}

void CDialog::SetCurSel(int nID, int index)
{
    QWidget *w = GetDlgItem(nID);
    // Blocks the control's own signals until the function returns, so the selection sends no
    // LBN_SELCHANGE; a null control is accepted.
    const QSignalBlocker blocker(w);
    if (auto *list = qobject_cast<QListWidget *>(w)) {
        list->setCurrentRow(index);
        // Moving the current row to -1 is not relied on to remove the highlight.
        if (index < 0)
            list->clearSelection();
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->setCurrentIndex(index);
    }
}

QString CDialog::WindowText(const QWidget *w)
{
    // The first matching type decides; a plain widget gives its window title and null gives an
    // empty string.
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    return w ? w->windowTitle() : QString();
}

void CDialog::SetWindowText(QWidget *w, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
        // Shows the start of a text too long for the field, where setText would leave the cursor
        // at the end.
        e->setCursorPosition(0);
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(text);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // A fixed list can only select an existing entry; a text not found gives -1 and clears the
        // selection.
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        b->setText(text);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(text);
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->setPlainText(text);
    } else if (w) {
        w->setWindowTitle(text);
    }
}

void CDialog::Register(QWidget *w, int nID)
{
    // Static labels get no name, so GetDlgItem does not find them by id.
    if (nID != IDC_STATIC) {
        w->setObjectName(QString::number(nID));
        w->setProperty("ctrlId", nID);
    }
}

QPushButton *CDialog::AddButton(int nID, const QString &text, bool bDefault)
{
    auto *b = new QPushButton(text, this);
    Register(b, nID);
    b->setDefault(bDefault);
    b->setAutoDefault(true);
    // BN_CLICKED equals CN_COMMAND, so a button with id IDOK reaches the OnOK entry made in the
    // constructor.
    connect(b, &QPushButton::clicked, this, [this, nID] { SendCommand(nID, BN_CLICKED); });
    return b;
}

QLineEdit *CDialog::AddEdit(int nID, bool bReadOnly)
{
    auto *e = new QLineEdit(this);
    Register(e, nID);
    e->setReadOnly(bReadOnly);
    // textChanged also fires for changes made by code, so loading a different text sends EN_CHANGE
    // too.
    connect(e, &QLineEdit::textChanged, this, [this, nID] { SendCommand(nID, EN_CHANGE); });
    return e;
}

QLabel *CDialog::AddStatic(const QString &text, int nID)
{
    auto *l = new QLabel(text, this);
    Register(l, nID);
    return l;
}

QListWidget *CDialog::AddListBox(int nID)
{
    auto *list = new QListWidget(this);
    Register(list, nID);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // This signal fires for selections made by code as well, which is why SetCurSel blocks it.
    connect(list, &QListWidget::currentRowChanged, this,
            [this, nID] { SendCommand(nID, LBN_SELCHANGE); });
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this, nID] { SendCommand(nID, LBN_DBLCLK); });
    return list;
}

QComboBox *CDialog::AddComboBox(int nID, bool bEditable)
{
    auto *c = new QComboBox(this);
    Register(c, nID);
    c->setEditable(bEditable);
    // Typed text is not added to the list when Enter is pressed.
    c->setInsertPolicy(QComboBox::NoInsert);
    // activated fires only for a choice by the user, unlike currentIndexChanged.
    connect(c, &QComboBox::activated, this, [this, nID] { SendCommand(nID, CBN_SELCHANGE); });
    return c;
}

QCheckBox *CDialog::AddCheckBox(int nID, const QString &text)
{
    auto *c = new QCheckBox(text, this);
    Register(c, nID);
    connect(c, &QCheckBox::clicked, this, [this, nID] { SendCommand(nID, BN_CLICKED); });
    return c;
}

QRadioButton *CDialog::AddRadio(int nFirstID, int nID, const QString &text)
{
    auto *r = new QRadioButton(text, this);
    Register(r, nID);
    // A reference into the map: the first radio of a group finds null here and stores the new
    // group in place. Add radios in index order, since DDX_Radio counts them that way.
    QButtonGroup *&group = m_radioGroups[nFirstID];
    if (!group)
        group = new QButtonGroup(this);
    group->addButton(r);
    connect(r, &QRadioButton::clicked, this, [this, nID] { SendCommand(nID, BN_CLICKED); });
    return r;
}

void CDialog::SetBuddy(QLabel *label, QWidget *buddy)
{
    label->setBuddy(buddy);
    QString name = label->text();
    // "&Name:" becomes the accessible name "Name", without mnemonic mark or colon.
    name.remove(u'&');
    if (name.endsWith(u':'))
        name.chop(1);
    buddy->setAccessibleName(name);
}

QSize CDialog::MapDialogSize(int cx, int cy) const
{
    // Base units as the window system derives them from the dialog font: the average width of
    // the letters A-Z and a-z, and the font's height.
    const QFontMetrics fm(font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters divided by 26 give twice the average width, and adding 1 before halving
    // rounds it. A total of 390 gives 15, then 16 / 2 = 8.
    const int baseX = (fm.horizontalAdvance(letters) / 26 + 1) / 2;
    const int baseY = fm.height();
    // Multiplying first keeps the precision: with base units 8 and 16, 50 by 20 becomes 100 by 40
    // pixels.
    return {cx * baseX / 4, cy * baseY / 8};
}

QDialogButtonBox *CDialog::AddButtonBox(const QList<QPushButton *> &buttons)
{
    auto *box = new QDialogButtonBox(Qt::Horizontal, this);
    for (QPushButton *b : buttons) {
        // Set by Register, so the buttons should come from AddButton; without the property the id
        // reads as 0.
        const int id = b->property("ctrlId").toInt();
        QDialogButtonBox::ButtonRole role = QDialogButtonBox::ActionRole;
        if (id == IDOK)
            role = QDialogButtonBox::AcceptRole;
        else if (id == IDCANCEL)
            role = QDialogButtonBox::RejectRole;
        else if (id == ID_HELP)
            role = QDialogButtonBox::HelpRole;
        // The role only affects placement here. The box's accepted and rejected signals stay
        // unconnected, so a click sends its command once, through AddButton's connection. The box
        // becomes the button's parent, which GetDlgItem allows for.
        box->addButton(b, role);
    }
    return box;
}
