/*
 * Turns single key characters into a running calculation. Key edits the typed entry or calls
 * Evaluate, which combines accumulator, pending operator and entry; operands and results pass
 * between the two as text.
 */
#include "ui/controls/CalcState.h"

#include "resources/StringTable.h"

#include <cstdlib>

namespace {

// A text read as a number the way the C run time's atof reads it; empty reads 0.
double number(const QString &text)
{
    return std::atof(text.toLocal8Bit().constData());
}

} // namespace

CCalcState::Outcome CCalcState::Key(char key)
{
    const QString shown = m_display;
    Outcome outcome;
    if (key >= '0' && key <= '9') {
        if (m_entry.size() < kMaxEntry)
            m_entry += QChar::fromLatin1(key);
        m_display = m_entry;
    } else {
        switch (key) {
        case '.':
            if (m_entry.size() < kMaxEntry && !m_entry.contains(u'.'))
                m_entry += u'.';
            m_display = m_entry;
            break;
        case '+':
        case '-':
        case '*':
        case '/':
            outcome.beep = !Evaluate();
            // Set after Evaluate, which still needs the previous operator and then clears it.
            m_op = key;
            break;
        case '=':
            // After a division by zero the beep sounds and the accumulator still goes out.
            outcome.beep = !Evaluate();
            outcome.finished = true;
            break;
        case 'C':
            m_entry.clear();
            m_accumulator.clear();
            m_op = 0;
            m_display.clear();
            break;
        case 'E':
            // The accumulator and the operator stay, so 2 + 9 E 3 = still gives 5.
            m_entry.clear();
            m_display.clear();
            break;
        default:
            break;
        }
    }
    outcome.redraw = m_display != shown;
    return outcome;
}

bool CCalcState::Evaluate()
{
    // The first operand is only stored: there is nothing to combine it with yet.
    if (m_accumulator.isEmpty()) {
        m_accumulator = m_entry;
    } else {
        const double a = number(m_accumulator);
        const double b = number(m_entry);
        double result = 0;
        switch (m_op) {
        case '+':
            result = a + b;
            break;
        case '-':
            result = a - b;
            break;
        case '*':
            result = a * b;
            break;
        case '/':
            if (b == 0)
                return false; // entry, accumulator and operator stay
            result = a / b;
            break;
        default:
            break;
        }
        // The next step reads this text back, so intermediate results are rounded to two decimals:
        // 1 / 3 * 3 = goes through 0.33 to 0.99. atof skips the padding spaces.
        m_entry = CrtFormat("%10.2lf", result);
        m_display = m_entry;
        m_accumulator = m_entry;
        m_op = 0;
    }
    // m_display is left alone, so the operand or result stays visible until a key edits it.
    m_entry.clear();
    return true;
}
