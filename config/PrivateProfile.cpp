/*
 * Reads and edits INI files as plain lists of text lines, with no cache: each public call loads
 * the file afresh, and each write call saves all of it again. Lookups go through findSection,
 * which gives a range of line indexes, and then findKey, which searches inside that range. Because
 * the writers change only the lines they target, comments and unrelated sections survive a write.
 * Nothing here locks the file between the read and the write.
 */
#include "PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <climits>
#include <optional>

namespace hvini {

namespace {

// One section: its header line's index and the index after its last line.
struct Span {
    qsizetype header = -1;
    qsizetype end = -1;
};

QStringList readLines(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // Only CR LF pairs are folded, so files with plain LF ends split the same way.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(u'\n');
    // A final line end leaves one empty string after the split. Dropping it keeps a read followed
    // by a write from adding a blank line each time: "a=1\r\n" becomes one line, not two. An empty
    // file becomes no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeLines(const QString &file, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    // The result of write() needs no check here, since commit() fails after an earlier write error
    // and then leaves the old file in place.
    f.write(bytes);
    return f.commit();
}

std::optional<QString> sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return std::nullopt;
}

// Finds the first section of that name; a later one with the same name is not looked at. When
// there is no match, header stays -1, which callers must test before using the range.
Span findSection(const QStringList &lines, const QString &section)
{
    Span span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionName(lines[i]);
        if (!name)
            continue;
        // Once the section is found, the next header of whatever name closes it. This test comes
        // before the name comparison so that a repeated header ends the section instead of
        // restarting it.
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (name->compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            span.header = i;
    }
    if (span.header >= 0)
        span.end = lines.size();
    return span;
}

// The key of a "key=value" line; nullopt for other lines.
std::optional<QString> keyOf(const QString &line)
{
    const QString t = line.trimmed();
    const qsizetype eq = t.indexOf(u'=');
    // An index of -1 means no equals sign and 0 means an empty key; neither line counts as a key,
    // nor does a comment such as "; a=b".
    if (eq <= 0 || t.startsWith(u';'))
        return std::nullopt;
    return t.left(eq).trimmed();
}

// Returns the first match, so with duplicate keys the readers and WritePrivateProfileString work
// on the same line.
qsizetype findKey(const QStringList &lines, const Span &span, const QString &key)
{
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const std::optional<QString> k = keyOf(lines[i]);
        if (k && k->compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> readValue(const QString &section, const QString &key, const QString &file)
{
    const QStringList lines = readLines(file);
    const Span span = findSection(lines, section);
    if (span.header < 0)
        return std::nullopt;
    const qsizetype i = findKey(lines, span, key);
    if (i < 0)
        return std::nullopt;
    // The first equals sign ends the key and later ones belong to the value: "a=b=c" gives "b=c".
    QString value = lines[i].mid(lines[i].indexOf(u'=') + 1).trimmed();
    // The size test keeps a value that is one lone quote, which both starts and ends with the same
    // character.
    if (value.size() >= 2
        && ((value.startsWith(u'"') && value.endsWith(u'"'))
            || (value.startsWith(u'\'') && value.endsWith(u'\''))))
        value = value.mid(1, value.size() - 2);
    return value;
}

// The longest start of `text` whose UTF-8 form has at most maxBytes bytes.
QString fitBytes(const QString &text, qsizetype maxBytes)
{
    if (maxBytes <= 0)
        return QString();
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return text;
    bytes.truncate(maxBytes);
    while (!bytes.isEmpty() && (static_cast<unsigned char>(bytes.back()) & 0xC0) == 0x80)
        bytes.chop(1);
    if (!bytes.isEmpty() && (static_cast<unsigned char>(bytes.back()) & 0x80))
        bytes.chop(1); // the lead byte of a cut character
    return QString::fromUtf8(bytes);
}

// The end of a section's keys: blank lines at its end stay behind what is added.
qsizetype insertionPoint(const QStringList &lines, const Span &span)
{
    qsizetype at = span.end;
    // The bound stops the walk just below the header, even when the section holds nothing but
    // blank lines.
    while (at > span.header + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    return at;
}

} // namespace

int GetPrivateProfileInt(const QString &section, const QString &key, int nDefault,
                         const QString &file)
{
    const std::optional<QString> value = readValue(section, key, file);
    if (!value)
        return nDefault;
    qsizetype i = 0;
    bool negative = false;
    if (i < value->size() && (value->at(i) == u'-' || value->at(i) == u'+'))
        negative = value->at(i++) == u'-';
    qint64 n = 0;
    // Stopping once n has passed INT_MAX keeps the 64-bit sum from overflowing on long digit
    // strings. "-12abc" gives -12, and "0x10" gives 0 because reading ends at the x.
    for (; i < value->size() && value->at(i).isDigit() && n <= INT_MAX; ++i)
        n = n * 10 + value->at(i).digitValue();
    return int(negative ? -n : n);
}

QString GetPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, int nSize, const QString &file)
{
    return fitBytes(readValue(section, key, file).value_or(defaultValue), nSize - 1);
}

QStringList GetPrivateProfileSectionKeys(const QString &section, int nSize, const QString &file)
{
    const QStringList lines = readLines(file);
    const Span span = findSection(lines, section);
    QStringList keys;
    qsizetype room = nSize - 1; // the list's final zero
    // Each key uses its bytes plus one for its zero. With nSize 10, room starts at 9; "Alpha"
    // takes 6 and leaves 3, so "Beta" is cut to "Be" and room drops to 0, which ends the loop.
    for (qsizetype i = span.header + 1; span.header >= 0 && i < span.end && room > 1; ++i) {
        const std::optional<QString> key = keyOf(lines[i]);
        if (!key)
            continue;
        const QString fitted = fitBytes(*key, room - 1);
        keys << fitted;
        room -= fitted.toUtf8().size() + 1;
    }
    return keys;
}

bool WritePrivateProfileSection(const QString &section, const QStringList &entries,
                                const QString &file)
{
    QStringList lines = readLines(file);
    const Span span = findSection(lines, section);
    if (span.header < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entries;
        return writeLines(file, lines);
    }
    const qsizetype end = insertionPoint(lines, span);
    // Everything between the header and the trailing blank lines goes, comments included. With the
    // header at 3 and the keys ending before index 6, this removes two lines, 4 and 5.
    lines.remove(span.header + 1, end - span.header - 1);
    for (qsizetype i = 0; i < entries.size(); ++i)
        lines.insert(span.header + 1 + i, entries[i]);
    return writeLines(file, lines);
}

bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &file)
{
    QStringList lines = readLines(file);
    const QString line = key + QLatin1Char('=') + value;
    const Span span = findSection(lines, section);
    if (span.header < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
        return writeLines(file, lines);
    }
    // The whole line is replaced, so the spelling of the key passed in wins over the one in the
    // file.
    if (const qsizetype i = findKey(lines, span, key); i >= 0)
        lines[i] = line;
    else
        lines.insert(insertionPoint(lines, span), line);
    return writeLines(file, lines);
}

} // namespace hvini
