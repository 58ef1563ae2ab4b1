#pragma once

#include "core/DocumentHost.h"

#include <QPointer>

class CMainFrame;

// The document's questions answered by the program's own dialogs, with the main frame as
// their owner.
class FrameDocumentHost : public DocumentHost
{
public:
    FrameDocumentHost();
    ~FrameDocumentHost() override;
    void setFrame(CMainFrame *frame);
    CMainFrame *frame() const;

    std::optional<QString> ChooseDatabaseFile(const QString &initialPath) override;
    std::optional<QString> AskLoginName() override;
    bool AskNewUser(QString &logonName, QString &deviceName) override;
    void ShowErrorDialog(const QString &problem, const QString &solution) override;
    void ShowUsersDialog() override;

    bool IsMainWindowVisible() const override;
    void ShowMainWindow(bool show) override;
    void PostCommand(int id) override;
    void PostClose() override;

    // The file-dialog filter of IDS_DATABASE_FILTER ("Name | pattern||") in Qt's form ("Name
    // (pattern)").
    static QString DatabaseFileFilter();

private:
    QPointer<CMainFrame> m_frame;
};
