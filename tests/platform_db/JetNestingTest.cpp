// Long operator chains and deep nesting: chains keep Jet's left-to-right meaning when emitted
// flat, long ones run, and what nests too deep is refused with a clear error instead of
// overflowing a stack or growing without bound.

#include "JetTestFixture.h"

#include <gtest/gtest.h>

#include <chrono>

using jettest::Fixture;
using jettest::render;

namespace {

QString repeated(const QString &first, const QString &each, int n)
{
    return first + each.repeated(n);
}

// The value of one Jet expression, as "SELECT expr" gives it.
QString value(Fixture &f, const QString &expression)
{
    return render(f.jet(QStringLiteral("SELECT ") + expression));
}

struct ChainCase {
    const char *jet;
    const char *value;
};

// Each chain evaluated left to right, as Jet does, whatever SQLite's own precedence.
TEST(JetChains, KeepJetsLeftToRightMeaning)
{
    Fixture f;
    const ChainCase cases[] = {
        {"2 ^ 3 ^ 2", "64.0"},
        {"7 \\ 2 \\ 2", "1"},
        {"17 Mod 5 Mod 3", "2"},
        {"1 / 4 * 2", "0.5"},
        {"2 * 3 / 4", "1.5"},
        {"8 / 2 / 2", "2.0"},
        {"10 - 2 - 3", "5"},
        {"10 - 2 + 3", "11"},
        {"1 - -1", "2"},
        {"'x' & Null & 'y'", "xy"},
        {"Null & Null & Null", "NULL"},
        {"'a' & 1 & 2.5", "a12.5"},
        {"'' & Null", ""},
        // Jet ranks all comparisons alike; SQLite ranks "=" below "<".
        {"3 < 2 = 0", "1"},
        {"1 = 1 = 1", "1"},
        {"'ab' Like 'a*' = 1", "1"},
        {"1 = 1 Or 1 = 2 And 1 = 2", "1"},
        {"Not 1 = 2 And 2 = 2", "1"},
        {"(1 + 2) * (3 + 4)", "21"},
        {"((((1 + 2))))", "3"},
        {"-#1/1/1800# > 0", "1"},
        {"5 Between 1 And 9 = 1", "1"},
    };
    for (const ChainCase &c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(value(f, QString::fromUtf8(c.jet)), QString::fromUtf8(c.value));
    }
}

// Statements with many terms, as the programs build them from a user's selection.
TEST(JetChains, LongChainsRun)
{
    Fixture f;
    // 300 OR terms pick the one client they name (SQLite's parser stack overflowed at 90).
    QString where = QStringLiteral("ClientId = 0");
    for (int i = 1; i <= 300; ++i)
        where += QStringLiteral(" OR ClientId = %1").arg(i == 200 ? 2 : 1000 + i);
    EXPECT_EQ(render(f.jet(QStringLiteral("SELECT ClientName FROM tblClient WHERE ") + where)),
              QStringLiteral("Ärger GmbH"));
    QString both = QStringLiteral("ClientId > 0");
    for (int i = 0; i < 120; ++i)
        both += QStringLiteral(" AND ClientName <> 'n%1'").arg(i);
    EXPECT_EQ(render(f.jet(QStringLiteral("SELECT Count(*) FROM tblClient WHERE ") + both)),
              QStringLiteral("3"));

    EXPECT_EQ(value(f, repeated(QStringLiteral("1"), QStringLiteral(" + 1"), 700)),
              QStringLiteral("701"));
    // 1,000 operands of "&" (several hv_cat calls).
    EXPECT_EQ(value(f, repeated(QStringLiteral("'a'"), QStringLiteral(" & 'b'"), 999)),
              u'a' + QStringLiteral("b").repeated(999));
}

// Nested concatenations once doubled the text at every level: 22 levels took 5 s and 3 GB.
TEST(JetChains, NestedConcatenationGrowsLinearly)
{
    Fixture f;
    QString nested = QStringLiteral("'a'");
    for (int i = 0; i < 22; ++i)
        nested = QStringLiteral("('b' & ") + nested + u')';
    const auto started = std::chrono::steady_clock::now();
    const auto t = f.translate(QStringLiteral("SELECT ") + nested);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_LT(t.sql.size(), 1000);
    QString chained = QStringLiteral("'a'");
    for (int i = 0; i < 22; ++i)
        chained += QStringLiteral(" & 'b'");
    EXPECT_LT(f.translate(QStringLiteral("SELECT ") + chained).sql.size(), 500);
    QString twelve = QStringLiteral("'a'"); // SQLite's parser nests about 20 calls
    for (int i = 0; i < 12; ++i)
        twelve = QStringLiteral("('b' & ") + twelve + QStringLiteral(" & Null)");
    EXPECT_EQ(value(f, twelve), QStringLiteral("b").repeated(12) + u'a');
}

struct DeepCase {
    const char *name;
    QString jet;
};

// Beyond what the translator or SQLite nest: 3000 "Query expression too complex", never a crash.
TEST(JetChains, TooDeepIsRefusedAsTooComplex)
{
    Fixture f;
    QString joins = QStringLiteral("SELECT * FROM tblClient c0");
    for (int i = 1; i <= 250; ++i)
        joins += QStringLiteral(" INNER JOIN tblClient c%1 ON c%1.ClientId = c%2.ClientId")
                     .arg(i)
                     .arg(i - 1);
    const DeepCase cases[] = {
        {"2,000 chained + 1", repeated(QStringLiteral("SELECT 1"), QStringLiteral(" + 1"), 2000)},
        {"1,000 chained OR",
         repeated(QStringLiteral("SELECT * FROM tblClient WHERE ClientId = 0"),
                  QStringLiteral(" OR ClientId = 1"), 1000)},
        {"40,000 chained &", repeated(QStringLiteral("SELECT 1"), QStringLiteral(" & 1"), 40000)},
        {"5,000 parentheses",
         QStringLiteral("SELECT ") + QString(5000, u'(') + u'1' + QString(5000, u')')},
        {"10,000 NOT", QStringLiteral("SELECT ") + QStringLiteral("NOT ").repeated(10000) + u'1'},
        {"3,000 signs", QStringLiteral("SELECT ") + QString(3000, u'-') + u'1'},
        {"5,000 IS NULL", repeated(QStringLiteral("SELECT 1"), QStringLiteral(" IS NULL"), 5000)},
        {"5,000 BETWEEN",
         repeated(QStringLiteral("SELECT 1"), QStringLiteral(" BETWEEN 0 AND 2"), 5000)},
        {"1,000 chained comparisons",
         repeated(QStringLiteral("SELECT 1"), QStringLiteral(" = 1"), 1000)},
        {"250 joins", joins},
        {"300 nested subqueries",
         QStringLiteral("SELECT ") + QStringLiteral("(SELECT ").repeated(300) + u'1'
             + QString(300, u')')},
    };
    for (const DeepCase &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            f.translate(c.jet);
            ADD_FAILURE() << "translated";
        } catch (const hvdb::CDaoException &e) {
            EXPECT_EQ(e.code(), 3000) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QLatin1String("expression too complex")))
                << e.description().toStdString();
        }
    }
}

} // namespace
