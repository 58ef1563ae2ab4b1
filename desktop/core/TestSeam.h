#pragma once

#include "core/PrinterInfo.h"

#include "hvdb/Value.h"

#include <QString>

#include <functional>
#include <vector>

namespace hvprint {
class PrintEngineApi;
}

// The desktop program's one seam for tests: everything the program holds only so that tests can
// watch or drive it. Nothing here does anything until a test sets it, and the program itself
// sets it only in a scripted run.
//
// - Trace: the events a program-level test waits for: "title <window title>", "requery <n>",
//   "activated", "closing", "shown", "hidden", "second copy: ...", "automation ready",
//   "running open|closed user=<name>", "terminate", "time grid painted <rows>" (the time
//   overview's first screen), and in a scripted run the dialogs answered and "dialog shown
//   <caption>" for every dialog window that opens.
// - Message boxes: an answerer that takes the place of every box (AfxMessageBox and
//   ShowMessageBox alike) and receives its text, caption and MB_ type.
// - Clock: the current time of the dialogs' Now buttons, the overviews' date presets and the
//   time grid's running timers and totals.
// - Reports: the print engine the report commands open (a recording fake in place of the
//   process's engine) and the printers Print Setup offers.
// - Upload steps: the points of an upload to a master database at which a test interrupts it
//   ("copied <table> <id>": an entry's rows are in the master's open transaction, not yet
//   deleted locally; "batch committed": a batch of entries is committed in both databases).
//
// The scripted run (app/ScriptedRun) is the seam's user inside the program: when HV_TEST_SCRIPT
// names a readable file, the program prints the trace as "HV: <event>" lines on stderr and
// answers its questions from the file, one line each, "<kind> <answer>": "file <path>" or
// "file cancel" (the database file dialog), "login <name>" or "login cancel", "newuser ok
// [<logon name>]" or "newuser cancel", "message <IDxxx number>", and "command <id>" for a command
// sent through the main window once the program runs. "file show", "newuser show", "message
// show" and "error show" put that question to the program's real dialog instead (a test then
// waits for "dialog shown"). A question with no line left for its kind is answered with Cancel
// (a message box with Yes or OK); the error and users dialogs are otherwise only reported; there
// is no splash.
//
// Not part of the seam: the core's questions that the program answers itself and tests answer
// their own way (SetMessageBoxHandler, SetTimerAlertHandler, DocumentHost).
namespace TestSeam {

using TraceSink = std::function<void(const QString &event)>;
// Installs the receiver of Trace; returns the previous one (empty: none).
TraceSink SetTraceSink(TraceSink sink);
// Passes an event to the receiver; nothing without one.
void Trace(const QString &event);

using MessageBoxAnswerer =
    std::function<int(const QString &text, const QString &caption, unsigned type)>;
// Installs the answerer of every message box; returns the previous one (empty: boxes are shown).
MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer);
// The answerer; empty while boxes are shown.
const MessageBoxAnswerer &GetMessageBoxAnswerer();

using Clock = std::function<hvdb::OleDate()>;
// Installs the clock of Now; returns the previous one (empty: the system's).
Clock SetClock(Clock clock);
// The current date and time: the installed clock's, else the system's.
hvdb::OleDate Now();

// Installs the print engine of the report commands; returns the previous one (nullptr: the
// process's engine).
hvprint::PrintEngineApi *SetPrintEngine(hvprint::PrintEngineApi *engine);
hvprint::PrintEngineApi *GetPrintEngine();

using PrinterList = std::function<std::vector<CPrinterInfo>()>;
// Installs the list of printers Print Setup offers; returns the previous one (empty: the
// system's print queues).
PrinterList SetPrinterList(PrinterList list);
const PrinterList &GetPrinterList();

using UploadStepHook = std::function<void(const QString &step)>;
// Installs the receiver of UploadStep; returns the previous one (empty: none).
UploadStepHook SetUploadStepHook(UploadStepHook hook);
// Passes an upload step to the receiver; nothing without one.
void UploadStep(const QString &step);

} // namespace TestSeam
