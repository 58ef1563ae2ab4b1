// The time synchroniser's text exports: their names by the settings, their lines in text mode,
// and the new and changed records of the synchronisation in "NewTime".

#include "ConduitSettings.h"
#include "TextExport.h"
#include "TimeSyncFixture.h"

#include <QDir>

using namespace ctest;

namespace {

constexpr std::int64_t kMar3 = 888915600; // 1998-03-03 09:00 UTC

// One naming case: a separator's character code and the stamp switch, with the extension the two
// exports must then carry.
struct NameCase {
    const char *name;
    std::uint32_t separator;
    bool stamped;
    const char *extension;
};

class ExportNames : public TimeSyncTest, public ::testing::WithParamInterface<NameCase>
{};

TEST_P(ExportNames, FollowTheSeparatorAndTheTimeStamp)
{
    const NameCase &c = GetParam();
    // The settings come before the first call of Stamp(), as its result also goes into the name
    // expected when no stamp is wanted.
    g_settings.FieldSeparator = c.separator;
    g_settings.TimestampTextFiles = c.stamped;
    putHandheld({});
    // The stamp is the clock's minute of the run.
    const std::string before = text_export::Stamp();
    ASSERT_EQ(runSync(eFast), 0);
    const std::string after = text_export::Stamp();
    QStringList expected = {QStringLiteral("NewTime") + QLatin1String(c.extension)};
    // Two lists are kept because the clock's minute may turn during the run: the file then bears
    // either the stamp read before it or the one read after. NewTime has no stamp in either case.
    QStringList alternative = expected;
    expected << QStringLiteral("time%1%2").arg(QString::fromStdString(before), c.extension);
    alternative << QStringLiteral("time%1%2").arg(QString::fromStdString(after), c.extension);
    // Listing by both extensions also catches a file written under the wrong one, or one too many.
    QStringList files =
        QDir(userFolder)
            .entryList({QStringLiteral("*.txt"), QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    files.sort();
    expected.sort();
    alternative.sort();
    EXPECT_TRUE(files == expected || files == alternative) << qPrintable(files.join(' '));
    if (c.stamped) {
        // Without this an empty stamp would go unnoticed, since the expected name would lack it
        // too.
        EXPECT_EQ(before.size(), 9u); // MMDD-HHMM
    }
}

// Only the comma gives .csv here; tab and semicolon both give .txt.
INSTANTIATE_TEST_SUITE_P(TimeExport, ExportNames,
                         ::testing::Values(NameCase{"CommaStamped", 44, true, ".csv"},
                                           NameCase{"TabPlain", 9, false, ".txt"},
                                           NameCase{"SemicolonPlain", 59, false, ".txt"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TimeSyncTest, TheExportsAreWrittenInTextModeWithTheirHeaderOrWithout)
{
    g_settings.FieldSeparator = 44;
    DesktopTime e;
    e.start = oleUtc(kMar3);
    e.end = oleUtc(kMar3 + 5400);
    e.client = "Acme";
    // The desktop's note breaks its line with CR LF and the handheld's with LF alone. The two
    // still count as the same record, so NewTime below gets no row for it.
    e.notes = "a\r\nb";
    e.hpcId = 77;
    addEntry(e);
    HHTime t;
    t.start = hhUtc(kMar3);
    t.end = hhUtc(kMar3 + 5400);
    t.client = "Acme";
    t.notes = "a\nb";
    HHTimeRecord r;
    r.id = 77;
    r.time = t;
    putHandheld({r});

    ASSERT_EQ(runSync(eFast), 0);
    // A line feed becomes CR LF on disk, also the one the notes' CR LF holds.
    EXPECT_EQ(hvtest::fileBytes(file(QStringLiteral("time.csv"))),
              QByteArray("Category,Secret,Date,Begin time,End time,Hours,Timer running,Client,"
                         "Project,Activity,Chargeable,Flat fee,Reference,Notes,User,\r\n"
                         "Unfiled,False,03/03/1998,09:00 AM,10:30 AM,1.50,False,Acme,,,Charge,,,"
                         "\"a\r\r\nb\",Jo,\r\n"));
    // The linked pair is clean on both sides, which leaves just the header line.
    EXPECT_EQ(hvtest::fileBytes(file(QStringLiteral("NewTime.csv"))),
              QByteArray("Category,Secret,Date,Begin time,End time,Hours,Timer running,Client,"
                         "Project,Activity,Chargeable,Flat fee,Reference,Notes,User,\r\n"));

    // With no header and nothing new, the file is still created, with zero bytes.
    g_settings.ColNameHeader = 0;
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("NewTime.csv"))));
    EXPECT_EQ(hvtest::fileBytes(file(QStringLiteral("NewTime.csv"))), QByteArray());
    EXPECT_TRUE(hvtest::fileBytes(file(QStringLiteral("time.csv"))).startsWith("Unfiled,"));

    g_settings.ExportTextFiles = 0;
    // The earlier runs left this file behind; unless it is removed first, its absence after the
    // next run would prove nothing.
    QFile::remove(file(QStringLiteral("time.csv")));
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("time.csv"))));
}

// "Only new and changed": the records this synchronisation added or changed on either side.
TEST_F(TimeSyncTest, NewTimeHoldsTheRecordsThatAreNewOrChangedOnEitherSide)
{
    // The entries differ in their notes, not in their times, so a note is enough to recognise a
    // row in the export.
    const auto entry = [&](const char *notes, std::optional<std::int32_t> hpcId, int dirty) {
        DesktopTime e;
        e.start = oleUtc(kMar3);
        e.end = oleUtc(kMar3 + 60);
        e.notes = notes;
        e.hpcId = hpcId;
        e.dirtyBits = dirty;
        addEntry(e);
    };
    entry("unchanged", 80, 0);
    entry("changed on the handheld", 78, 0);
    entry("changed on the desktop", 79, 1);
    entry("new on the desktop", std::nullopt, 1);
    const auto record = [](std::uint32_t id, const char *notes, bool dirty) {
        HHTimeRecord r;
        r.id = id;
        r.time.start = hhUtc(kMar3);
        r.time.end = hhUtc(kMar3 + 60);
        r.time.notes = notes;
        r.dirty = dirty;
        return r;
    };
    // The "!" exists only in the handheld's text of 78, so finding it shows that the export has
    // the synchronised value. Record 79 reads the same on both sides and counts as changed by the
    // desktop's mark alone.
    putHandheld({record(80, "unchanged", false), record(78, "changed on the handheld!", true),
                 record(79, "changed on the desktop", false),
                 record(101, "new on the handheld", true)});

    ASSERT_EQ(runSync(eFast), 0);
    const QList<QByteArray> lines =
        hvtest::fileBytes(file(QStringLiteral("NewTime.txt"))).split('\n');
    QStringList notes;
    // The first line is the header. Notes is the fourteenth column, index 13, and the size test
    // drops the empty piece after the last line feed.
    for (const QByteArray &line : lines.mid(1)) {
        const QList<QByteArray> columns = line.split('\t');
        if (columns.size() > 13)
            notes << QString::fromLatin1(columns[13]);
    }
    notes.sort();
    EXPECT_EQ(notes,
              (QStringList{QStringLiteral("\"changed on the desktop\""),
                           QStringLiteral("\"changed on the handheld!\""),
                           QStringLiteral("\"new on the desktop\""),
                           QStringLiteral("\"new on the handheld\"")}));
    // The time file has them all.
    EXPECT_EQ(hvtest::fileBytes(file(QStringLiteral("time.txt"))).count("\r\n"), 6);
}

} // namespace
