// The profile functions over PILOT.INI, and the tool's Win32s form that stores the
// registration there.
#include "ConfigTestSupport.h"
#include "FreshRegistry.h"

#include "ConduitSetupApp.h"
#include "ConfigSheet.h"
#include "ModuleSearch.h"
#include "PrivateProfile.h"
#include "WindowsPlatform.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace cfgtest;

// Each test on a registry file of its own, also when all run in one process.
class PrivateProfile : public FreshRegistry
{};
using namespace hvini;

namespace {

// Opened without text mode, so the \r\n line ends are compared as stored. A file that cannot be
// opened reads as an empty text.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Replaces the whole file and creates its folder when needed.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs the tool in its PILOT.INI form. The switch is global to the process, so TearDown() has to
// turn it off for the registry tests that may follow.
class Win32s : public FreshRegistry
{
protected:
    void SetUp() override
    {
        FreshRegistry::SetUp();
        winplat::SimulateWin32s(true);
    }
    void TearDown() override { winplat::SimulateWin32s(false); }
    QString ini() const { return winplat::PilotIniPath(); }
};

} // namespace

TEST_F(PrivateProfile, ReadsAsTheProfileFunctionsDo)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("PILOT.INI");
    // Covers spaces around the equals sign, quotes, a comment, a section without keys and one line
    // ending in \n alone.
    writeAll(file,
             "; HotSync manager\r\n"
             "[Core]\r\n"
             "Path = C:\\Pilot \r\n"
             "[application0]\r\n"
             "Creator=1483763315\r\n"
             "Negative=-1\r\n"
             "Trailing= 12abc\r\n"
             "Word=abc\r\n"
             "Quoted=\" two words \"\r\n"
             "DateFormat=%m/%d/%Y %H:%M:%S\n"
             "[Empty]\r\n");
    // The size includes the closing zero: "default" read with size 5 gives "defa", and size 1
    // leaves room for no character at all.
    struct Case {
        const char *section, *key;
        int intValue;
        int size;
        const char *text;
    };
    // The number -7 appears only where the key is missing. A key that exists is converted as far
    // as its digits go, so "12abc" gives 12 and "abc" gives 0. One pair of quotes is removed, but
    // the spaces inside it stay.
    const Case cases[] = {
        {"CORE", "path", 0, 260, "C:\\Pilot"},
        {"Application0", "CREATOR", 1483763315, 260, "1483763315"},
        {"Application0", "Negative", -1, 260, "-1"},
        {"Application0", "Trailing", 12, 260, "12abc"},
        {"Application0", "Word", 0, 260, "abc"},
        {"Application0", "Quoted", 0, 260, " two words "},
        {"Application0", "DateFormat", 0, 20, "%m/%d/%Y %H:%M:%S"},
        {"Application0", "DateFormat", 0, 10, "%m/%d/%Y "}, // 9 characters and the zero
        {"Application0", "Missing", -7, 260, "default"},
        {"Application1", "Creator", -7, 5, "defa"},
        {"Empty", "Creator", -7, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, -7, file), c.intValue);
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "default", c.size, file), c.text);
    }
    // The section is found in any letter case, while the keys come back in file order and in the
    // file's spelling.
    EXPECT_EQ(GetPrivateProfileSectionKeys("APPLICATION0", 100, file),
              (QStringList{"Creator", "Negative", "Trailing", "Word", "Quoted", "DateFormat"}));
    // Creator and its zero take 8 of the 12, and the list's final zero takes 1, so 3 are left:
    // "Ne" and its zero.
    EXPECT_EQ(GetPrivateProfileSectionKeys("Application0", 12, file),
              (QStringList{"Creator", "Ne"})); // "Creator\0Ne\0\0"
    // An empty section and a missing one give the same result, so this call cannot tell them
    // apart.
    EXPECT_EQ(GetPrivateProfileSectionKeys("Empty", 100, file), QStringList{});
    EXPECT_EQ(GetPrivateProfileSectionKeys("Missing", 100, file), QStringList{});
    EXPECT_EQ(GetPrivateProfileInt("Core", "Path", 3, dir.filePath("none.ini")), 3);
    // A multi-byte character is never cut in half.
    writeAll(file, "[S]\r\nK=ab\xc3\xa9\r\n");
    // The size counts UTF-8 bytes. Size 4 leaves 3 for text: "ab" and the first of the two bytes
    // of the accented letter, which is dropped. Size 5 holds both.
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", 4, file), "ab");
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", 5, file), "ab\u00e9");
}

TEST_F(PrivateProfile, WritesKeepEverythingElse)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("PILOT.INI");
    writeAll(file,
             "; comment\r\n"
             "[Core]\r\n"
             "Path=C:\\Pilot\r\n"
             "\r\n"
             "[Application0]\r\n"
             "Creator=1\r\n"
             "Old=1\r\n");
    // Matches [Core] despite the case and adds the new key behind the last one, ahead of the blank
    // line that separates the sections.
    ASSERT_TRUE(WritePrivateProfileString("core", "Version", "3", file));
    // The line is replaced where it stands, and the key takes the caller's spelling: Path becomes
    // PATH.
    ASSERT_TRUE(WritePrivateProfileString("Core", "PATH", "D:\\Palm", file));
    // Writing a section replaces all its keys, so Creator=1 and Old=1 are gone. The header keeps
    // the file's spelling.
    ASSERT_TRUE(WritePrivateProfileSection("APPLICATION0", {"Directory=Horvtrak"}, file));
    // Creator was removed by the call above, so it is added again, behind Directory.
    ASSERT_TRUE(WritePrivateProfileString("Application0", "Creator", "1483763315", file));
    // A section that does not exist is added at the end of the file.
    ASSERT_TRUE(WritePrivateProfileString("Application1", "Name", "Other", file));
    EXPECT_EQ(readAll(file),
              "; comment\r\n"
              "[Core]\r\n"
              "PATH=D:\\Palm\r\n"
              "Version=3\r\n"
              "\r\n"
              "[Application0]\r\n"
              "Directory=Horvtrak\r\n"
              "Creator=1483763315\r\n"
              "[Application1]\r\n"
              "Name=Other\r\n");
    // Neither the file nor its folder exists yet; the write has to create both.
    const QString fresh = dir.filePath("sub/NEW.INI");
    ASSERT_TRUE(WritePrivateProfileSection("Application0", {"Directory=Horvtrak"}, fresh));
    EXPECT_EQ(readAll(fresh), "[Application0]\r\nDirectory=Horvtrak\r\n");
}

TEST_F(Win32s, FirstStartWritesTheNewSectionAndShowsFourPages)
{
    installHotSync(); // present, but Win32s never looks at the registry
    // Escape cancels the sheet, so the section checked below was written by the start itself, not
    // by the closing of the sheet.
    runTool([](CConfigSheet &sheet) {
        ASSERT_EQ(sheet.GetPageCount(), 4);
        QStringList captions;
        for (int i = 0; i < 4; ++i)
            captions << sheet.Tabs()->tabText(i);
        EXPECT_EQ(captions, (QStringList{"Multi-user", "Text Files", "Quicken", "About"}));
        press(sheet, Qt::Key_Escape);
    });
    EXPECT_EQ(readAll(ini()),
              "[Application0]\r\n"
              "Directory=Horvtrak\r\n"
              "Creator=1483763315\r\n"
              "Integrate=0\r\n"
              "Conduit=libhvsync.so\r\n"
              "File0=time\r\n"
              "Module=PlaceHolder\r\n"
              "Remote0=TimeDB-PEMRIK\r\n"
              "Name=Horvtrak\r\n");
    // The registry of installHotSync() must be as it was: no conduit entry, and no values under
    // the notifier's key.
    EXPECT_FALSE(keyExists(kHotSync + "\\Application0"));
    EXPECT_EQ(valueNames(kHotSync + "\\HotSync Manager"), QStringList{});
}

TEST_F(Win32s, OkWritesTheChainIntoTheSectionAndNothingElse)
{
    // The first section carries another creator, so the tool has to pass over it and use
    // Application1. The odd QIFIntegrate and the overlong DateFormat show what a load and save
    // make of such values.
    writeAll(ini(),
             "[Application0]\r\n"
             "Creator=1145132097\r\n"
             "[Application1]\r\n"
             "Directory=Horvtrak\r\n"
             "Creator=1416195429\r\n"
             "QIFIntegrate=5\r\n"
             "FieldSeparator=44\r\n"
             "DateFormat=%d.%m.%Y and more text\r\n");
    // Created here rather than by the shorter runTool(), so that its members can still be read
    // after the sheet has closed.
    CConduitSetupApp app;
    runTool(app, [](CConfigSheet &sheet) {
        clickTab(sheet, "Quicken"); // shown with 5: no button chosen
        EXPECT_FALSE(control<QRadioButton>(page(sheet, "Quicken"), 1026)->isChecked());
        EXPECT_FALSE(control<QRadioButton>(page(sheet, "Quicken"), 1020)->isChecked());
        press(sheet, Qt::Key_Return);
    });
    // Texts are read into 20 bytes and cut, not replaced by the default.
    EXPECT_EQ(app.m_strDateFormat, "%d.%m.%Y and more t");
    // Keys already present keep their place and the missing ones follow with the tool's defaults.
    // With no button chosen, 5 is saved as -1. DateFormat is saved as loaded, 19 characters and a
    // zero in 20 bytes, so the rest of the text is lost from the file.
    EXPECT_EQ(readAll(ini()),
              "[Application0]\r\n"
              "Creator=1145132097\r\n"
              "[Application1]\r\n"
              "Directory=Horvtrak\r\n"
              "Creator=1416195429\r\n"
              "QIFIntegrate=-1\r\n"
              "FieldSeparator=44\r\n"
              "DateFormat=%d.%m.%Y and more t\r\n"
              "Conduit=libhvsync.so\r\n"
              "ColNameHeader=1\r\n"
              "QIFFilesToInclude=1\r\n"
              "Integrate=1\r\n"
              "TimestampTextFiles=1\r\n"
              "ExportTextFiles=1\r\n"
              "TimeFormat=%I:%M %p\r\n"
              "ExportCommandLine=\r\n");
}

// A section of another conduit that has no Creator: were the load to stop there, as the save
// goes on past it, every start would write the members' zeros into the entry behind it.
TEST_F(Win32s, ASectionWithoutCreatorDoesNotHideTheEntryBehindIt)
{
    writeAll(ini(),
             "[Application0]\r\n"
             "Directory=Other\r\n"
             "[Application1]\r\n"
             "Creator=1483763315\r\n"
             "ExportTextFiles=1\r\n"
             "ColNameHeader=1\r\n");
    // Damage done by the first start would show in the values the second one loads.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        CConduitSetupApp app;
        runTool(app, [](CConfigSheet &sheet) { press(sheet, Qt::Key_Escape); });
        EXPECT_EQ(app.m_nExportTextFiles, 1);
        EXPECT_EQ(app.m_nColNameHeader, 1);
    }
    // The tool must go on using Application1 and not add an entry of its own behind it.
    EXPECT_EQ(GetPrivateProfileSectionKeys("Application2", 100, ini()), QStringList{});
    EXPECT_EQ(GetPrivateProfileInt("Application1", "ExportTextFiles", -1, ini()), 1);
}

TEST_F(Win32s, HotSyncFolderComesFromTheCoreSection)
{
    // Without a Core section the folder is /Pilot/, unlike the registry form, which falls back to
    // the root.
    EXPECT_EQ(CModuleSearch::FindInHotSyncDirectory(true), "/Pilot/");
    WritePrivateProfileString("Core", "Path", "/opt/palm", ini());
    EXPECT_EQ(CModuleSearch::FindInHotSyncDirectory(true), "/opt/palm/");
}
