// SQL functions that translated statements call, registered on every connection.

#include "Errors.h"
#include "JetDate.h"
#include "JetTranslator.h"

#include <QDateTime>

#include <sqlite3.h>

#include <atomic>
#include <cmath>
#include <string>

namespace hvdb::jet {

namespace {

// One element of a compiled Like pattern.
struct PatternElement {
    enum Kind { Literal, AnyChar, Digit, AnyRun, Set } kind = Literal;
    char32_t ch = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;

    bool matches(char32_t c) const
    {
        switch (kind) {
        case Literal:
            return c == ch;
        case AnyChar:
            return true;
        case Digit:
            return c >= U'0' && c <= U'9';
        case Set: {
            bool in = false;
            for (const auto &[lo, hi] : ranges) {
                if (c >= lo && c <= hi)
                    in = true;
            }
            return in != negated;
        }
        case AnyRun:
            break;
        }
        return false;
    }
};

using Pattern = std::vector<PatternElement>;

// Full case folding: upper-casing first applies the special casings ("ß" becomes "SS") that
// the simple folding of toCaseFolded() leaves out.
std::u32string folded(const QString &s)
{
    const QList<uint> ucs4 = s.toUpper().toCaseFolded().toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

Pattern compile(const QString &patternText)
{
    const std::u32string p = folded(patternText);
    Pattern out;
    for (size_t i = 0; i < p.size(); ++i) {
        PatternElement e;
        const char32_t c = p[i];
        if (c == U'*') {
            if (!out.empty() && out.back().kind == PatternElement::AnyRun)
                continue;
            e.kind = PatternElement::AnyRun;
        } else if (c == U'?') {
            e.kind = PatternElement::AnyChar;
        } else if (c == U'#') {
            e.kind = PatternElement::Digit;
        } else if (c == U'[') {
            const size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos) { // an unbalanced "[" stands for itself
                e.ch = c;
            } else {
                size_t j = i + 1;
                if (j < close && p[j] == U'!' && j + 1 < close) {
                    e.negated = true;
                    ++j;
                }
                e.kind = PatternElement::Set;
                for (; j < close; ++j) {
                    if (j + 2 < close && p[j + 1] == U'-') {
                        e.ranges.emplace_back(std::min(p[j], p[j + 2]), std::max(p[j], p[j + 2]));
                        j += 2;
                    } else {
                        e.ranges.emplace_back(p[j], p[j]);
                    }
                }
                i = close;
                if (e.ranges.empty())
                    continue; // "[]" matches the empty string
            }
        } else {
            e.ch = c;
        }
        out.push_back(e);
    }
    return out;
}

bool match(const Pattern &p, const std::u32string &t)
{
    size_t pi = 0, ti = 0;
    size_t starP = std::u32string::npos, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi].kind == PatternElement::AnyRun) {
            starP = pi++;
            starT = ti;
            continue;
        }
        if (pi < p.size() && p[pi].matches(t[ti])) {
            ++pi;
            ++ti;
            continue;
        }
        if (starP == std::u32string::npos)
            return false;
        pi = starP + 1;
        ti = ++starT;
    }
    while (pi < p.size() && p[pi].kind == PatternElement::AnyRun)
        ++pi;
    return pi == p.size();
}

// The folded text of a value; ASCII, the common case, without a trip through QString.
std::u32string foldedValue(sqlite3_value *v)
{
    const auto *p = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    std::u32string out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        if (p[i] >= 0x80)
            return folded(QString::fromUtf8(reinterpret_cast<const char *>(p), n));
        const unsigned char c = p[i];
        out.push_back(c >= 'A' && c <= 'Z' ? char32_t(c + ('a' - 'A')) : char32_t(c));
    }
    return out;
}

QString valueText(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// like(pattern, text): SQLite's LIKE operator calls it with the pattern first.
void likeFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto *pattern = static_cast<Pattern *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        pattern = new Pattern(compile(valueText(argv[0])));
        sqlite3_set_auxdata(ctx, 0, pattern, [](void *p) { delete static_cast<Pattern *>(p); });
        pattern = static_cast<Pattern *>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) { // SQLite could not keep it (out of memory): it was already freed
            sqlite3_result_int(ctx, jetLike(valueText(argv[1]), valueText(argv[0])) ? 1 : 0);
            return;
        }
    }
    sqlite3_result_int(ctx, match(*pattern, foldedValue(argv[1])) ? 1 : 0);
}

double systemNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return oleDateValue(d.year(), d.month(), d.day(),
                        t.hour() * 3600 + t.minute() * 60 + t.second());
}

std::atomic<NowFunction> g_now{nullptr};

// The clock reading of the connection's current step. Translations pass SQLite's
// julianday('now'), which is the same for every row of one step: a statement that reads the
// time on many rows (an UPDATE) sees one time, as Jet's Now() is one value per statement.
struct StepClock {
    double stepMark = -1;
    double value = 0;
};

double stepNow(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // A clock put in by a test is asked every time: it may move between two statements that
    // SQLite sees within one millisecond.
    if (argc == 0 || sqlite3_value_type(argv[0]) == SQLITE_NULL || g_now.load())
        return currentOleNow();
    auto *clock = static_cast<StepClock *>(sqlite3_user_data(ctx));
    const double mark = sqlite3_value_double(argv[0]);
    if (mark != clock->stepMark) {
        clock->stepMark = mark;
        clock->value = currentOleNow();
    }
    return clock->value;
}

void deleteStepClock(void *p)
{
    delete static_cast<StepClock *>(p);
}

void nowFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    sqlite3_result_double(ctx, stepNow(ctx, argc, argv));
}

void dateFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const double now = stepNow(ctx, argc, argv);
    sqlite3_result_double(ctx, now < 0 ? std::ceil(now) : std::floor(now));
}

void timeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const double now = stepNow(ctx, argc, argv);
    sqlite3_result_double(ctx, std::fabs(now - std::trunc(now)));
}

void nzFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

// hv_cat(a, b, ...): Jet's "&" over its operands, NULL only when every one is NULL; numbers are
// rendered as SQLite's "||" renders them.
void catFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    std::string out;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        any = true;
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[i]));
        if (!p) { // out of memory
            sqlite3_result_error_nomem(ctx);
            return;
        }
        out.append(p, size_t(sqlite3_value_bytes(argv[i])));
    }
    if (!any)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text64(ctx, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

bool jetLike(const QString &text, const QString &pattern)
{
    return match(compile(pattern), folded(text));
}

void setNowFunction(NowFunction now)
{
    g_now = now;
}

double currentOleNow()
{
    const NowFunction f = g_now;
    return f ? f() : systemNow();
}

void registerFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    struct Def {
        const char *name;
        int args;
        int extra;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
    };
    const Def defs[] = {
        {"like", 2, SQLITE_DETERMINISTIC, likeFunction},
        {"hv_now", 0, 0, nowFunction},
        {"hv_date", 0, 0, dateFunction},
        {"hv_time", 0, 0, timeFunction},
        {"hv_now", 1, 0, nowFunction},
        {"hv_date", 1, 0, dateFunction},
        {"hv_time", 1, 0, timeFunction},
        {"hv_nz", 1, SQLITE_DETERMINISTIC, nzFunction},
        {"hv_nz", 2, SQLITE_DETERMINISTIC, nzFunction},
        {"hv_cat", -1, SQLITE_DETERMINISTIC, catFunction},
    };
    for (const Def &d : defs) {
        // Each clock function keeps its own reading; they are asked within the same step.
        void *data =
            d.args == 1 && d.fn != nzFunction && d.fn != catFunction ? new StepClock : nullptr;
        // On failure SQLite has already destroyed `data`.
        const int rc =
            sqlite3_create_function_v2(db, d.name, d.args, flags | d.extra, data, d.fn, nullptr,
                                       nullptr, data ? deleteStepClock : nullptr);
        if (rc != SQLITE_OK)
            throwSqliteError(db, rc, QString::fromLatin1(d.name));
    }
}

} // namespace hvdb::jet
