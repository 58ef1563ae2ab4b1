/*
 * Checks how shared libraries are looked up by name and how the results are shown.
 * CModuleTable::Search takes module names and folders and leaves one record for each name in
 * records(); CModulesDlg::ColumnTexts turns a record into seven column texts. The last test runs
 * the dialog itself and reads its list from a callback while DoModal blocks.
 */
#include "ui/dialogs/ModulesDlg.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "support/QtPrinters.h"
#include "ui/dialogs/ModuleTable.h"

#include "core/MessageBox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTreeWidget>

#include <unistd.h>

namespace {

TEST(ModuleTable, VersionFromTheFileName)
{
    struct Case {
        const char *file;
        const char *version;
    };
    // The version is what follows ".so."; without that, a number between a hyphen and ".so"
    // counts, so "libhotsync-2.1.so" gives "2.1". A name with neither gives an empty text.
    const Case cases[] = {
        {"libQt6Core.so.6.4.2", "6.4.2"},
        {"libQt6Core.so.6", "6"},
        {"libsqlite3.so.0.8.6", "0.8.6"},
        {"libstdc++.so.6.0.30", "6.0.30"},
        {"libc.so.6", "6"},
        {"libfoo.so", ""},
        {"libhotsync-2.1.so", "2.1"},
        {"Horavant", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CModuleTable::VersionFromFileName(QString::fromLatin1(c.file)),
                  QString::fromLatin1(c.version))
            << c.file;
}

TEST(ModuleTable, LoadedLibrariesAreFoundWithPathVersionAndSize)
{
    CModuleTable table;
    // The folder list is empty, so Qt can be found only because this process has it loaded.
    table.Search({QStringLiteral("libQt6Core.so.6"), QStringLiteral("libNoSuchModule.so.1")}, {});
    // A name that is not found still gets a record, and records keep the order of the names asked
    // for.
    ASSERT_EQ(table.records().size(), 2u);
    const auto &qt = table.records()[0];
    EXPECT_TRUE(qt.found);
    EXPECT_TRUE(qt.path.startsWith(u'/')) << qt.path.toStdString();
    EXPECT_TRUE(qt.path.contains(QLatin1String("libQt6Core.so.6")));
    // The file version comes from the file found and may be longer, such as 6.4.2, while the
    // product version is the "6" in the requested name.
    EXPECT_TRUE(qt.fileVersion.startsWith(QLatin1String("6."))) << qt.fileVersion.toStdString();
    EXPECT_EQ(qt.productVersion, QStringLiteral("6")) << "the interface version asked for";
    EXPECT_GT(qt.size, 100000);
    EXPECT_TRUE(qt.modified.isValid());

    const auto &missing = table.records()[1];
    EXPECT_FALSE(missing.found);
    // A missing module shows its name and "Not Found" in the path column; the other five columns
    // stay empty.
    EXPECT_EQ(CModulesDlg::ColumnTexts(missing),
              (QStringList{QStringLiteral("libNoSuchModule.so.1"), QStringLiteral("Not Found"),
                           QString(), QString(), QString(), QString(), QString()}));
}

TEST(ModuleTable, FoundInTheCurrentFolderShowsTheRelativePath)
{
    hvtest::TempDir dir;
    ASSERT_TRUE(
        hvtest::writeFile(dir.file(QStringLiteral("libplugin.so.3.1")), QByteArray(1234, 'x')));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    CModuleTable table;
    table.Search({QStringLiteral("libplugin.so.3.1")},
                 {QStringLiteral("."), QStringLiteral("/usr/lib")});
    // The current folder belongs to the whole process. It is put back before the assertions, so a
    // failing ASSERT cannot leave later tests in the temporary folder.
    QDir::setCurrent(previous);
    ASSERT_EQ(table.records().size(), 1u);
    const auto &r = table.records()[0];
    EXPECT_TRUE(r.found);
    // The path is the search folder as given plus the name, "." and "/libplugin.so.3.1", and is
    // not made absolute.
    EXPECT_EQ(r.path, QStringLiteral("./libplugin.so.3.1"));
    const QStringList cols = CModulesDlg::ColumnTexts(r);
    EXPECT_EQ(cols[1], QStringLiteral("./libplugin.so.3.1"));
    EXPECT_EQ(cols[2], QStringLiteral("3.1"));
    EXPECT_EQ(cols[4], QStringLiteral("1234 bytes"));
    EXPECT_EQ(cols[6], CModulesDlg::FormatDate(r.modified));
    // Two empty texts would also pass the comparison above, so the date must be shown to be there.
    EXPECT_FALSE(cols[6].isEmpty());
}

TEST(ModulesDialog, DateFormatIsMonthDayYear)
{
    EXPECT_EQ(CModulesDlg::FormatDate(QDateTime(QDate(2026, 3, 2), QTime(12, 0))),
              QStringLiteral("March 02, 2026"));
    // An invalid date gives an empty text, which suits the date columns of a missing module.
    EXPECT_TRUE(CModulesDlg::FormatDate(QDateTime()).isEmpty());
}

TEST(ModulesDialog, ListsTheModulesInSevenColumns)
{
    CModulesDlg dlg;
    // Set up before DoModal, which returns only after the callback has clicked OK.
    hvuitest::OnNextModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Modules Used By This Program"));
        auto *list = qobject_cast<QTreeWidget *>(hvuitest::FindControl(w, IDC_MODULE_LIST));
        ASSERT_TRUE(list);
        const QStringList titles{
            "Name",     "Path",         "File Version Info", "Product Version Info",
            "Filesize", "Date Created", "Date Last Modified"};
        ASSERT_EQ(list->columnCount(), 7);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(list->headerItem()->text(i), titles[i]);
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            names << list->topLevelItem(i)->text(0);
        // The first row is the running test program, so this text has to follow the name of the
        // test executable. The libraries below are checked for presence only, not for position.
        EXPECT_EQ(names.first(), QStringLiteral("test_desktop_ui")) << "the program first";
        EXPECT_TRUE(names.contains(QStringLiteral("libQt6Widgets.so.6")));
        EXPECT_TRUE(names.contains(QStringLiteral("libsqlite3.so.0")));
        hvuitest::Click(w, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

} // namespace
