// The small dialogs show their texts whole: each is wide enough for its caption, and no label,
// button or list column is narrower than what it holds.
#include "desktop_ui/uitest/ModalDriver.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/dialogs/ErrorDlg.h"
#include "ui/dialogs/LoginDlg.h"
#include "ui/dialogs/ModulesDlg.h"
#include "ui/dialogs/NewUserDlg.h"
#include "ui/dialogs/PurgeConfirmDlg.h"
#include "ui/dialogs/TimerAlertDlg.h"

#include "core/MessageBox.h"
#include "ui/framework/Dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// What the window manager needs at least: the caption in a bold title font, and room for the
// window's icon and its buttons.
int captionNeeds(const QString &caption)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + 100;
}

// Every label (other than a wrapping one) and button shown in `dlg` has the width it asks for.
void expectNothingClipped(QWidget *dlg)
{
    EXPECT_GE(dlg->width(), captionNeeds(dlg->windowTitle())) << "caption cut";
    for (QLabel *label : dlg->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty())
            continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    for (QAbstractButton *button : dlg->findChildren<QAbstractButton *>()) {
        if (button->isVisible()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }
}

TEST(DialogFit, CaptionsAndTextsAreShownWhole)
{
    const std::function<std::unique_ptr<CDialog>()> dialogs[] = {
        [] { return std::make_unique<CAboutDlg>(); },
        [] {
            auto dlg = std::make_unique<CErrorDlg>();
            dlg->m_strProblem = QStringLiteral("There is a problem with your Horavant database.");
            return dlg;
        },
        [] { return std::make_unique<CLoginDlg>(); },
        [] { return std::make_unique<CNewUserDlg>(); },
        [] { return std::make_unique<CPurgeConfirmDlg>(); },
        [] { return std::make_unique<CTimerAlertDlg>(); },
    };
    for (const auto &make : dialogs) {
        const std::unique_ptr<CDialog> dlg = make();
        SCOPED_TRACE(dlg->windowTitle().toStdString());
        hvuitest::OnNextModal([](QWidget *w) {
            expectNothingClipped(w);
            qobject_cast<QDialog *>(w)->done(IDCANCEL);
        });
        dlg->DoModal();
    }
}

TEST(DialogFit, ModuleColumnsFitTheirTextsAndThePathTakesTheRest)
{
    CModulesDlg dlg;
    hvuitest::OnNextModal([](QWidget *w) {
        expectNothingClipped(w);
        auto *list = qobject_cast<QTreeWidget *>(hvuitest::FindControl(w, IDC_MODULE_LIST));
        ASSERT_TRUE(list);
        const QFontMetrics fm(list->font());
        const QFontMetrics headerFm(list->header()->font());
        const int rows = list->topLevelItemCount();
        ASSERT_GT(rows, 10);
        int others = 0;
        for (int c = 0; c < list->columnCount(); ++c) {
            const QString title = list->headerItem()->text(c);
            if (c == CModulesDlg::kPathColumn) {
                EXPECT_EQ(title, QStringLiteral("Path"));
                continue;
            }
            others += list->columnWidth(c);
            EXPECT_GT(list->columnWidth(c), headerFm.horizontalAdvance(title))
                << title.toStdString();
            for (int r = 0; r < rows; ++r) {
                const QString text = list->topLevelItem(r)->text(c);
                EXPECT_GT(list->columnWidth(c), fm.horizontalAdvance(text))
                    << title.toStdString() << ": " << text.toStdString();
            }
        }
        // The dialog stays on the screen, and where the screen has room the columns fill the
        // list's width exactly, the path column taking what the others leave.
        const QRect screen = w->screen()->availableGeometry();
        EXPECT_LE(w->frameGeometry().width(), screen.width());
        const auto pathFillsTheRest = [&] {
            const int viewport = list->viewport()->width();
            EXPECT_EQ(list->header()->length(), viewport);
            EXPECT_EQ(list->columnWidth(CModulesDlg::kPathColumn), viewport - others);
        };
        if (others + 200 < screen.width() * 9 / 10)
            pathFillsTheRest();
        EXPECT_GE(list->columnWidth(CModulesDlg::kPathColumn),
                  headerFm.horizontalAdvance(QStringLiteral("Path")));
        // Made wide enough (by the user, or on a wider screen), every path is shown whole.
        int longest = 0;
        for (int r = 0; r < rows; ++r)
            longest =
                qMax(longest,
                     fm.horizontalAdvance(list->topLevelItem(r)->text(CModulesDlg::kPathColumn)));
        w->resize(w->width() + longest + 100, w->height());
        ASSERT_TRUE(hvuitest::WaitUntil(
            [&] { return list->columnWidth(CModulesDlg::kPathColumn) > longest; }, 2000))
            << list->columnWidth(CModulesDlg::kPathColumn) << " for " << longest;
        pathFillsTheRest();
        hvuitest::Click(w, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

} // namespace
