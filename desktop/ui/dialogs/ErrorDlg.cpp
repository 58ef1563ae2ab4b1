/*
 * Lays out a small modal box with the critical icon on the left and a problem and a solution text
 * beside it. The caller sets the two public strings before showing the dialog, and DoDataExchange
 * ties them to the labels by control id. Nothing is returned but the result of the OK button.
 */
#include "ui/dialogs/ErrorDlg.h"

#include "ui/framework/DataExchange.h"

#include "core/MessageBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CErrorDlg::CErrorDlg(QWidget *pParentWnd) : CDialog(IDD, pParentWnd)
{
    setWindowTitle(QStringLiteral("Horavant Error"));
    auto *icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);

    QLabel *problemLabel = AddStatic(QStringLiteral("Problem:"));
    QLabel *solutionLabel = AddStatic(QStringLiteral("Solution:"));
    QFont bold = problemLabel->font();
    bold.setBold(true);
    problemLabel->setFont(bold);
    solutionLabel->setFont(bold);
    QLabel *problem = AddStatic(QString(), IDC_PROBLEM);
    QLabel *solution = AddStatic(QStringLiteral("Try re-installing Horavant."), IDC_SOLUTION);
    // Both texts can be selected with the mouse, so a user can copy them. Word wrap needs the
    // minimum width beside it: without it a wrapping label may be laid out very narrow and tall.
    for (QLabel *l : {problem, solution}) {
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setMinimumWidth(MapDialogSize(200, 0).width());
        l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    }
    problemLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    solutionLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    // The icon spans both text rows, so a long problem text does not push the solution down by the
    // icon's height.
    grid->addWidget(icon, 0, 0, 2, 1);
    grid->addWidget(problemLabel, 0, 1);
    grid->addWidget(problem, 0, 2);
    grid->addWidget(solutionLabel, 1, 1);
    grid->addWidget(solution, 1, 2);
    grid->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(AddButtonBox({AddButton(IDOK, QStringLiteral("OK"), true)}));
    // Keeps the dialog at its layout's size hint, so it follows the length of the texts and cannot
    // be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CErrorDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_PROBLEM, m_strProblem);
    DDX_Text(pDX, IDC_SOLUTION, m_strSolution);
}
