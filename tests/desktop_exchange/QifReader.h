#pragma once

// An independent reader of QIF files, written from the rules GnuCash and KMyMoney read them by
// (not from the writer under test): lines end in LF or CR LF; each line's first character
// names its field; "^" ends a record; a bank file needs no "!Type" header; D is month/day/year
// with "/" (or "-", "."), a two-digit year in the window 1950-2049; T is the amount with "."
// or "," as its decimal separator (the other one groups thousands); text is Windows-1252.

#include "hvsys/System.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>

#include <optional>

namespace qiftest {

struct QifTransaction {
    QDate date;
    std::optional<qint64> cents; // the amount in hundredths, as read
    QMap<QChar, QString> fields; // P, L, M and any others, by code
    QStringList problems;        // what a strict reader would refuse
};

struct QifFile {
    QList<QifTransaction> transactions;
    QStringList problems; // lines outside a record, an unterminated last record
};

inline QDate readQifDate(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    return QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
}

inline std::optional<qint64> readQifAmount(QString text)
{
    text = text.trimmed();
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    const QChar decimal = comma > dot ? QLatin1Char(',') : QLatin1Char('.');
    const QChar group = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    text.remove(group);
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d+)(?:[.,](\\d{1,2}))?$"));
    const auto m = form.match(text);
    if (!m.hasMatch() || (m.captured(3).isEmpty() && text.contains(decimal)))
        return std::nullopt;
    QString fraction = m.captured(3);
    while (fraction.size() < 2)
        fraction += QLatin1Char('0');
    const qint64 cents = m.captured(2).toLongLong() * 100 + fraction.toLongLong();
    return m.captured(1).isEmpty() ? cents : -cents;
}

inline QifFile readQif(const QByteArray &bytes)
{
    QifFile file;
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    else if (!bytes.isEmpty())
        file.problems << QStringLiteral("the last line has no line end");
    std::optional<QifTransaction> open;
    for (QByteArray raw : lines) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = hvsys::fromCp1252(raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char('!')))
            continue;
        if (!open)
            open.emplace();
        const QChar code = line.at(0);
        const QString value = line.mid(1);
        if (code == QLatin1Char('^')) {
            file.transactions << *open;
            open.reset();
        } else if (code == QLatin1Char('D')) {
            open->date = readQifDate(value);
            if (!open->date.isValid())
                open->problems << QStringLiteral("unreadable date '%1'").arg(value);
        } else if (code == QLatin1Char('T') || code == QLatin1Char('U')) {
            open->cents = readQifAmount(value);
            if (!open->cents)
                open->problems << QStringLiteral("unreadable amount '%1'").arg(value);
        } else {
            if (open->fields.contains(code))
                open->problems << QStringLiteral("field %1 twice").arg(code);
            open->fields.insert(code, value);
        }
    }
    if (open)
        file.problems << QStringLiteral("the last record has no '^'");
    return file;
}

} // namespace qiftest
