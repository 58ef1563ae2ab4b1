/*
 * Answers the document's questions with modal dialogs owned by the main frame, and passes its
 * show, command and close requests on to that frame. The frame is held through a guarded pointer,
 * which is null before setFrame and again once the frame is deleted. In that state the dialogs get
 * a null parent and the frame requests do nothing.
 */
#include "app/FrameDocumentHost.h"

// CMainFrame needs the complete view type.
#include "ui/framework/View.h"

#include "core/MessageBox.h"
#include "core/TestSeam.h"
#include "resources/StringTable.h"
#include "ui/dialogs/ErrorDlg.h"
#include "ui/dialogs/LoginDlg.h"
#include "ui/dialogs/NewUserDlg.h"
#include "ui/dialogs/UsersDialog.h"
#include "ui/frame/MainFrame.h"

#include <QFileDialog>
#include <QMetaObject>

FrameDocumentHost::FrameDocumentHost() = default;
FrameDocumentHost::~FrameDocumentHost() = default;

void FrameDocumentHost::setFrame(CMainFrame *frame)
{
    m_frame = frame;
}

CMainFrame *FrameDocumentHost::frame() const
{
    return m_frame;
}

// A resource text such as "Data (*.mdb)|*.mdb||" splits into four parts: the first pair becomes
// "Data (*.mdb *.MDB)", and the empty pair at the end is skipped.
QString FrameDocumentHost::DatabaseFileFilter()
{
    QStringList filters;
    const QStringList parts = LoadString(IDS_DATABASE_FILTER).split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        if (name.isEmpty() || pattern.isEmpty())
            continue;
        // Linux names are case-sensitive; the shipped file is "Horavant.MDB".
        QString patterns = pattern;
        // A pattern with no lower-case letters, such as "*.*", is not listed twice.
        if (pattern.toUpper() != pattern)
            patterns += QLatin1Char(' ') + pattern.toUpper();
        // The name may already hold the pattern in brackets; cutting at the first bracket keeps it
        // from appearing twice.
        const QString shown = name.section(QLatin1Char('('), 0, 0).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(shown, patterns);
    }
    return filters.join(QLatin1String(";;"));
}

std::optional<QString> FrameDocumentHost::ChooseDatabaseFile(const QString &initialPath)
{
    QFileDialog dialog(m_frame);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(DatabaseFileFilter());
    dialog.setDefaultSuffix(QStringLiteral("mdb"));
    if (!initialPath.isEmpty())
        dialog.selectFile(initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> FrameDocumentHost::AskLoginName()
{
    CLoginDlg dlg(m_frame);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return dlg.m_strUserName;
}

// The arguments fill the dialog's fields and are overwritten only on OK, so Cancel leaves the
// caller's values as they were.
bool FrameDocumentHost::AskNewUser(QString &logonName, QString &deviceName)
{
    CNewUserDlg dlg(m_frame);
    dlg.m_strLogonName = logonName;
    dlg.m_strDeviceName = deviceName;
    if (dlg.DoModal() != IDOK)
        return false;
    logonName = dlg.m_strLogonName;
    deviceName = dlg.m_strDeviceName;
    return true;
}

void FrameDocumentHost::ShowErrorDialog(const QString &problem, const QString &solution)
{
    CErrorDlg dlg(m_frame);
    dlg.m_strProblem = problem;
    dlg.m_strSolution = solution;
    dlg.DoModal();
}

void FrameDocumentHost::ShowUsersDialog()
{
    CUsersDialog dlg(m_frame);
    dlg.DoModal();
}

bool FrameDocumentHost::IsMainWindowVisible() const
{
    return m_frame && m_frame->isVisible();
}

void FrameDocumentHost::ShowMainWindow(bool show)
{
    if (!m_frame)
        return;
    if (show)
        m_frame->show();
    else
        m_frame->hide();
    TestSeam::Trace(show ? QStringLiteral("shown") : QStringLiteral("hidden"));
}

void FrameDocumentHost::PostCommand(int id)
{
    if (m_frame)
        m_frame->PostCommand(id);
}

void FrameDocumentHost::PostClose()
{
    // Queued, so the frame closes from the event loop and not inside the document's own call.
    if (m_frame)
        QMetaObject::invokeMethod(m_frame, &QWidget::close, Qt::QueuedConnection);
}
