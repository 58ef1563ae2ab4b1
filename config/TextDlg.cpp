/*
 * Edits the text export settings, using fixed tables to translate between list entries and stored
 * formats. The constructor fills each combo box in table order, so a combo index is also a table
 * index. OnInitDialog turns stored values into selections and OnOK turns selections back into
 * values, while DoDataExchange handles only the check boxes and the command line. A change to how
 * a combo is filled must keep its order equal to its table's.
 */
#include "TextDlg.h"

#include "ConfigIds.h"
#include "DataExchange.h"
#include "DialogControls.h"
#include "DropDownCombo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The values are strftime-style patterns and the texts are what the user sees. The array length is
// also declared in the header, so an added entry needs both changed.
const CTextDlg::Choice CTextDlg::kDateFormats[7] = {
    {"M/D/Y", "%m/%d/%Y"}, {"D/M/Y", "%d/%m/%Y"}, {"D.M.Y", "%d.%m.%Y"}, {"D-M-Y", "%d-%m-%Y"},
    {"Y/M/D", "%Y/%m/%d"}, {"Y.M.D", "%Y.%m.%d"}, {"Y-M-D", "%Y-%m-%d"},
};

const CTextDlg::Choice CTextDlg::kTimeFormats[4] = {
    {"HH:MM am/pm", "%I:%M %p"},
    {"HH:MM (24 hour)", "%H:%M"},
    {"HH.MM am/pm", "%I.%M %p"},
    {"HH.MM (24 hour)", "%H.%M"},
};

const CTextDlg::Delimiter CTextDlg::kDelimiters[6] = {
    {"Tab", '\t'}, {"Comma", ','}, {"Semi-colon", ';'}, {"|", '|'}, {"*", '*'}, {"#", '#'},
};

// Members are initialised in the order the header declares them, whatever the order written here.
// That is also the order in which the widgets are created, and so Qt's default tab order.
CTextDlg::CTextDlg()
    : CConfigPage(IDD, QStringLiteral("Text Files")),
      m_pExportTextFiles(
          NewCheck(this, IDC_EXPORT_TEXT_FILES,
                   QStringLiteral("Generate text files with export of Horavant PalmPilot data"))),
      m_pTimestampTextFiles(NewCheck(
          this, IDC_TIMESTAMP_TEXT_FILES,
          QStringLiteral("Unique timestamp on each export file, e.g. items0130-1515.txt"))),
      m_pColNameHeader(
          NewCheck(this, IDC_COL_NAME_HEADER,
                   QStringLiteral("First row of each export file contains column headings"))),
      m_pDateFormat(new CDropDownCombo(this, IDC_DATE_FORMAT, QStringLiteral("Date Format"))),
      m_pTimeFormat(new CDropDownCombo(this, IDC_TIME_FORMAT, QStringLiteral("Time Format"))),
      m_pFieldDelimiter(
          new CDropDownCombo(this, IDC_FIELD_DELIMITER, QStringLiteral("Field Delimiter"))),
      m_pExportCommandLine(NewEdit(this, IDC_EXPORT_COMMAND_LINE, QString()))
{
    // Entries are added in table order, with nothing sorted or skipped, because OnInitDialog and
    // OnOK index the tables with the combo's selection.
    for (const Choice &c : kDateFormats)
        m_pDateFormat->addItem(QString::fromLatin1(c.text));
    for (const Choice &c : kTimeFormats)
        m_pTimeFormat->addItem(QString::fromLatin1(c.text));
    for (const Delimiter &d : kDelimiters)
        m_pFieldDelimiter->addItem(QString::fromLatin1(d.text));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pExportTextFiles);
    layout->addWidget(m_pTimestampTextFiles);
    layout->addWidget(m_pColNameHeader);
    layout->addSpacing(12);
    auto *grid = new QGridLayout;
    const std::pair<const char *, CDropDownCombo *> combos[] = {
        {"Date Format", m_pDateFormat},
        {"Time Format", m_pTimeFormat},
        {"Field Delimiter", m_pFieldDelimiter}};
    // Each pass fills one column, label in row 0 and combo below it; the bound must match the
    // length of combos.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(NewLabel(this, QString::fromLatin1(combos[i].first), combos[i].second), 0,
                        i);
        grid->addWidget(combos[i].second, 1, i);
    }
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addWidget(NewLabel(this, QStringLiteral("After export run the following program:"),
                               m_pExportCommandLine));
    layout->addWidget(m_pExportCommandLine);
    layout->addStretch(1);
}

// The combo boxes are left out on purpose of their translation: their members hold stored formats,
// not list positions, and are handled in OnInitDialog and OnOK.
void CTextDlg::DoDataExchange(CDataExchange &dx)
{
    DDX_Check(dx, m_pExportTextFiles, m_nExportTextFiles);
    DDX_Check(dx, m_pTimestampTextFiles, m_nTimestampTextFiles);
    DDX_Check(dx, m_pColNameHeader, m_nColNameHeader);
    DDX_Text(dx, m_pExportCommandLine, m_strExportCommandLine);
}

bool CTextDlg::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    // Clearing the selection first means a stored value found in no table row ends up with nothing
    // selected. The loop needs no break, as the table values are all different.
    m_pFieldDelimiter->SetCurSel(CDropDownCombo::CB_ERR);
    for (int i = 0; i < int(std::size(kDelimiters)); ++i) {
        // The member holds a character code, so 59 matches ';' and selects index 2, "Semi-colon".
        if (m_nFieldSeparator == kDelimiters[i].value)
            m_pFieldDelimiter->SetCurSel(i);
    }
    m_pTimeFormat->SetCurSel(CDropDownCombo::CB_ERR);
    for (int i = 0; i < int(std::size(kTimeFormats)); ++i) {
        if (m_strTimeFormat == QLatin1String(kTimeFormats[i].value))
            m_pTimeFormat->SetCurSel(i);
    }
    m_pDateFormat->SetCurSel(CDropDownCombo::CB_ERR);
    for (int i = 0; i < int(std::size(kDateFormats)); ++i) {
        if (m_strDateFormat == QLatin1String(kDateFormats[i].value))
            m_pDateFormat->SetCurSel(i);
    }
    return true;
}

void CTextDlg::OnOK()
{
    // No selection leaves the member alone, so a stored format outside the table survives OK.
    // Otherwise the index picks the value: 2 gives "%d.%m.%Y".
    if (const int i = m_pDateFormat->GetCurSel(); i != CDropDownCombo::CB_ERR)
        m_strDateFormat = QString::fromLatin1(kDateFormats[i].value);
    if (const int i = m_pTimeFormat->GetCurSel(); i != CDropDownCombo::CB_ERR)
        m_strTimeFormat = QString::fromLatin1(kTimeFormats[i].value);
    if (const int i = m_pFieldDelimiter->GetCurSel(); i != CDropDownCombo::CB_ERR)
        m_nFieldSeparator = kDelimiters[i].value;
}
