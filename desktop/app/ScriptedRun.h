#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CMainFrame;
class FrameDocumentHost;

// A run of the program that a program-level test drives: the user of the test seam inside the
// program (core/TestSeam.h describes the script and what such a run does differently). Without
// HV_TEST_SCRIPT nothing here is used.
class ScriptedRun
{
public:
    // The script of this run when HV_TEST_SCRIPT names a readable file; nullptr otherwise.
    static ScriptedRun *Active();

    // Prints the seam's trace on stderr ("HV: <event>") and answers message boxes from the
    // script.
    void Install();
    // The document's questions answered from the script; the main window's part stays the
    // frame's.
    std::unique_ptr<FrameDocumentHost> MakeDocumentHost();
    // Posts the script's commands to the frame in order; they arrive once the loop runs, routed
    // as if chosen from the menu.
    void PostCommands(CMainFrame *frame);

    // The next answer of a kind; nullopt when none is left.
    std::optional<QString> Next(const QString &kind);

private:
    explicit ScriptedRun(QStringList lines) : m_lines(std::move(lines)) {}
    QStringList m_lines;
};
