/*
 * Shows a list of printers in a combo box with four facts about the selected one, and hands the
 * chosen name back to the caller. The constructor only keeps the list and builds the controls.
 * OnInitDialog then makes m_state, which holds the choice from there on, so the selection handler,
 * ShowPrinter and OnOK all depend on it having run. A new selection goes from the combo box into
 * m_state and back out to the labels.
 */
#include "ui/dialogs/PrintSetupDlg.h"

#include "core/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

CPrintSetupDlg::CPrintSetupDlg(std::vector<CPrinterInfo> printers, QWidget *pParentWnd)
    : CDialog(IDD, pParentWnd), m_printers(std::move(printers))
{
    setWindowTitle(QStringLiteral("Print Setup"));
    QComboBox *name = AddComboBox(IDC_PRINTER_NAME, false);
    name->setMinimumWidth(MapDialogSize(160, 0).width());
    name->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QLabel *nameLabel = AddStatic(QStringLiteral("&Name:"));
    SetBuddy(nameLabel, name);

    auto *group = new QGroupBox(QStringLiteral("Printer"), this);
    auto *grid = new QGridLayout(group);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(name, 0, 1);
    const struct {
        int id;
        const char *label;
    } facts[] = {{IDC_PRINTER_STATUS, "Status:"},
                 {IDC_PRINTER_TYPE, "Type:"},
                 {IDC_PRINTER_WHERE, "Where:"},
                 {IDC_PRINTER_COMMENT, "Comment:"}};
    // Row 0 holds the printer name, so the facts start below it.
    int row = 1;
    for (const auto &f : facts) {
        QLabel *label = AddStatic(QString::fromLatin1(f.label));
        // The value label starts empty; ShowPrinter finds it by this id and fills it.
        QLabel *value = AddStatic(QString(), f.id);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        SetBuddy(label, value);
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addSpacing(8);
    layout->addWidget(AddButtonBox({AddButton(IDOK, QStringLiteral("OK"), true),
                                    AddButton(IDCANCEL, QStringLiteral("Cancel"))}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    OnNotify(IDC_PRINTER_NAME, CBN_SELCHANGE, [this] { OnSelchangePrinter(); });
}

bool CPrintSetupDlg::OnInitDialog()
{
    // Made here and not in the constructor, because the caller sets m_strDevice after
    // construction.
    m_state.emplace(m_printers, m_strDevice);
    CDialog::OnInitDialog();
    auto *name = DlgItem<QComboBox>(IDC_PRINTER_NAME);
    // Cleared first so that a second showing doesn't list the names twice.
    name->clear();
    name->addItems(m_state->Names());
    // Names() keeps the order of the printer list, so the state's index is also the combo box row.
    SetCurSel(IDC_PRINTER_NAME, m_state->Current());
    ShowPrinter();
    return true;
}

void CPrintSetupDlg::ShowPrinter()
{
    SetDlgItemText(IDC_PRINTER_STATUS, m_state->Status());
    SetDlgItemText(IDC_PRINTER_TYPE, m_state->Type());
    SetDlgItemText(IDC_PRINTER_WHERE, m_state->Where());
    SetDlgItemText(IDC_PRINTER_COMMENT, m_state->Comment());
}

void CPrintSetupDlg::OnSelchangePrinter()
{
    // With no current row the index is -1, which Choose ignores, so the labels keep showing the
    // earlier printer.
    m_state->Choose(DlgItem<QComboBox>(IDC_PRINTER_NAME)->currentIndex());
    ShowPrinter();
}

void CPrintSetupDlg::OnOK()
{
    // Driver and port are emptied so that values the caller left in them don't come back beside
    // the new device. m_devMode isn't touched.
    m_strDriver.clear();
    m_strDevice = m_state->Device();
    m_strPort.clear();
    EndDialog(IDOK);
}
