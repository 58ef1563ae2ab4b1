#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// For tests and scripted runs: answers a modal dialog that the code under test is about to
// open with exec(). Each call returns at once; from the event loop, the action runs on the
// next modal widget that becomes active and was not already open at the time of the call.
namespace hvuitest {

struct ModalAnswer {
    bool done = false;   // the action ran
    QString windowTitle; // of the dialog it ran on
};

std::shared_ptr<ModalAnswer> OnNextModal(std::function<void(QWidget *)> action,
                                         int timeoutMs = 5000);
// Clicks the button whose control id (object name) is `id`: IDOK 1, IDCANCEL 2, 1081 ...
// Message boxes name their buttons by their results (IDYES 6 ...).
std::shared_ptr<ModalAnswer> ClickInNextModal(int id, int timeoutMs = 5000);
std::shared_ptr<ModalAnswer> AcceptNextModal(int timeoutMs = 5000);
std::shared_ptr<ModalAnswer> RejectNextModal(int timeoutMs = 5000);

// Helpers on a dialog: the control with an id, typing into an edit, clicking a button.
QWidget *FindControl(QWidget *dialog, int id);
bool TypeInto(QWidget *dialog, int id, const QString &text); // replaces the edit's text
bool Click(QWidget *dialog, int id);

// Processes events until `done` holds or the time is up; returns `done()`.
bool WaitUntil(const std::function<bool()> &done, int timeoutMs = 5000);

} // namespace hvuitest
