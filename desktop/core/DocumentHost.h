#pragma once

#include <QString>

#include <optional>

// What the document asks of the windows around it: its dialogs, the main window and the
// commands it posts there. The core knows no widgets; the program installs the real host and
// tests install a scripted one. Without a host every question is answered with Cancel.
class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    // The file-open dialog for a database (existing files only); nullopt on Cancel.
    virtual std::optional<QString> ChooseDatabaseFile(const QString &initialPath) = 0;
    // The Login dialog: the name typed on OK (possibly empty); nullopt on Cancel.
    virtual std::optional<QString> AskLoginName() = 0;
    // The new-user dialog, opened with the log-on and device names; false on Cancel, else the
    // two fields as the user left them.
    virtual bool AskNewUser(QString &logonName, QString &deviceName) = 0;
    // The problem-and-solution error dialog.
    virtual void ShowErrorDialog(const QString &problem, const QString &solution) = 0;
    // The users dialog, modal.
    virtual void ShowUsersDialog() = 0;

    // The main window.
    virtual bool IsMainWindowVisible() const = 0;
    virtual void ShowMainWindow(bool show) = 0;
    // Queues a command for the main window (it arrives after the caller has returned).
    virtual void PostCommand(int id) = 0;
    // Queues the closing of the main window.
    virtual void PostClose() = 0;
};
