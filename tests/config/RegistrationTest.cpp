// The conduit's registration as the tool writes it, read back under the names and types the
// conduit and the HotSync host read.
#include "ConfigTestSupport.h"
#include "FreshRegistry.h"

#include "ConduitSetupApp.h"
#include "ConfigSheet.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace cfgtest;

// Each test on a registry file of its own, also when all run in one process.
class Registration : public FreshRegistry
{};
using hvreg::RegValue;

namespace {

const QString kEntry0 = kHotSync + QStringLiteral("\\Application0");
const QString kNotifiers = kHotSync + QStringLiteral("\\HotSync Manager");

const QStringList kCreationNames{"Creator", "Version", "Integrate", "Directory",
                                 "Conduit", "File0",   "Remote0"};

void expectCreationValues(const QString &entry, std::uint32_t creator = 0x54696D65)
{
    EXPECT_EQ(value(entry, "Creator"), dword(creator));
    EXPECT_EQ(value(entry, "Version"), dword(2));
    EXPECT_EQ(value(entry, "Integrate"), dword(1));
    EXPECT_EQ(value(entry, "Directory"), sz("Horvtrak"));
    EXPECT_EQ(value(entry, "Conduit"), sz("libhvsync.so"));
    EXPECT_EQ(value(entry, "File0"), sz("time"));
    EXPECT_EQ(value(entry, "Remote0"), sz("TimeDB-PEMRIK"));
}

void cancel(CConfigSheet &sheet)
{
    press(sheet, Qt::Key_Escape);
}

void ok(CConfigSheet &sheet)
{
    press(sheet, Qt::Key_Return);
}

} // namespace

TEST_F(Registration, FirstStartCreatesTheEntryBeforeTheSheetAndCancelKeepsIt)
{
    installHotSync();
    runTool([](CConfigSheet &sheet) {
        // Already written while the sheet is up, and the sheet shows the load's defaults.
        EXPECT_EQ(valueNames(kEntry0), kCreationNames);
        expectCreationValues(kEntry0);
        EXPECT_EQ(valueNames(kNotifiers), QStringList{"Notifier0"});
        QWidget *general = page(sheet, "General");
        EXPECT_TRUE(control<QCheckBox>(general, 1022)->isChecked());
        EXPECT_TRUE(control<QCheckBox>(general, 1021)->isChecked());
        cancel(sheet);
    });
    EXPECT_EQ(valueNames(kEntry0), kCreationNames) << "Cancel wrote options";
    expectCreationValues(kEntry0);
    EXPECT_EQ(value(kNotifiers, "Notifier0"), sz("libhvnotify.so"));
    EXPECT_FALSE(keyExists(kHotSync + "\\Application1"));
}

TEST_F(Registration, OkWritesEveryOptionInTheChainOrderAndNeverTheDatabasePath)
{
    installHotSync();
    set(kData, "DatabasePath", sz("/home/jo/Horavant/Horavant.MDB"));
    runTool([](CConfigSheet &sheet) {
        EXPECT_EQ(control<QLineEdit>(page(sheet, "General"), 1017)->text(),
                  "/home/jo/Horavant/Horavant.MDB");
        ok(sheet);
    });
    const QStringList chain{"ColNameHeader",
                            "FieldSeparator",
                            "MSAccessIntegrate",
                            "QIFIntegrate",
                            "QIFFilesToInclude",
                            "10Doubles",
                            "TimestampTextFiles",
                            "MultiUserMode",
                            "ExportTextFiles",
                            "DateFormat",
                            "TimeFormat",
                            "LookupFile",
                            "ExportCommandLine",
                            "Module",
                            "Name"};
    // Integrate and Conduit were there already: rewriting them keeps their place.
    EXPECT_EQ(valueNames(kEntry0), kCreationNames + chain);
    expectCreationValues(kEntry0);
    const std::pair<const char *, RegValue> expected[] = {
        {"ColNameHeader", dword(1)},      {"FieldSeparator", dword(9)},
        {"MSAccessIntegrate", dword(1)},  {"QIFIntegrate", dword(1)},
        {"QIFFilesToInclude", dword(1)},  {"10Doubles", dword(0)},
        {"TimestampTextFiles", dword(1)}, {"MultiUserMode", dword(0)},
        {"ExportTextFiles", dword(1)},    {"DateFormat", sz("%m/%d/%Y")},
        {"TimeFormat", sz("%I:%M %p")},   {"LookupFile", sz("")},
        {"ExportCommandLine", sz("")},    {"Module", sz("hvstub")},
        {"Name", sz("Horvtrak")},
    };
    for (const auto &[name, v] : expected)
        EXPECT_EQ(value(kEntry0, name), v) << name;
    EXPECT_EQ(valueNames(kData), QStringList{"DatabasePath"});
    EXPECT_FALSE(value(kEntry0, "DatabasePath"));
}

TEST_F(Registration, WithoutTheHotSyncKeyEverythingIsOffAndOkWritesNothing)
{
    set(kData, "DatabasePath", sz("/data/Horavant.MDB"));
    runTool([](CConfigSheet &sheet) {
        QWidget *general = page(sheet, "General");
        EXPECT_FALSE(control<QCheckBox>(general, 1022)->isChecked());
        EXPECT_FALSE(control<QCheckBox>(general, 1021)->isChecked());
        EXPECT_EQ(control<QLineEdit>(general, 1017)->text(), "/data/Horavant.MDB");
        ok(sheet);
    });
    EXPECT_FALSE(keyExists(kHotSync));
    EXPECT_FALSE(keyExists(kPalm));
    EXPECT_EQ(hvreg::Registry::subKeys(hvreg::Hive::CurrentUser, "Software"),
              QStringList{"Pemrik Software"});
}

// Where the tool finds, or else creates, the conduit's entry.
TEST_F(Registration, EntrySearch)
{
    struct Case {
        const char *name;
        std::function<void()> setUp;
        QString entry;  // the conduit's entry after the run
        bool created;   // by this run
        QString absent; // a key that must not appear
        std::uint32_t creator = 0x54696D65;
    };
    const QString a = kHotSync + "\\Application";
    const Case cases[] = {
        {"two foreign entries: the third is created",
         [&] {
             installHotSync();
             set(a + "0", "Creator", dword(0x44415445));
             set(a + "1", "Creator", dword(0x4D656D6F));
         },
         a + "2", true, a + "3"},
        {"an 'Xpns' entry is ours and keeps its Creator",
         [&] {
             installHotSync();
             addEntry(a + "0", 0x58706E73);
         },
         a + "0", false, a + "1", 0x58706E73},
        {"an entry without Creator is passed over",
         [&] {
             installHotSync();
             set(a + "0", "Directory", sz("Other"));
             addEntry(a + "1");
         },
         a + "1", false, a + "2"},
        {"a text Creator does not fit 4 bytes: another conduit's",
         [&] {
             installHotSync();
             set(a + "0", "Creator", sz("Time"));
         },
         a + "1", true, a + "2"},
        {"letter case of the key names does not matter",
         [&] {
             installHotSync();
             addEntry(kHotSync + "\\APPLICATION0");
         },
         a + "0", false, a + "1"},
        {"the Palm Computing key when the U.S. Robotics one is missing",
         [&] { installHotSync(kPalm); }, kPalm + "\\Application0", true, kHotSync},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(hvreg::Registry::deleteKey(hvreg::Hive::CurrentUser, "Software")
                    || !keyExists("Software"));
        c.setUp();
        runTool([](CConfigSheet &sheet) { ok(sheet); });
        EXPECT_EQ(value(c.entry, "Creator"), dword(c.creator));
        if (c.created) {
            expectCreationValues(c.entry);
            // OK after the creation writes the options into the new entry.
            EXPECT_EQ(value(c.entry, "Module"), sz("hvstub"));
        } else {
            EXPECT_EQ(value(c.entry, "Name"), sz("Horvtrak"));
        }
        if (!c.absent.isEmpty()) {
            EXPECT_FALSE(keyExists(c.absent));
        }
    }
}

// Application0 foreign, 1 missing, 3 ours: the search ends at the gap and 3 is never looked at.
TEST_F(Registration, AGapHidesTheEntryBehindIt)
{
    installHotSync();
    const QString a = kHotSync + "\\Application";
    set(a + "0", "Creator", dword(0x44415445));
    addEntry(a + "3", 0x58706E73);
    set(a + "3", "ColNameHeader", dword(0));
    const QStringList before = valueNames(a + "3");
    runTool([](CConfigSheet &sheet) { ok(sheet); });
    EXPECT_EQ(valueNames(a + "3"), before);
    EXPECT_EQ(value(a + "3", "ColNameHeader"), dword(0));
    EXPECT_EQ(value(a + "3", "Creator"), dword(0x58706E73));
    expectCreationValues(a + "1");
}

TEST_F(Registration, NotifierList)
{
    struct Case {
        const char *name;
        bool key; // "HotSync Manager" exists
        std::vector<std::pair<QString, RegValue>> before;
        QStringList after; // the notifier values afterwards
        QString written;   // the value that holds ours, if any
    };
    const QString other = QString(60, u'x') + ".so";
    const Case cases[] = {
        {"no notifier key: nothing is added", false, {}, {}, QString()},
        {"an empty list", true, {}, {"Notifier0"}, "Notifier0"},
        {"already there", true, {{"Notifier0", sz("libhvnotify.so")}}, {"Notifier0"}, "Notifier0"},
        {"another letter case is another notifier",
         true,
         {{"Notifier0", sz("LIBHVNOTIFY.SO")}},
         {"Notifier0", "Notifier1"},
         "Notifier1"},
        {"a name too long for 50 bytes is another notifier",
         true,
         {{"Notifier0", sz(other)}},
         {"Notifier0", "Notifier1"},
         "Notifier1"},
        {"ours after another one",
         true,
         {{"Notifier0", sz("libother.so")}, {"Notifier1", sz("libhvnotify.so")}},
         {"Notifier0", "Notifier1"},
         "Notifier1"},
        {"the first free number, not the end of the list",
         true,
         {{"Notifier0", sz("libother.so")}, {"Notifier2", sz("libthird.so")}},
         {"Notifier0", "Notifier2", "Notifier1"},
         "Notifier1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hvreg::Registry::deleteKey(hvreg::Hive::CurrentUser, "Software");
        installHotSync(kHotSync, c.key);
        for (const auto &[name, v] : c.before)
            set(kNotifiers, name, v);
        runTool([](CConfigSheet &sheet) { cancel(sheet); });
        EXPECT_EQ(keyExists(kNotifiers), c.key);
        EXPECT_EQ(valueNames(kNotifiers), c.after);
        if (!c.written.isEmpty()) {
            EXPECT_EQ(value(kNotifiers, c.written), sz("libhvnotify.so"));
        }
        for (const auto &[name, v] : c.before)
            EXPECT_EQ(value(kNotifiers, name), v);
    }
}

TEST_F(Registration, TheNotifierIsRegisteredOnlyWhenTheEntryIsCreated)
{
    installHotSync();
    addEntry(kEntry0);
    runTool([](CConfigSheet &sheet) { ok(sheet); });
    EXPECT_TRUE(keyExists(kNotifiers));
    EXPECT_EQ(valueNames(kNotifiers), QStringList{});
}

// Stored values as the load reads them: buffer sizes, types, defaults.
TEST_F(Registration, LoadReadsValuesWithTheirBuffersAndDefaults)
{
    struct Case {
        const char *name;
        const char *value;
        RegValue stored;
        std::function<QVariant(const CConduitSetupApp &)> member;
        QVariant expected;
    };
    auto text = [](auto field) {
        return [field](const CConduitSetupApp &app) { return QVariant(app.*field); };
    };
    auto number = [](auto field) {
        return [field](const CConduitSetupApp &app) { return QVariant(app.*field); };
    };
    const QString nine = QString(9, u'a');
    const QString ten = QString(10, u'a');
    const QString long259 = "/" + QString(258, u'p');
    const QString long260 = "/" + QString(259, u'p');
    const Case cases[] = {
        {"a date format of 9 characters is read", "DateFormat", sz(nine),
         text(&CConduitSetupApp::m_strDateFormat), nine},
        {"one of 10 characters takes the default", "DateFormat", sz(ten),
         text(&CConduitSetupApp::m_strDateFormat), "%m/%d/%Y"},
        {"the time format likewise", "TimeFormat", sz(ten),
         text(&CConduitSetupApp::m_strTimeFormat), "%I:%M %p"},
        {"a look-up path of 259 characters is read", "LookupFile", sz(long259),
         text(&CConduitSetupApp::m_strLookupFile), long259},
        {"one of 260 takes the default", "LookupFile", sz(long260),
         text(&CConduitSetupApp::m_strLookupFile), QString()},
        {"the export command likewise", "ExportCommandLine", sz(long260),
         text(&CConduitSetupApp::m_strExportCommandLine), QString()},
        {"a text read as a number: its bytes over the default", "ColNameHeader", sz("1"),
         number(&CConduitSetupApp::m_nColNameHeader), 0x31},
        {"a text of 4 characters does not fit 4 bytes", "QIFIntegrate", sz("abcd"),
         number(&CConduitSetupApp::m_nQIFIntegrate), 1},
        {"a stored separator is read whole", "FieldSeparator", dword(44),
         number(&CConduitSetupApp::m_nFieldSeparator), 44},
        {"-1 from a QIF radio group", "QIFFilesToInclude", dword(0xFFFFFFFF),
         number(&CConduitSetupApp::m_nQIFFilesToInclude), -1},
        {"a missing separator is a tab", "Other", dword(0),
         number(&CConduitSetupApp::m_nFieldSeparator), 9},
        {"10Doubles defaults to 0", "Other", dword(0), number(&CConduitSetupApp::m_n10Doubles), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hvreg::Registry::deleteKey(hvreg::Hive::CurrentUser, "Software");
        installHotSync();
        addEntry(kEntry0);
        set(kEntry0, c.value, c.stored);
        CConduitSetupApp app;
        ASSERT_TRUE(app.LoadConduitSettings());
        EXPECT_EQ(c.member(app), c.expected);
    }
}

TEST_F(Registration, DatabasePathTooLongForItsBufferIsNotShown)
{
    for (const auto &[length, shown] : {std::pair{259, true}, std::pair{260, false}}) {
        SCOPED_TRACE(length);
        const QString path = "/" + QString(length - 1, u'd');
        set(kData, "DatabasePath", sz(path));
        CConduitSetupApp app;
        EXPECT_FALSE(app.LoadConduitSettings()); // no HotSync key: no entry, still the path
        EXPECT_EQ(app.m_strDatabasePath, shown ? path : QString());
    }
}

TEST_F(Registration, OptionsSurviveARoundTripThroughTheSheet)
{
    installHotSync();
    addEntry(kEntry0);
    const std::pair<const char *, RegValue> stored[] = {
        {"ColNameHeader", dword(0)},
        {"FieldSeparator", dword(';')},
        {"MSAccessIntegrate", dword(0)},
        {"QIFIntegrate", dword(0)},
        {"QIFFilesToInclude", dword(0)},
        {"Integrate", dword(0)},
        {"10Doubles", dword(1)},
        {"TimestampTextFiles", dword(0)},
        {"MultiUserMode", dword(1)},
        {"ExportTextFiles", dword(0)},
        {"DateFormat", sz("%d.%m.%Y")},
        {"TimeFormat", sz("%H.%M")},
        {"LookupFile", sz("/srv/lookup.csv")},
        {"ExportCommandLine", sz("/usr/bin/true")},
    };
    for (const auto &[name, v] : stored)
        set(kEntry0, name, v);
    // Every page shown, nothing changed.
    runTool([](CConfigSheet &sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            press(sheet, Qt::Key_Tab, Qt::ControlModifier);
        ok(sheet);
    });
    for (const auto &[name, v] : stored)
        EXPECT_EQ(value(kEntry0, name), v) << name;
}
