#pragma once

#include "core/MasterUpload.h"
#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

class CHoravantDoc;
class QLayout;
class QPushButton;

// The Data Uploading Assistant (Tools > Upload Data...): the date range, the master (a database
// file of this program or an ODBC data source with its log-on), whether the master's lists come
// down first, Test and Upload. The values but the password are kept in the profile ("Data").
// The run itself is the document database's CMasterUpload; a database error it does not handle
// is shown with the stop icon and the dialog stays open. Cancel is the default button.
class CUploadAssistDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_UPLOAD_ASSIST;

    explicit CUploadAssistDlg(CHoravantDoc *doc, QWidget *pParentWnd = nullptr);

    // The run's fields (m_nWhichDBMS, m_strISAMPath, m_strDSN, m_strLogin, m_strPassword,
    // m_bDownloadLists, m_dtUpBegin, m_dtUpEnd) and its outcome.
    CMasterUpload m_upload;

    void OnBrowse();
    void OnSelectDBMS();
    void OnTest();
    void OnDatePreset(int command);
    // The filter of the file dialog (string 159 in Qt's form).
    static QString DatabaseFileFilter();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange *pDX) override;
    void OnOK() override;

private:
    QLayout *CreateRange();
    QWidget *CreateMasterBox();
    void ApplyDatePreset(int command);
    void ReadProfile();
    void WriteProfile();
    void UploadData();

    int m_nDownloadLists = 1; // check box 1082
};
