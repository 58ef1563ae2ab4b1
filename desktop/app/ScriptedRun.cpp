#include "app/ScriptedRun.h"

#include "app/FrameDocumentHost.h"
#include "core/MessageBox.h"
#include "core/TestSeam.h"
// CMainFrame needs the complete view type.
#include "ui/frame/MainFrame.h"
#include "ui/framework/View.h"

#include <QFile>

#include <cstdio>

namespace {

void print(const QString &event)
{
    QString line = event;
    line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::fprintf(stderr, "HV: %s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

bool isCancel(const QString &answer)
{
    return answer.isEmpty() || answer == QLatin1String("cancel");
}

// The document's dialogs answered from the script and reported; the rest is the frame's.
class ScriptedDocumentHost : public FrameDocumentHost
{
public:
    explicit ScriptedDocumentHost(ScriptedRun *script) : m_script(script) {}

    std::optional<QString> ChooseDatabaseFile(const QString &initialPath) override
    {
        const QString answer = m_script->Next(QStringLiteral("file")).value_or(QString());
        TestSeam::Trace(QStringLiteral("file dialog %1 -> %2").arg(initialPath, answer));
        if (isCancel(answer))
            return std::nullopt;
        return answer;
    }
    std::optional<QString> AskLoginName() override
    {
        const auto answer = m_script->Next(QStringLiteral("login"));
        TestSeam::Trace(QStringLiteral("login dialog -> %1").arg(answer.value_or(QString())));
        if (!answer || *answer == QLatin1String("cancel"))
            return std::nullopt;
        return *answer;
    }
    bool AskNewUser(QString &logonName, QString &) override
    {
        const QString answer = m_script->Next(QStringLiteral("newuser")).value_or(QString());
        TestSeam::Trace(QStringLiteral("new user dialog %1 -> %2").arg(logonName, answer));
        if (answer.section(QLatin1Char(' '), 0, 0) != QLatin1String("ok"))
            return false;
        if (const QString typed = answer.section(QLatin1Char(' '), 1).trimmed(); !typed.isEmpty())
            logonName = typed;
        return true;
    }
    void ShowErrorDialog(const QString &problem, const QString &solution) override
    {
        TestSeam::Trace(QStringLiteral("error dialog %1 | %2").arg(problem, solution));
    }
    void ShowUsersDialog() override { TestSeam::Trace(QStringLiteral("users dialog")); }

private:
    ScriptedRun *m_script;
};

} // namespace

ScriptedRun *ScriptedRun::Active()
{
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
    TestSeam::SetMessageBoxAnswerer([this](const QString &text, const QString &, unsigned type) {
        int answer = (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK;
        if (const auto scripted = Next(QStringLiteral("message")))
            answer = scripted->toInt();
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
    while (const auto command = Next(QStringLiteral("command")))
        frame->PostCommand(command->toInt());
}

std::optional<QString> ScriptedRun::Next(const QString &kind)
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i];
        if (line.section(QLatin1Char(' '), 0, 0) != kind)
            continue;
        const QString answer = line.section(QLatin1Char(' '), 1).trimmed();
        m_lines.removeAt(i);
        return answer;
    }
    return std::nullopt;
}
