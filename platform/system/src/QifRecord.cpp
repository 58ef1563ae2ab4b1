#include "hvsys/QifRecord.h"

#include "hvsys/System.h"

#include <cstdio>

namespace hvsys {

namespace {

// Letters and digits of Windows-1252 beyond ASCII, as its ANSI locale classifies them.
bool isCp1252HighLetter(unsigned char b)
{
    switch (b) {
    case 0x83: // ƒ
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
    case 0x9A: // š
    case 0x9C: // œ
    case 0x9E: // ž
    case 0x9F: // Ÿ
    case 0xAA: // ª
    case 0xB5: // µ
    case 0xBA: // º
        return true;
    default:
        return b >= 0xC0 && b != 0xD7 && b != 0xF7;
    }
}

bool isAsciiLetterOrDigit(unsigned char b)
{
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

void appendLine(QByteArray &out, char code, const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out += code;
    out += toCp1252(line);
    out += "\r\n";
}

} // namespace

QByteArray qifExpenseRecord(const QifExpense &expense)
{
    QByteArray out;
    out.reserve(96);
    char buf[64];
    if (expense.date.isValid()) {
        std::snprintf(buf, sizeof buf, "D%.2d/%.2d/%.2d\r\n", expense.date.month(),
                      expense.date.day(), ((expense.date.year() % 100) + 100) % 100);
        out += buf;
    } else {
        out += "D\r\n";
    }
    std::snprintf(buf, sizeof buf, "T%.2f\r\n", -expense.amount);
    out += buf;
    if (expense.payee)
        appendLine(out, 'P', *expense.payee);
    if (expense.category)
        appendLine(out, 'L', *expense.category);
    if (expense.memo)
        appendLine(out, 'M', *expense.memo);
    out += "^\r\n";
    return out;
}

QString qifFileName(const QString &accountName, QifNameRule rule)
{
    if (accountName.isEmpty())
        return QStringLiteral("Unknown.QIF");
    QString name;
    name.reserve(accountName.size() + 4);
    for (qsizetype i = 0; i < accountName.size(); ++i) {
        const QChar c = accountName.at(i);
        if (c.isHighSurrogate() && i + 1 < accountName.size()
            && accountName.at(i + 1).isLowSurrogate())
            ++i; // one character, no byte of the code page
        // The code page's byte for the character ('?' when it has none, which is no letter).
        const unsigned char b = static_cast<unsigned char>(toCp1252(QString(c)).at(0));
        const bool keep = isAsciiLetterOrDigit(b)
            || (rule == QifNameRule::Cp1252LettersAndDigits && isCp1252HighLetter(b));
        name += keep ? c : QLatin1Char('_');
    }
    return name + QStringLiteral(".QIF");
}

} // namespace hvsys
