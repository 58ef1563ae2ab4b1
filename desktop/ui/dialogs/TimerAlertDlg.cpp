/*
 * Builds the question asked when a timer starts on an entry that already has time, and registers
 * it as the handler for that case. The two button ids double as the dialog's results, so the value
 * from DoModal goes back to the caller unchanged.
 */
#include "ui/dialogs/TimerAlertDlg.h"

#include "core/TimerAlert.h"
#include "ui/framework/FrameworkIds.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CTimerAlertDlg::CTimerAlertDlg(QWidget *pParentWnd) : CDialog(IDD, pParentWnd)
{
    setWindowTitle(QStringLiteral("Timer Alert"));
    auto *icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
    icon->setObjectName(QString::number(IDI_QUESTION));
    QLabel *text = AddStatic(QStringLiteral("This entry already has time assigned to it."));

    QPushButton *createNew =
        AddButton(IDC_CREATE_NEW_ENTRY, QStringLiteral("Create New Entry"), true);
    QPushButton *addTo = AddButton(IDC_ADD_TO_TIME, QStringLiteral("Add To Time"));
    OnCommand(IDC_CREATE_NEW_ENTRY, [this] { EndDialog(IDC_CREATE_NEW_ENTRY); });
    OnCommand(IDC_ADD_TO_TIME, [this] { EndDialog(IDC_ADD_TO_TIME); });

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1, Qt::AlignVCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(createNew);
    buttons->addWidget(addTo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    createNew->setFocus();
}

void InstallTimerAlertHandler()
{
    SetTimerAlertHandler([] {
        // A modal dialog takes precedence as parent, so the alert opens above it rather than
        // behind; with no active window either, the parent is null.
        QWidget *parent = QApplication::activeModalWidget();
        if (!parent)
            parent = QApplication::activeWindow();
        CTimerAlertDlg dlg(parent);
        return dlg.DoModal();
    });
}
