/*
 * Drives modal dialogs from a polling timer, because the code under test blocks in exec() and only
 * its event loop keeps running. OnNextModal is armed before the dialog opens and hands the dialog
 * to an action; the click, accept and reject variants only supply that action. The shared answer
 * tells the caller afterwards whether it ran.
 */
#include "desktop_ui/uitest/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace hvuitest {

std::shared_ptr<ModalAnswer> OnNextModal(std::function<void(QWidget *)> action, int timeoutMs)
{
    auto answer = std::make_shared<ModalAnswer>();
    // A dialog already open is remembered so that it is not taken for the next one. The QPointer
    // turns null if that dialog is destroyed.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal->isVisible()) {
            // Stopped before the action, which may itself process events and would otherwise be
            // run again by the next tick.
            timer->stop();
            timer->deleteLater();
            answer->windowTitle = modal->windowTitle();
            answer->done = true;
            action(modal);
            return;
        }
        // On timeout the answer keeps done == false, the caller's only sign that no dialog came.
        if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return answer;
}

QWidget *FindControl(QWidget *dialog, int id)
{
    const QString name = QString::number(id);
    const auto children = dialog->findChildren<QWidget *>(name);
    for (QWidget *w : children) {
        // The search also descends into child windows, where a nested dialog can have its own
        // control with this id.
        if (w->window() == dialog)
            return w;
    }
    return nullptr;
}

bool TypeInto(QWidget *dialog, int id, const QString &text)
{
    QWidget *w = FindControl(dialog, id);
    QLineEdit *edit = qobject_cast<QLineEdit *>(w);
    // A combo box that is not editable has no line edit, so it ends in the false return below.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        edit = combo->lineEdit();
    if (!edit)
        return false;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    return true;
}

bool Click(QWidget *dialog, int id)
{
    auto *button = qobject_cast<QAbstractButton *>(FindControl(dialog, id));
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

std::shared_ptr<ModalAnswer> ClickInNextModal(int id, int timeoutMs)
{
    return OnNextModal([id](QWidget *w) { Click(w, id); }, timeoutMs);
}

std::shared_ptr<ModalAnswer> AcceptNextModal(int timeoutMs)
{
    return OnNextModal(
        [](QWidget *w) {
            if (auto *d = qobject_cast<QDialog *>(w))
                d->accept();
        },
        timeoutMs);
}

std::shared_ptr<ModalAnswer> RejectNextModal(int timeoutMs)
{
    return OnNextModal(
        [](QWidget *w) {
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
        },
        timeoutMs);
}

bool WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(5);
    return done();
}

} // namespace hvuitest
