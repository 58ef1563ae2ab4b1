// Where the module list finds its files, and what it shows for them.
#include "ConfigTestSupport.h"
#include "FreshRegistry.h"

#include "ModuleSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace cfgtest;

// Each test on a registry file of its own, also when all run in one process.
class HotSyncFolder : public FreshRegistry
{};

namespace {

// Creates missing parent folders too, so a search folder of the fixture exists only once a test
// puts a file in it.
void touch(const QString &path, int size = 0)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
}

// Four folders and a current folder of their own.
class ModuleSearch : public FreshRegistry
{
protected:
    void SetUp() override
    {
        FreshRegistry::SetUp();
        ASSERT_TRUE(m_root.isValid());
        // The current folder belongs to the whole process, so it is remembered here and put back
        // in TearDown(), before m_root deletes the folder it points to.
        m_old = QDir::currentPath();
        QDir().mkpath(dir("current"));
        QDir::setCurrent(dir("current"));
        // Listed in search order. The names end in a slash, the form in which
        // FindInHotSyncDirectory() returns a folder as well.
        m_folders = {dir("system/"), dir("windows/"), dir("hotsync/"), dir("dao/")};
    }
    void TearDown() override { QDir::setCurrent(m_old); }
    QString dir(const QString &name) const { return m_root.filePath(name); }

    // Fills the list anew on each call. The reference points into m_search, so use it before the
    // next find().
    const CModuleSearch::Record &find(const QStringList &names, const QString &name)
    {
        m_search.FillModuleList(names, m_folders);
        for (const CModuleSearch::Record &r : m_search.records()) {
            if (r.name == name)
                return r;
        }
        // Static, so that the reference returned after a failure stays valid.
        static CModuleSearch::Record none;
        ADD_FAILURE() << "not listed: " << name.toStdString();
        return none;
    }

    QTemporaryDir m_root;
    QString m_old;
    CModuleSearch::Folders m_folders;
    CModuleSearch m_search;
};

} // namespace

// Each file sits in a chosen pair of folders to fix one step of the order: libb.so puts windows
// before hotsync, libc.so puts hotsync before dao, and liba.so puts the current folder ahead of
// system.
TEST_F(ModuleSearch, FoldersInOrderAndTheCurrentFolderLast)
{
    touch(dir("system/liba.so"));
    touch(dir("current/liba.so"));
    touch(dir("windows/libb.so"));
    touch(dir("hotsync/libb.so"));
    touch(dir("hotsync/hotsync"));
    touch(dir("dao/libc.so"));
    touch(dir("hotsync/libc.so"));
    touch(dir("dao/libd.so"));
    const QStringList names{"liba.so", "libb.so", "hotsync", "libc.so", "libd.so", "libe.so"};
    const std::pair<QString, QString> expected[] = {
        {"liba.so", "./liba.so"},            // the current folder wins
        {"libb.so", dir("windows/libb.so")}, // the first folder that has it
        {"hotsync", dir("hotsync/hotsync")},
        {"libc.so", dir("hotsync/libc.so")},
        {"libd.so", dir("dao/libd.so")},
        {"libe.so", QString()},
    };
    for (const auto &[name, path] : expected) {
        SCOPED_TRACE(name.toStdString());
        const CModuleSearch::Record &r = find(names, name);
        EXPECT_EQ(r.found, !path.isEmpty());
        EXPECT_EQ(CModuleSearch::ColumnTexts(r).value(1), path.isEmpty() ? "Not Found" : path);
    }
    // A folder that cannot be determined is skipped, not searched as the root.
    m_folders.dao.clear();
    // The dao folder held the only libd.so, so no other folder can supply it now.
    EXPECT_FALSE(find(names, "libd.so").found);
}

TEST_F(ModuleSearch, ColumnsOfAFoundAndAMissingModule)
{
    // The version is in the file name alone: libx.so is a link, and its target's name ends in
    // 1.2.3. The size shown is the 1234 bytes of the target, not that of the link.
    touch(dir("system/libx.so.1.2.3"), 1234);
    ASSERT_TRUE(QFile::link(dir("system/libx.so.1.2.3"), dir("system/libx.so")));
    // Given in UTC, the zone ConfigEnvironment sets for the whole program, so the day shown does
    // not depend on the machine.
    const QDateTime stamp(QDate(2026, 3, 3), QTime(14, 5), Qt::UTC);
    {
        // The time is set after the content is written, since a later write would replace it; the
        // block closes the file before the search reads it.
        QFile f(dir("system/libx.so.1.2.3"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    const QStringList x = CModuleSearch::ColumnTexts(find({"libx.so", "liby.so"}, "libx.so"));
    // Takes columns 0 to 4; the date is column 6.
    EXPECT_EQ(x.mid(0, 6 - 1),
              (QStringList{"libx.so", dir("system/libx.so"), "1.2.3", "1.2.3", "1234 bytes"}));
    EXPECT_EQ(x.value(6), "March 03, 2026");
    // A missing module still gets all seven columns, with empty texts after "Not Found".
    EXPECT_EQ(CModuleSearch::ColumnTexts(find({"libx.so", "liby.so"}, "liby.so")),
              (QStringList{"liby.so", "Not Found", "", "", "", "", ""}));
}

TEST_F(ModuleSearch, TheToolsModulesInTheirLinuxNames)
{
    const QStringList names = CModuleSearch::ConfigModuleNames();
    // The count and both ends of the list are fixed here, so adding or moving a module means
    // changing this test.
    ASSERT_EQ(names.size(), 23);
    EXPECT_EQ(names.mid(0, 5),
              (QStringList{"libmfc40.so", "libmsvcrt40.so", "libkernel32.so", "hotsync",
                           "libcmds21.so"}));
    EXPECT_EQ(names.last(), "libvba232.so");
}

// The argument false selects the registry; the Win32s test in PilotIniTest.cpp passes true for
// PILOT.INI. The stored path gets a closing slash, so /opt/hotsync comes back as /opt/hotsync/.
TEST_F(HotSyncFolder, FromTheHotSyncManagersCoreKey)
{
    struct Case {
        const char *name;
        std::function<void()> setUp;
        QString folder;
    };
    const Case cases[] = {
        {"no HotSync key: the root folder", [] {}, "/"},
        {"its Core Path", [] { set(kHotSync + "\\Core", "Path", sz("/opt/hotsync")); },
         "/opt/hotsync/"},
        {"the Palm Computing key", [] { set(kPalm + "\\Core", "Path", sz("/opt/palm")); },
         "/opt/palm/"},
        {"a key without Core Path",
         [] { ASSERT_TRUE(hvreg::Registry::createKey(hvreg::Hive::CurrentUser, kHotSync)); }, "/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the case before has stored; otherwise the first HotSync path would still be
        // there when the Palm Computing key is tried.
        hvreg::Registry::deleteKey(hvreg::Hive::CurrentUser, "Software");
        c.setUp();
        EXPECT_EQ(CModuleSearch::FindInHotSyncDirectory(false), c.folder);
    }
}
