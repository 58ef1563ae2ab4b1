#pragma once

#include "ConfigIds.h"
#include "ConfigPage.h"

class CDropDownCombo;
class QCheckBox;
class QLineEdit;

// The Text Files page: the conduit's text exports, their date, time and field formats, and the
// program run after an export. The three combo boxes show the stored formats as list choices;
// a stored value that is no choice shows no selection and is kept.
class CTextDlg : public CConfigPage
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_TEXT_FILES;

    CTextDlg();

    int m_nExportTextFiles = 0;
    int m_nTimestampTextFiles = 0;
    int m_nColNameHeader = 0;
    QString m_strDateFormat;
    QString m_strTimeFormat;
    int m_nFieldSeparator = 0; // the separator character's code
    QString m_strExportCommandLine;

    // The choices: list text and stored value, in list order.
    struct Choice {
        const char *text;
        const char *value;
    };
    static const Choice kDateFormats[7];
    static const Choice kTimeFormats[4];
    struct Delimiter {
        const char *text;
        char value;
    };
    static const Delimiter kDelimiters[6];

    // The members from the combo selections (an entry chosen from the list; typed text does
    // not count), for a page that was shown.
    void OnOK() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    QCheckBox *m_pExportTextFiles;
    QCheckBox *m_pTimestampTextFiles;
    QCheckBox *m_pColNameHeader;
    CDropDownCombo *m_pDateFormat;
    CDropDownCombo *m_pTimeFormat;
    CDropDownCombo *m_pFieldDelimiter;
    QLineEdit *m_pExportCommandLine;
};
