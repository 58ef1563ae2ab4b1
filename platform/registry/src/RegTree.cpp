/*
 * Turns registry text into a tree of keys and values and back again. parse() decodes the bytes,
 * joins continued lines, lets openSection() choose the current key and stores what parseData()
 * returns for each value line; serialize() walks the tree with appendTree() and encodes the
 * result. Reading and writing are built as inverses: quote() with readQuoted(), appendHex() with
 * parseHexBytes(), encodeText() with decodeText(). A change to one side needs the matching change
 * on the other, since parse() compares its own serialize() output with the input to decide whether
 * the file is canonical.
 */
#include "RegTree.h"

#include <QStringDecoder>

#include <vector>

namespace hvreg {

namespace {

const char *const kHeader4 = "REGEDIT4";
const char *const kHeader5 = "Windows Registry Editor Version 5.00";

// The one comparison used for keys and values, so lookup, creation and removal agree on what
// counts as the same name.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Only the two short forms are replaced; any other first part passes unchanged and becomes a
// top-level node of its own.
QString canonicalHive(const QString &name)
{
    if (sameName(name, QStringLiteral("HKCU")))
        return QStringLiteral("HKEY_CURRENT_USER");
    if (sameName(name, QStringLiteral("HKCR")))
        return QStringLiteral("HKEY_CLASSES_ROOT");
    return name;
}

// Reads a "quoted" text starting at s[pos] == '"'. Returns the position after the closing
// quote, or -1. Only \\ and \" are escapes, as regedit writes them.
qsizetype readQuoted(const QString &s, qsizetype pos, QString &out)
{
    out.clear();
    for (qsizetype i = pos + 1; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'"')
            return i + 1;
        // A backslash before any other character is kept as it is, so "C:\dir" with a single
        // backslash reads as C:\dir, the same as with a doubled one.
        if (c == u'\\' && i + 1 < s.size() && (s.at(i + 1) == u'\\' || s.at(i + 1) == u'"')) {
            out += s.at(++i);
            continue;
        }
        out += c;
    }
    return -1;
}

QString quote(const QString &s)
{
    QString out;
    out.reserve(s.size() + 2);
    out += u'"';
    for (const QChar c : s) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}

// Texts are checked with this before they are written in quotes: a line feed inside the quotes
// would end the line for parse().
bool hasControlChars(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// An empty list is valid and gives no bytes, which differs from nullopt. An empty part is an
// error, so "0a,ff" gives two bytes while "0a,,ff" or a trailing comma fails.
std::optional<QByteArray> parseHexBytes(const QString &list)
{
    QByteArray bytes;
    const QString trimmed = list.trimmed();
    if (trimmed.isEmpty())
        return bytes;
    for (const QString &part : trimmed.split(u',')) {
        const QString p = part.trimmed();
        bool ok = false;
        const uint v = p.toUInt(&ok, 16);
        if (!ok || p.isEmpty() || p.size() > 2 || v > 0xff)
            return std::nullopt;
        bytes.append(char(v));
    }
    return bytes;
}

// The text of hex(1) / hex(2) data: its one terminating NUL dropped, so that a text ending in
// NULs of its own keeps them.
QString stringData(QByteArray bytes, bool utf16)
{
    if (utf16) {
        // The terminator is two bytes in UTF-16: 41,00,00,00 loses its last two and gives "A".
        if (bytes.size() >= 2 && bytes.endsWith(QByteArray(2, '\0')))
            bytes.chop(2);
        QStringDecoder dec(QStringDecoder::Utf16LE);
        return dec(bytes);
    }
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    return decodeText(bytes);
}

// The data part of a value line (after '='), or nothing when it is not understood.
std::optional<RegValue> parseData(const QString &data, bool utf16Text)
{
    if (data.startsWith(u'"')) {
        QString text;
        const qsizetype end = readQuoted(data, 0, text);
        // Only white space may follow the closing quote; other trailing text makes the whole line
        // unreadable.
        if (end < 0 || !data.mid(end).trimmed().isEmpty())
            return std::nullopt;
        return RegValue::sz(text);
    }
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QString digits = data.mid(6).trimmed();
        bool ok = false;
        const uint v = digits.toUInt(&ok, 16);
        if (!ok || digits.isEmpty() || digits.size() > 8)
            return std::nullopt;
        return RegValue::dword(v);
    }
    int type = REG_BINARY;
    QString list;
    if (data.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
        list = data.mid(4);
    } else if (data.startsWith(QLatin1String("hex("), Qt::CaseInsensitive)) {
        // The number in parentheses is the value type in hexadecimal: hex(2): gives REG_EXPAND_SZ,
        // and hex(b): gives type 11, which is kept as raw bytes.
        const qsizetype close = data.indexOf(QLatin1String("):"));
        if (close < 0)
            return std::nullopt;
        bool ok = false;
        type = data.mid(4, close - 4).toInt(&ok, 16);
        if (!ok || type < 0)
            return std::nullopt;
        list = data.mid(close + 2);
    } else {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = parseHexBytes(list);
    if (!bytes)
        return std::nullopt;
    switch (type) {
    case REG_SZ:
        return RegValue::sz(stringData(*bytes, utf16Text));
    case REG_EXPAND_SZ:
        return RegValue::expandSz(stringData(*bytes, utf16Text));
    case REG_DWORD: {
        if (bytes->size() != 4)
            return std::nullopt;
        const auto *b = reinterpret_cast<const unsigned char *>(bytes->constData());
        // The bytes are little-endian: 01,02,00,00 gives 0x0201, that is 513. The top byte is
        // widened to unsigned first, because shifting a value of 0x80 or more by 24 would not fit
        // an int.
        return RegValue::dword(b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24));
    }
    default:
        break;
    }
    // Binary data and types without a form of their own keep their number and bytes, so
    // appendValue() can write them out again.
    return RegValue{ValueType(type), *bytes};
}

// Folds long data over several lines, each cut ending in a backslash that parse() joins again. The
// limit of 77 leaves room for that backslash. After the prefix "@=hex:" (6 characters) 23 bytes
// with their commas reach 75, and a 24th with a comma would make 78, so it starts the next line; a
// continuation line holds 25.
void appendHex(QString &out, const QString &prefix, const QByteArray &bytes)
{
    QString line = prefix;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        QString piece = QStringLiteral("%1").arg(uchar(bytes.at(i)), 2, 16, QLatin1Char('0'));
        if (i + 1 < bytes.size())
            piece += u',';
        if (line.size() + piece.size() > 77 && line.size() > 2) {
            out += line + QLatin1String("\\\n");
            line = QStringLiteral("  ");
        }
        line += piece;
    }
    out += line + u'\n';
}

void appendValue(QString &out, const QString &name, const RegValue &v)
{
    const QString prefix = (name.isEmpty() ? QStringLiteral("@") : quote(name)) + u'=';
    switch (v.type) {
    case REG_SZ:
        // Text with control characters goes out as hex(1) instead. The NUL added there is the one
        // stringData() drops on reading, so NULs at the end of the text itself survive.
        if (!hasControlChars(v.toString())) {
            out += prefix + quote(v.toString()) + u'\n';
            return;
        }
        appendHex(out, prefix + QLatin1String("hex(1):"), encodeText(v.toString()) + '\0');
        return;
    case REG_EXPAND_SZ:
        appendHex(out, prefix + QLatin1String("hex(2):"), encodeText(v.toString()) + '\0');
        return;
    case REG_DWORD:
        // Padded to eight digits: 255 becomes dword:000000ff.
        out +=
            prefix + QStringLiteral("dword:%1").arg(v.toDword(), 8, 16, QLatin1Char('0')) + u'\n';
        return;
    case REG_BINARY:
        appendHex(out, prefix + QLatin1String("hex:"), v.toBinary());
        return;
    default:
        appendHex(out, prefix + QStringLiteral("hex(%1):").arg(int(v.type), 0, 16), v.toBinary());
        return;
    }
}

// Every key as a section, parents first, without recursion.
void appendTree(QString &out, const RegNode &root)
{
    struct Pending {
        const RegNode *node;
        QString path;
        bool isHive;
    };
    std::vector<Pending> stack;
    // Pushed in reverse, because the stack hands out the last entry first; this keeps the sections
    // in tree order, on which the canonical comparison in parse() depends.
    for (auto it = root.children.rbegin(); it != root.children.rend(); ++it)
        stack.push_back({&*it, it->name, true});
    while (!stack.empty()) {
        // Moved out before the pop, since the pushes below may reallocate the stack.
        const Pending p = std::move(stack.back());
        stack.pop_back();
        // A hive gets a section only if it has values itself. Other keys are written even when
        // empty, or they would be gone after the next read.
        if (!p.isHive || !p.node->values.isEmpty()) {
            // "[-..." would read as a deletion entry: a leading backslash keeps it a path.
            out += p.path.startsWith(u'-') ? QLatin1String("\n[\\") : QLatin1String("\n[");
            out += p.path + QLatin1String("]\n");
            for (const auto &[name, value] : p.node->values)
                appendValue(out, name, value);
        }
        const auto &children = p.node->children;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back({&*it, p.path + u'\\' + it->name, false});
    }
}

} // namespace

RegNode *RegNode::child(const QString &n)
{
    for (RegNode &c : children)
        if (sameName(c.name, n))
            return &c;
    return nullptr;
}

const RegNode *RegNode::child(const QString &n) const
{
    return const_cast<RegNode *>(this)->child(n);
}

int RegNode::valueIndex(const QString &n) const
{
    for (int i = 0; i < values.size(); ++i)
        if (sameName(values.at(i).first, n))
            return i;
    return -1;
}

QString RegTree::hiveName(Hive hive)
{
    return hive == Hive::ClassesRoot ? QStringLiteral("HKEY_CLASSES_ROOT")
                                     : QStringLiteral("HKEY_CURRENT_USER");
}

// Empty parts are dropped, so leading, trailing and doubled backslashes make no difference:
// "\Software\\A\" gives Software and A.
QStringList RegTree::splitPath(const QString &key)
{
    return key.split(u'\\', Qt::SkipEmptyParts);
}

// The path starts with the hive name. An existing key keeps its spelling, whatever the letter case
// of the path; a new one takes the spelling given.
RegNode *RegTree::findOrCreate(const QStringList &path)
{
    RegNode *node = &m_root;
    for (const QString &part : path) {
        RegNode *next = node->child(part);
        if (!next) {
            node->children.push_back(RegNode{part, {}, {}});
            next = &node->children.back();
        }
        node = next;
    }
    return node;
}

const RegNode *RegTree::find(Hive hive, const QString &key) const
{
    // An empty key yields the hive's own node, or null when the tree does not have that hive yet.
    const RegNode *node = m_root.child(hiveName(hive));
    for (const QString &part : splitPath(key)) {
        if (!node)
            return nullptr;
        node = node->child(part);
    }
    return node;
}

RegNode *RegTree::findOrCreate(Hive hive, const QString &key)
{
    return findOrCreate(QStringList{hiveName(hive)} + splitPath(key));
}

bool RegTree::remove(Hive hive, const QString &key)
{
    QStringList path = splitPath(key);
    // An empty key would mean the hive itself, which is not removed here.
    if (path.isEmpty())
        return false;
    const QString last = path.takeLast();
    // find() is const, but the node belongs to this tree, which is not, so the cast may be used to
    // change it.
    RegNode *parent = const_cast<RegNode *>(find(hive, path.join(u'\\')));
    if (!parent)
        return false;
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
        if (sameName(it->name, last)) {
            // The erase ends the use of the iterator, hence the return at once. Subkeys go with
            // the node that owns them.
            parent->children.erase(it);
            return true;
        }
    }
    return false;
}

std::optional<RegValue> RegTree::value(Hive hive, const QString &key, const QString &name) const
{
    const RegNode *node = find(hive, key);
    if (!node)
        return std::nullopt;
    const int idx = node->valueIndex(name);
    if (idx < 0)
        return std::nullopt;
    return node->values.at(idx).second;
}

QStringList RegTree::subKeyNames(Hive hive, const QString &key) const
{
    QStringList names;
    if (const RegNode *node = find(hive, key))
        for (const RegNode &c : node->children)
            names << c.name;
    return names;
}

QStringList RegTree::valueNames(Hive hive, const QString &key) const
{
    QStringList names;
    if (const RegNode *node = find(hive, key))
        for (const auto &v : node->values)
            names << v.first;
    return names;
}

// The key a section line "[...]" opens, or nullptr for a deletion entry or a line it cannot
// take (counted as bad).
RegNode *RegTree::openSection(const QString &line)
{
    if (!line.endsWith(u']')) {
        ++m_badLines;
        return nullptr;
    }
    const QString path = line.mid(1, line.size() - 2);
    // A deletion entry is not a bad line. The test comes before the split, so a key whose name
    // begins with a minus can still be read when a backslash precedes it.
    if (path.startsWith(u'-'))
        return nullptr;
    // Counted before splitting: a key too deep costs no more than its line.
    if (path.count(u'\\') > 2 * kMaxDepth + 2 || hasControlChars(path)) {
        ++m_badLines;
        return nullptr;
    }
    QStringList parts = splitPath(path);
    // The hive is not counted as a level, hence the minus one.
    if (parts.isEmpty() || parts.size() - 1 > kMaxDepth) {
        ++m_badLines;
        return nullptr;
    }
    // Done before the lookup, so [HKCU\Software] and [HKEY_CURRENT_USER\Software] fill the same
    // node.
    parts.first() = canonicalHive(parts.first());
    return findOrCreate(parts);
}

RegTree RegTree::parse(const QByteArray &raw)
{
    RegTree tree;
    QString text = decodeText(raw);
    // serialize() writes no byte order mark, so a file that has one is read in full but is not
    // canonical.
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');

    bool sawHeader = false;
    bool utf16Text = false;
    RegNode *current = nullptr;
    bool skipping = false; // inside a deletion or unreadable section
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Joining comes before the line is classified, so folded hex data is seen as one line. The
        // indent of the next line is trimmed away; a backslash on the very last line stays, as
        // nothing follows it.
        while (line.endsWith(u'\\') && i + 1 < lines.size()) {
            QString next = lines.at(++i);
            if (next.endsWith(u'\r'))
                next.chop(1);
            line = line.chopped(1) + next.trimmed();
        }
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(u';'))
            continue;
        // Only the first line that is neither blank nor a comment is tested as the header.
        if (!sawHeader) {
            sawHeader = true;
            if (t == QLatin1String(kHeader4))
                continue;
            if (t == QLatin1String(kHeader5)) {
                // In this format the bytes of hex(1) and hex(2) are UTF-16LE, while under the
                // other header they are decoded by decodeText().
                utf16Text = true;
                continue;
            }
            ++tree.m_badLines; // no header: read on, it may still be ours
        }
        if (t.startsWith(u'[')) {
            current = tree.openSection(t);
            // Tells two cases of a null current apart: lines under a skipped section are passed
            // over without being counted, while a value line before any section counts as bad.
            skipping = current == nullptr;
            continue;
        }
        if (skipping)
            continue;

        QString name;
        qsizetype pos = 0;
        if (t.startsWith(u'@')) {
            pos = 1;
        } else if (t.startsWith(u'"')) {
            pos = readQuoted(t, 0, name);
        } else {
            pos = -1;
        }
        while (pos >= 0 && pos < t.size() && t.at(pos).isSpace())
            ++pos;
        // This also catches a name without its closing quote, for which readQuoted() gave -1.
        if (!current || pos < 0 || pos >= t.size() || t.at(pos) != u'=') {
            ++tree.m_badLines;
            continue;
        }
        const QString data = t.mid(pos + 1).trimmed();
        if (data == QLatin1String("-"))
            continue; // a deletion entry: nothing to keep
        const std::optional<RegValue> value = parseData(data, utf16Text);
        if (!value) {
            ++tree.m_badLines;
            continue;
        }
        // For a repeated name the later data wins, but the value keeps its first position and
        // spelling.
        const int idx = current->valueIndex(name);
        if (idx >= 0)
            current->values[idx].second = *value;
        else
            current->values.append({name, *value});
    }
    // Canonical means that writing the tree back would give exactly the bytes read. Comments, CRLF
    // line ends, other folding or repeated names make it false, and keepOldFor() then asks for a
    // copy of the old file.
    tree.m_canonical = tree.m_badLines == 0 && tree.serialize() == raw;
    return tree;
}

// The REGEDIT4 header is written whatever the source file had, which fits the encodeText() bytes
// that appendValue() puts into hex strings.
QByteArray RegTree::serialize() const
{
    QString out = QLatin1String(kHeader4) + u'\n';
    appendTree(out, m_root);
    return encodeText(out);
}

// Decodes UTF-8 without losing bytes that are not valid in it. Such a byte becomes a lone low
// surrogate, 0xdc00 plus the byte: a Latin-1 E9 on its own turns into U+DCE9, and encodeText()
// turns that back into E9.
QString decodeText(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out += QChar(b);
            ++i;
            continue;
        }
        int len = 0;
        // least is the smallest code point that needs this length. It rejects overlong forms: C0
        // AF would give 2F, which would be written back as one byte instead of two.
        char32_t cp = 0, least = 0;
        if ((b & 0xe0) == 0xc0) {
            len = 2, cp = b & 0x1f, least = 0x80;
        } else if ((b & 0xf0) == 0xe0) {
            len = 3, cp = b & 0x0f, least = 0x800;
        } else if ((b & 0xf8) == 0xf0) {
            len = 4, cp = b & 0x07, least = 0x10000;
        }
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            ok = (p[i + k] & 0xc0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3f);
        }
        // Encoded surrogates are refused because they would clash with the escapes: ED B3 A9
        // decodes to U+DCE9 and would be written back as the single byte E9.
        ok = ok && cp >= least && cp <= 0x10ffff && !(cp >= 0xd800 && cp <= 0xdfff);
        if (!ok) {
            out += QChar(char16_t(0xdc00 + b));
            // Only one byte is consumed, so a valid sequence starting right after it is still
            // found.
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(cp)) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(char16_t(cp));
        }
        i += len;
    }
    return out;
}

// Inverse of decodeText(): whatever bytes that function read come out the same.
QByteArray encodeText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        char32_t cp = c;
        // Real pairs are tested first, since their second half may lie in the escape range.
        // Decoded text cannot be misread here, as decodeText() emits a high surrogate only as part
        // of a pair.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, text[++i].unicode());
        } else if (c >= 0xdc80 && c <= 0xdcff) {
            out += char(c - 0xdc00); // a byte that was not UTF-8
            continue;
        } else if (QChar::isSurrogate(c)) {
            // A surrogate that is neither paired nor an escaped byte has no UTF-8 form and is
            // written as the replacement character.
            cp = 0xfffd;
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xc0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out += char(0xe0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3f));
            out += char(0x80 | (cp & 0x3f));
        } else {
            out += char(0xf0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3f));
            out += char(0x80 | ((cp >> 6) & 0x3f));
            out += char(0x80 | (cp & 0x3f));
        }
    }
    return out;
}

} // namespace hvreg
