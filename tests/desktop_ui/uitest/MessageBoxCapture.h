#pragma once

#include "ui/framework/QtMessageBox.h"

#include "core/MessageBox.h"
#include "core/TestSeam.h"

#include <QString>

#include <deque>
#include <vector>

// For tests: while it lives, every message box (AfxMessageBox and ShowMessageBox) is recorded
// instead of shown and answered from a queue of answers, then with the box's default button.
class CMessageBoxCapture
{
public:
    struct Box {
        QString text;
        QString caption;
        unsigned type = 0;
    };

    CMessageBoxCapture();
    ~CMessageBoxCapture();
    CMessageBoxCapture(const CMessageBoxCapture &) = delete;
    CMessageBoxCapture &operator=(const CMessageBoxCapture &) = delete;

    // Queues the answer to the next box (IDYES, IDNO ...).
    void Answer(int result) { m_answers.push_back(result); }

    const std::vector<Box> &boxes() const { return m_boxes; }
    size_t count() const { return m_boxes.size(); }
    // Text of the last box, empty when none.
    QString lastText() const { return m_boxes.empty() ? QString() : m_boxes.back().text; }
    void clear() { m_boxes.clear(); }

    // The button pressed when no answer is queued.
    static int DefaultAnswer(unsigned type);

private:
    int OnBox(const QString &text, const QString &caption, unsigned type);

    std::vector<Box> m_boxes;
    std::deque<int> m_answers;
    MessageBoxHandler m_previousHandler;
    TestSeam::MessageBoxAnswerer m_previousAnswerer;
};
