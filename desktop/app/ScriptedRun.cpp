/*
 * Lets a script file stand in for the user. Active loads the file's lines once, and Next hands
 * them out by kind, removing each line it returns. That one list feeds the message box answerer
 * set by Install, the document host from MakeDocumentHost and the commands sent by PostCommands.
 * The scripted questions are traced along with the answer found, and the answer "show" opens the
 * real dialog where a question supports it.
 */
#include "app/ScriptedRun.h"

#include "app/FrameDocumentHost.h"
#include "core/MessageBox.h"
#include "core/TestSeam.h"
// CMainFrame needs the complete view type.
#include "ui/frame/MainFrame.h"
#include "ui/framework/QtMessageBox.h"
#include "ui/framework/View.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QMessageBox>

#include <cstdio>
#include <memory>

namespace {

void print(const QString &event)
{
    // Newlines inside the event are escaped so that one event stays one line of output.
    QString line = event;
    line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::fprintf(stderr, "HV: %s\n", line.toUtf8().constData());
    // Flushed at once, so a reader of the pipe sees the event while the program still runs.
    std::fflush(stderr);
}

// An empty answer counts as cancel, so a script that has run out of lines cancels the question.
bool isCancel(const QString &answer)
{
    return answer.isEmpty() || answer == QLatin1String("cancel");
}

// "show": the question is put to the user in the program's own window.
bool isShow(const QString &answer)
{
    return answer == QLatin1String("show");
}

// Reports every dialog window as it appears ("dialog shown <caption>").
class ShownDialogTracer : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sits on the application object, so events of all kinds of objects pass here;
        // the cast below keeps dialogs, and isWindow leaves out those embedded in another widget.
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && dialog->isWindow())
                TestSeam::Trace(QStringLiteral("dialog shown %1").arg(dialog->windowTitle()));
        }
        // False lets the event go on to its target.
        return false;
    }
};

// The document's dialogs answered from the script and reported; the rest is the frame's.
class ScriptedDocumentHost : public FrameDocumentHost
{
public:
    explicit ScriptedDocumentHost(ScriptedRun *script) : m_script(script) {}

    std::optional<QString> ChooseDatabaseFile(const QString &initialPath) override
    {
        // A missing line and a line without an answer both become an empty text here, which
        // isCancel takes as cancel.
        const QString answer = m_script->Next(QStringLiteral("file")).value_or(QString());
        TestSeam::Trace(QStringLiteral("file dialog %1 -> %2").arg(initialPath, answer));
        if (isShow(answer))
            return FrameDocumentHost::ChooseDatabaseFile(initialPath);
        if (isCancel(answer))
            return std::nullopt;
        return answer;
    }
    std::optional<QString> AskLoginName() override
    {
        const auto answer = m_script->Next(QStringLiteral("login"));
        TestSeam::Trace(QStringLiteral("login dialog -> %1").arg(answer.value_or(QString())));
        // Unlike the file question, a bare "login" line is an answer, the empty name; a missing
        // line or "cancel" cancels.
        if (!answer || *answer == QLatin1String("cancel"))
            return std::nullopt;
        return *answer;
    }
    bool AskNewUser(QString &logonName, QString &deviceName) override
    {
        const QString answer = m_script->Next(QStringLiteral("newuser")).value_or(QString());
        TestSeam::Trace(QStringLiteral("new user dialog %1 -> %2").arg(logonName, answer));
        if (isShow(answer))
            return FrameDocumentHost::AskNewUser(logonName, deviceName);
        if (answer.section(QLatin1Char(' '), 0, 0) != QLatin1String("ok"))
            return false;
        // Everything after the first word is the name, so "ok Front Desk" gives "Front Desk"; a
        // plain "ok" keeps the name passed in.
        if (const QString typed = answer.section(QLatin1Char(' '), 1).trimmed(); !typed.isEmpty())
            logonName = typed;
        return true;
    }
    void ShowErrorDialog(const QString &problem, const QString &solution) override
    {
        TestSeam::Trace(QStringLiteral("error dialog %1 | %2").arg(problem, solution));
        if (isShow(m_script->Next(QStringLiteral("error")).value_or(QString())))
            FrameDocumentHost::ShowErrorDialog(problem, solution);
    }
    void ShowUsersDialog() override { TestSeam::Trace(QStringLiteral("users dialog")); }

private:
    // Borrowed, so the script must outlive the host.
    ScriptedRun *m_script;
};

} // namespace

ScriptedRun *ScriptedRun::Active()
{
    // The static initialiser runs once; its result, nullptr included, holds for the rest of the
    // process.
    static ScriptedRun *script = []() -> ScriptedRun * {
        const QString path = qEnvironmentVariable("HV_TEST_SCRIPT");
        if (path.isEmpty())
            return nullptr;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return nullptr;
        QStringList lines;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
        return new ScriptedRun(lines);
    }();
    return script;
}

void ScriptedRun::Install()
{
    TestSeam::SetTraceSink(print);
    // Needs the application object to exist; as its child, the tracer is deleted with it.
    qApp->installEventFilter(new ShownDialogTracer(qApp));
    TestSeam::SetMessageBoxAnswerer(
        [this](const QString &text, const QString &caption, unsigned type) {
            // The low four bits of the type hold the button set; the mask drops icon and other
            // flags. This default stands when no "message" line is left.
            int answer = (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK;
            const auto scripted = Next(QStringLiteral("message"));
            if (scripted && isShow(*scripted)) {
                const std::unique_ptr<QMessageBox> box(CreateMessageBox(text, caption, type));
                box->exec();
                answer = MessageBoxResult(box.get());
            } else if (scripted) {
                answer = scripted->toInt();
            }
            TestSeam::Trace(QStringLiteral("message %1 -> %2").arg(text).arg(answer));
            return answer;
        });
}

std::unique_ptr<FrameDocumentHost> ScriptedRun::MakeDocumentHost()
{
    return std::make_unique<ScriptedDocumentHost>(this);
}

void ScriptedRun::PostCommands(CMainFrame *frame)
{
    // Takes the "command" lines until none is left; lines of other kinds stay in the list.
    while (const auto command = Next(QStringLiteral("command")))
        frame->PostCommand(command->toInt());
}

// Each kind works as its own queue: with "file a", "login b", "file c", two calls for "file" give
// a, then c, and "login b" stays.
std::optional<QString> ScriptedRun::Next(const QString &kind)
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i];
        if (line.section(QLatin1Char(' '), 0, 0) != kind)
            continue;
        // Taken as a copy before the removal, because `line` refers into the list.
        const QString answer = line.section(QLatin1Char(' '), 1).trimmed();
        m_lines.removeAt(i);
        return answer;
    }
    return std::nullopt;
}
