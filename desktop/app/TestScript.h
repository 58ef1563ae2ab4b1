#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Answers for the questions the program asks, read from the file named by HV_TEST_SCRIPT, so
// that program-level tests can drive a real start without a person at the screen. Each line is
// "<kind> <answer>": "file <path>" or "file cancel" (database file dialog), "login <name>" or
// "login cancel", "newuser ok [<logon name>]" or "newuser cancel", "message <IDxxx number>",
// and "command <id>" for a command sent through the main window once the program runs.
// A question with no line left for its kind is answered with Cancel (messages with their
// default button). While a script is active the program also reports what it does on stderr,
// one "HV: ..." line per event. Without HV_TEST_SCRIPT nothing here is used.
class TestScript
{
public:
    static TestScript *instance(); // nullptr unless HV_TEST_SCRIPT names a readable file

    // The next answer of a kind; nullopt when none is left.
    std::optional<QString> next(const QString &kind);

    static void log(const QString &event);

private:
    explicit TestScript(QStringList lines) : m_lines(std::move(lines)) {}
    QStringList m_lines;
};
