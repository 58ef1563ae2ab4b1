/*
 * Routes both message box hooks into one OnBox, which records the box and picks its result. The
 * constructor installs the hooks and keeps the earlier ones, and the destructor puts those back,
 * so captures nest if destroyed in reverse order.
 */
#include "desktop_ui/uitest/MessageBoxCapture.h"

#include "resources/StringTable.h"

CMessageBoxCapture::CMessageBoxCapture()
{
    m_previousAnswerer = TestSeam::SetMessageBoxAnswerer(
        [this](const QString &text, const QString &caption, unsigned type) {
            return OnBox(text, caption, type);
        });
    // This hook passes no caption, so the application name is recorded in its place.
    m_previousHandler = SetMessageBoxHandler(
        [this](const QString &text, unsigned type) { return OnBox(text, AfxGetAppName(), type); });
}

CMessageBoxCapture::~CMessageBoxCapture()
{
    TestSeam::SetMessageBoxAnswerer(std::move(m_previousAnswerer));
    SetMessageBoxHandler(std::move(m_previousHandler));
}

int CMessageBoxCapture::OnBox(const QString &text, const QString &caption, unsigned type)
{
    m_boxes.push_back({text, caption, type});
    if (!m_answers.empty()) {
        const int a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    return DefaultAnswer(type);
}

int CMessageBoxCapture::DefaultAnswer(unsigned type)
{
    const bool second = (type & MB_DEFBUTTON2) != 0;
    // The low four bits select the button set: MB_YESNO | MB_DEFBUTTON2 reaches the yes/no case
    // and gives IDNO.
    switch (type & 0xF) {
    case MB_OKCANCEL:
        return second ? IDCANCEL : IDOK;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return second ? IDNO : IDYES;
    case MB_RETRYCANCEL:
        return second ? IDCANCEL : IDRETRY;
    default:
        return IDOK;
    }
}
