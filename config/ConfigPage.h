#pragma once

#include <QWidget>

class CDataExchange;

// One page of the tool's property sheet. Its controls exist from construction, but the
// members reach them only when the page is first shown (OnInitDialog), so a page never shown
// keeps the values copied into its members and hands them back unchanged.
class CConfigPage : public QWidget
{
    Q_OBJECT
public:
    CConfigPage(int nTemplateID, const QString &caption);

    int TemplateId() const { return m_nTemplateID; }
    QString Caption() const { return m_strCaption; }
    bool IsInitialized() const { return m_bInitialized; }

    // The first activation: runs OnInitDialog once.
    void Initialize();

    // Members into the controls (false) or the controls' values into the members (true);
    // false when a validation failed (its message was shown and the focus is on its control).
    bool UpdateData(bool bSaveAndValidate);

    // Leaving the page, and OK on the active page: saves and validates; false keeps the page.
    virtual bool OnKillActive() { return UpdateData(true); }
    // OK, for every page that was shown, after the active page's OnKillActive.
    virtual void OnOK() {}

protected:
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange &dx) = 0;

private:
    int m_nTemplateID;
    QString m_strCaption;
    bool m_bInitialized = false;
};
