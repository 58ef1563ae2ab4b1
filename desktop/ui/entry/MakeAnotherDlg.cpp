/*
 * Builds the whole question in the constructor: an icon beside a wrapped text, and two answer
 * buttons below it. The answer is the modal result, so the caller learns the choice from the id
 * that ended the dialog and nothing is stored here.
 */
#include "ui/entry/MakeAnotherDlg.h"

#include "ui/framework/FrameworkIds.h"

#include "core/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CMakeAnotherDlg::CMakeAnotherDlg(QWidget *pParentWnd) : CDialog(IDD, pParentWnd)
{
    setWindowTitle(QStringLiteral("Make Another Related Entry"));
    auto *icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
    icon->setObjectName(QString::number(IDI_QUESTION));
    QLabel *text = AddStatic(QStringLiteral("Clone this entry and make another one immediately "
                                            "following it or at the current time?"));
    text->setWordWrap(true);
    // A word-wrapped label can shrink to a narrow column; this width, in dialog units, keeps the
    // lines readable.
    text->setMinimumWidth(MapDialogSize(150, 0).width());

    QPushButton *after = AddButton(IDOK, QStringLiteral("Immediately After This One"), true);
    QPushButton *now = AddButton(IDC_AT_CURRENT_TIME, QStringLiteral("At the Current Time"));
    // This id is neither OK nor Cancel, so it gets its own handler to end the dialog.
    OnCommand(IDC_AT_CURRENT_TIME, [this] { EndDialog(IDC_AT_CURRENT_TIME); });

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1, Qt::AlignVCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(after);
    buttons->addWidget(now);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    after->setFocus();
}
