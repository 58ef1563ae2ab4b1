#pragma once

#include <QString>

// The calculator's arithmetic, without a window: an entry being typed, an accumulator (the left
// operand) and a pending operator, evaluated strictly from left to right (2 + 3 * 4 = gives 20).
// Results are texts formatted "%10.2lf" in the C run time's locale and are kept whole, also
// when they are longer than the ten characters one can type.
class CCalcState
{
public:
    // What a key did.
    struct Outcome {
        bool redraw = false;   // the display changed
        bool beep = false;     // a division by zero: nothing was computed
        bool finished = false; // Equals: Result() is the owner's text; the calculator closes
    };

    // Digits '0'..'9', '.', the operators '+', '-', '*', '/', '=' (Equals), 'C' (clear all) and
    // 'E' (clear the entry); any other character is no key and does nothing.
    Outcome Key(char key);

    // The text the display shows: the entry while typing, else the last result drawn.
    const QString &Display() const { return m_display; }
    const QString &Entry() const { return m_entry; }
    const QString &Accumulator() const { return m_accumulator; }
    // After Outcome::Finished: the accumulator, the text the owner receives.
    const QString &Result() const { return m_accumulator; }

    // The longest entry that can be typed.
    static constexpr int kMaxEntry = 10;

private:
    bool Evaluate(); // false after the division-by-zero beep

    QString m_entry;
    QString m_accumulator;
    QString m_display;
    char m_op = 0;
};
