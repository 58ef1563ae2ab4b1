#include "ui/dialogs/WaitDlg.h"

#include "ui/framework/DataExchange.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

CWaitDlg::CWaitDlg(QWidget *pParentWnd) : CDialog(IDD, pParentWnd)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QString());
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *inner = new QVBoxLayout(frame);
    QLabel *text = AddStatic(QString(), IDC_WAIT_MESSAGE);
    text->setParent(frame);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    inner->addWidget(text);
    setFixedSize(MapDialogSize(186, 52));
}

bool CWaitDlg::Create(QWidget *pParentWnd)
{
    CDialog::Create(pParentWnd);
    if (!parentWidget()) {
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect r(QPoint(), size());
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    // The window system shows a new window a moment later: painted before the caller's work
    // starts, which may keep the event loop from running.
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void CWaitDlg::done(int)
{
    // Neither Escape nor the window manager's close ends the wait: DestroyWindow does.
}

void CWaitDlg::closeEvent(QCloseEvent *event)
{
    // Closing only hides it (the work goes on): refusing would also refuse the application's
    // quit, which closes every window first.
    event->accept();
}

void CWaitDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_WAIT_MESSAGE, m_strMessage);
}
