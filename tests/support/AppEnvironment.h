#pragma once

#include <gtest/gtest.h>

#include <QtGlobal>

#include <cstdlib>
#include <string>

namespace hvtest {

// What the desktop's test programs run under: the C.UTF-8 locale, UTC, and the offscreen
// platform unless the caller names one.
inline void UseDesktopTestSettings()
{
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("TZ", "UTC", 1);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// The one application object of a test program, made before the first test and deleted after
// the last: `prepare` runs before it is made, `finish` after. Register it with
// ::testing::AddGlobalTestEnvironment.
template<class App> class AppEnvironment : public ::testing::Environment
{
public:
    explicit AppEnvironment(const char *programName, void (*prepare)() = nullptr,
                            void (*finish)() = nullptr)
        : m_name(programName), m_prepare(prepare), m_finish(finish)
    {
        m_argv[0] = m_name.data();
    }

    void SetUp() override
    {
        if (m_prepare)
            m_prepare();
        m_app = new App(m_argc, m_argv);
        if (m_finish)
            m_finish();
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    std::string m_name;
    void (*m_prepare)();
    void (*m_finish)();
    // The application keeps references to these for its lifetime.
    int m_argc = 1;
    char *m_argv[2] = {nullptr, nullptr};
    App *m_app = nullptr;
};

} // namespace hvtest
