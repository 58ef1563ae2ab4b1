// The tool driven page by page with keys and clicks, offscreen.
#include "ConfigTestSupport.h"
#include "FreshRegistry.h"

#include "ConduitSetupApp.h"
#include "ConfigPage.h"
#include "ConfigSheet.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace cfgtest;

// Each test on a registry file of its own, also when all run in one process.
class Sheet : public FreshRegistry
{};

namespace {

const QString kEntry0 = kHotSync + QStringLiteral("\\Application0");

// A registered conduit whose stored options are `options`.
void registered(const std::vector<std::pair<QString, hvreg::RegValue>> &options = {})
{
    installHotSync();
    addEntry(kEntry0);
    for (const auto &[name, v] : options)
        set(kEntry0, name, v);
}

void click(QWidget *w)
{
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, w->height() / 2));
}

void ok(CConfigSheet &sheet)
{
    press(sheet, Qt::Key_Return);
}

std::uint32_t storedDword(const char *name)
{
    return value(kEntry0, name).value_or(hvreg::RegValue()).toDword();
}

QString storedText(const char *name)
{
    return value(kEntry0, name).value_or(hvreg::RegValue()).toString();
}

} // namespace

TEST_F(Sheet, PagesInOrderWithEveryControlNamedByIdAndForAssistiveTools)
{
    registered();
    const std::vector<std::pair<QString, std::vector<int>>> pages = {
        {"General", {1022, 1017, 1021}},
        {"Multi-user", {1015, 1035, 1018}},
        {"Text Files", {1015, 1016, 1000, 1007, 1011, 1012, 1017}},
        {"Quicken", {1026, 1020, 1024, 1025}},
        {"About", {1015, 1009, 1100, 1098}},
    };
    runTool([&](CConfigSheet &sheet) {
        EXPECT_EQ(sheet.windowTitle(), "Horavant HotSync Controls");
        ASSERT_EQ(sheet.GetPageCount(), 5);
        EXPECT_EQ(activeCaption(sheet), "General");
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(sheet.Tabs()->tabText(i), pages[i].first);
            for (int id : pages[i].second) {
                QWidget *w = control(sheet.Tabs()->widget(i), id);
                EXPECT_TRUE(w) << pages[i].first.toStdString() << " " << id;
                if (w) {
                    EXPECT_FALSE(w->accessibleName().isEmpty()) << id;
                }
            }
            // Nothing a user can operate goes without a name.
            for (QWidget *w : sheet.Tabs()->widget(i)->findChildren<QWidget *>()) {
                if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<QLineEdit *>(w->parent())) {
                    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
                }
            }
        }
        // OK, Cancel and Help; no Apply.
        QStringList buttons;
        for (QAbstractButton *b : sheet.Buttons()->buttons())
            buttons << b->objectName() + "=" + b->text();
        EXPECT_EQ(buttons, (QStringList{"1=OK", "2=Cancel", "57670=Help"}));
        press(sheet, Qt::Key_Escape);
    });
}

TEST_F(Sheet, CtrlTabWalksThePagesBothWaysFromAnyControl)
{
    registered();
    runTool([](CConfigSheet &sheet) {
        QStringList seen{activeCaption(sheet)};
        for (int i = 0; i < 5; ++i) {
            press(sheet, Qt::Key_Tab, Qt::ControlModifier);
            seen << activeCaption(sheet);
            // The page's first control has the focus, so the keys go on from there.
            EXPECT_TRUE(sheet.GetActivePage()->isAncestorOf(QApplication::focusWidget()));
        }
        EXPECT_EQ(
            seen,
            (QStringList{"General", "Multi-user", "Text Files", "Quicken", "About", "General"}));
        // With the focus on a button outside the pages.
        sheet.findChild<QPushButton *>("2")->setFocus();
        press(sheet, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(activeCaption(sheet), "About");
        press(sheet, Qt::Key_Escape);
    });
}

TEST_F(Sheet, EnterSavesWhatWasChangedAndEscapeNothing)
{
    for (const auto &[key, saved] : {std::pair{Qt::Key_Return, true}, {Qt::Key_Escape, false}}) {
        SCOPED_TRACE(saved ? "Enter" : "Escape");
        hvreg::Registry::deleteKey(hvreg::Hive::CurrentUser, "Software");
        registered();
        runTool([key = key](CConfigSheet &sheet) {
            QWidget *general = page(sheet, "General");
            control(general, 1022)->setFocus();
            press(sheet, Qt::Key_Space); // clears "Synchronize with ..."
            press(sheet, key);
        });
        EXPECT_EQ(value(kEntry0, "MSAccessIntegrate"),
                  saved ? std::optional(dword(0)) : std::nullopt);
    }
}

TEST_F(Sheet, GeneralPageClicksAndTheReadOnlyDatabasePath)
{
    registered({{"Integrate", dword(0)}});
    set(kData, "DatabasePath", sz("/home/jo/Horavant.MDB"));
    runTool([](CConfigSheet &sheet) {
        QWidget *general = page(sheet, "General");
        auto *path = control<QLineEdit>(general, 1017);
        EXPECT_TRUE(path->isReadOnly());
        EXPECT_EQ(path->text(), "/home/jo/Horavant.MDB");
        EXPECT_FALSE(control<QCheckBox>(general, 1021)->isChecked());
        click(control(general, 1021));
        click(control(general, 1022));
        click(sheet.findChild<QPushButton *>("1"));
    });
    EXPECT_EQ(storedDword("Integrate"), 1u);
    EXPECT_EQ(storedDword("MSAccessIntegrate"), 0u);
    EXPECT_EQ(value(kData, "DatabasePath"), sz("/home/jo/Horavant.MDB"));
}

TEST_F(Sheet, MultiUserLookupPathOfMoreThan256CharactersKeepsThePage)
{
    registered();
    const QString tooLong = "/" + QString(256, u'x');
    const QString longest = "/" + QString(255, u'x');
    runTool([&](CConfigSheet &sheet) {
        clickTab(sheet, "Multi-user");
        QWidget *multi = page(sheet, "Multi-user");
        click(control(multi, 1015));
        typeInto(control(multi, 1035), tooLong);
        // Leaving the page: the message, and the page stays with the focus on the path.
        auto message = answerNextMessage();
        press(sheet, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(*message, "Please enter no more than 256 characters.");
        EXPECT_EQ(activeCaption(sheet), "Multi-user");
        EXPECT_EQ(sheet.focusWidget(), control(multi, 1035));
        // A click on another tab likewise; then OK.
        message = answerNextMessage();
        clickTab(sheet, "About");
        EXPECT_EQ(*message, "Please enter no more than 256 characters.");
        EXPECT_EQ(activeCaption(sheet), "Multi-user");
        message = answerNextMessage();
        ok(sheet);
        EXPECT_EQ(*message, "Please enter no more than 256 characters.");
        EXPECT_TRUE(sheet.isVisible());
        typeInto(control(multi, 1035), longest);
        ok(sheet);
    });
    EXPECT_EQ(storedText("LookupFile"), longest);
    EXPECT_EQ(storedDword("MultiUserMode"), 1u);
}

TEST_F(Sheet, MultiUserLongPathFromTheRegistryIsShownWhole)
{
    // 257 to 259 characters are valid for the conduit: the page must not cut them on load.
    const QString stored = "/" + QString(258, u'y');
    registered({{"LookupFile", sz(stored)}});
    runTool([&](CConfigSheet &sheet) {
        clickTab(sheet, "Multi-user");
        EXPECT_EQ(control<QLineEdit>(page(sheet, "Multi-user"), 1035)->text(), stored);
        press(sheet, Qt::Key_Escape);
    });
    EXPECT_EQ(storedText("LookupFile"), stored);
}

TEST_F(Sheet, BrowsePutsTheChosenFileAndKeepsWhatWasTyped)
{
    registered();
    QTemporaryDir dir;
    const QString chosen = dir.filePath("handhelds.csv");
    QFile f(chosen);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "file chosen" : "dialog cancelled");
        runTool([&](CConfigSheet &sheet) {
            clickTab(sheet, "Multi-user");
            QWidget *multi = page(sheet, "Multi-user");
            auto *check = control<QCheckBox>(multi, 1015);
            const bool wasChecked = check->isChecked();
            click(check);
            typeInto(control(multi, 1035), "typed.csv");
            QString filter;
            auto answered = onNextModal([&](QWidget *w) {
                auto *dialog = qobject_cast<QFileDialog *>(w);
                ASSERT_TRUE(dialog);
                filter = dialog->nameFilters().join(";;");
                EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
                if (!accept) {
                    dialog->reject();
                    return;
                }
                dialog->setDirectory(dir.path());
                dialog->selectFile(chosen);
                static_cast<QDialog *>(dialog)->accept();
            });
            click(control(multi, 1018));
            EXPECT_TRUE(*answered);
            EXPECT_EQ(filter, "Comma-delimited files (*.csv);;All files (*)");
            EXPECT_EQ(check->isChecked(), !wasChecked);
            EXPECT_EQ(control<QLineEdit>(multi, 1035)->text(), accept ? chosen : "typed.csv");
            ok(sheet);
        });
        EXPECT_EQ(storedText("LookupFile"), accept ? chosen : "typed.csv");
    }
    EXPECT_EQ(storedDword("MultiUserMode"), 0u) << "clicked twice";
}

// Each list choice stores its value; the arrow keys choose, as a user would.
TEST_F(Sheet, TextFilesChoicesStoreTheirFormats)
{
    const char *dates[] = {"%m/%d/%Y", "%d/%m/%Y", "%d.%m.%Y", "%d-%m-%Y",
                           "%Y/%m/%d", "%Y.%m.%d", "%Y-%m-%d"};
    const char *times[] = {"%I:%M %p", "%H:%M", "%I.%M %p", "%H.%M"};
    const std::uint32_t delimiters[] = {9, ',', ';', '|', '*', '#'};
    registered();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        set(kEntry0, "DateFormat", sz(dates[0]));
        set(kEntry0, "TimeFormat", sz(times[0]));
        set(kEntry0, "FieldSeparator", dword(9));
        runTool([i](CConfigSheet &sheet) {
            clickTab(sheet, "Text Files");
            QWidget *text = page(sheet, "Text Files");
            for (const auto &[id, steps] : {std::pair{1007, i}, {1011, i % 4}, {1012, i % 6}}) {
                auto *combo = control<QComboBox>(text, id);
                EXPECT_EQ(combo->currentIndex(), 0);
                combo->setFocus();
                for (int k = 0; k < steps; ++k)
                    QTest::keyClick(combo, Qt::Key_Down);
            }
            ok(sheet);
        });
        EXPECT_EQ(storedText("DateFormat"), dates[i]);
        EXPECT_EQ(storedText("TimeFormat"), times[i % 4]);
        EXPECT_EQ(storedDword("FieldSeparator"), delimiters[i % 6]);
    }
}

TEST_F(Sheet, TextFilesValuesThatAreNoChoiceShowNoneAndAreKept)
{
    // A space delimiter and a month-day-year date with dashes are no list choices.
    registered({{"FieldSeparator", dword(' ')}, {"DateFormat", sz("%m-%d-%Y")}});
    runTool([](CConfigSheet &sheet) {
        clickTab(sheet, "Text Files");
        QWidget *text = page(sheet, "Text Files");
        EXPECT_EQ(control<QComboBox>(text, 1012)->currentIndex(), -1);
        EXPECT_EQ(control<QComboBox>(text, 1012)->currentText(), "");
        EXPECT_EQ(control<QComboBox>(text, 1007)->currentIndex(), -1);
        EXPECT_EQ(control<QComboBox>(text, 1011)->currentText(), "HH:MM am/pm");
        ok(sheet);
    });
    EXPECT_EQ(storedDword("FieldSeparator"), std::uint32_t(' '));
    EXPECT_EQ(storedText("DateFormat"), "%m-%d-%Y");
}

TEST_F(Sheet, TextFilesTypedTextNeverSelectsAChoice)
{
    for (const char *stored : {"%m/%d/%Y", "%m-%d-%Y"}) {
        SCOPED_TRACE(stored);
        registered({{"DateFormat", sz(stored)}});
        runTool([](CConfigSheet &sheet) {
            clickTab(sheet, "Text Files");
            QWidget *text = page(sheet, "Text Files");
            typeInto(control(text, 1007), "Y-M-D");
            press(sheet, Qt::Key_Tab); // the edit field loses the focus
            typeInto(control(text, 1011), "HH:MM (24 hour)");
            ok(sheet); // Enter in the edit field presses OK
            EXPECT_FALSE(sheet.isVisible());
        });
        EXPECT_EQ(storedText("DateFormat"), stored);
        EXPECT_EQ(storedText("TimeFormat"), "%I:%M %p");
    }
}

TEST_F(Sheet, TextFilesChecksAndCommandLine)
{
    registered();
    runTool([](CConfigSheet &sheet) {
        clickTab(sheet, "Text Files");
        QWidget *text = page(sheet, "Text Files");
        for (int id : {1015, 1016, 1000}) {
            EXPECT_TRUE(control<QCheckBox>(text, id)->isChecked()) << id;
            click(control(text, id));
        }
        typeInto(control(text, 1017), "/usr/local/bin/after-export --all");
        ok(sheet);
    });
    for (const char *name : {"ExportTextFiles", "TimestampTextFiles", "ColNameHeader"})
        EXPECT_EQ(storedDword(name), 0u) << name;
    EXPECT_EQ(storedText("ExportCommandLine"), "/usr/local/bin/after-export --all");
}

// A stored QIF value outside the buttons' indexes: kept unless the page was shown.
TEST_F(Sheet, QuickenRadioGroups)
{
    struct Case {
        const char *name;
        std::function<void(CConfigSheet &)> onPage; // null: the page is never shown
        std::uint32_t qifIntegrate;
        std::uint32_t filesToInclude;
    };
    const Case cases[] = {
        {"never shown", nullptr, 5, 0},
        {"shown, nothing chosen", [](CConfigSheet &) {}, 0xFFFFFFFF, 0},
        {"both second buttons clicked",
         [](CConfigSheet &sheet) {
             click(control(page(sheet, "Quicken"), 1020));
             click(control(page(sheet, "Quicken"), 1025));
         },
         1, 1},
        {"first buttons clicked",
         [](CConfigSheet &sheet) {
             click(control(page(sheet, "Quicken"), 1026));
             click(control(page(sheet, "Quicken"), 1024));
         },
         0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hvreg::Registry::deleteKey(hvreg::Hive::CurrentUser, "Software");
        registered({{"QIFIntegrate", dword(5)}, {"QIFFilesToInclude", dword(0)}});
        runTool([&](CConfigSheet &sheet) {
            if (c.onPage) {
                clickTab(sheet, "Quicken");
                QWidget *quicken = page(sheet, "Quicken");
                EXPECT_FALSE(control<QRadioButton>(quicken, 1026)->isChecked());
                EXPECT_FALSE(control<QRadioButton>(quicken, 1020)->isChecked());
                EXPECT_TRUE(control<QRadioButton>(quicken, 1024)->isChecked());
                c.onPage(sheet);
            }
            ok(sheet);
        });
        EXPECT_EQ(storedDword("QIFIntegrate"), c.qifIntegrate);
        EXPECT_EQ(storedDword("QIFFilesToInclude"), c.filesToInclude);
    }
}

TEST_F(Sheet, AboutBackwardsCompatibleWarnsOnEveryClick)
{
    registered();
    const QString warning = "Check this option on ONLY if you have Horavant VERSION  1.0  "
                            "installed on your PalmPilot.\nDon't use this to upgrade between "
                            "versions of 2.X!";
    for (const int clicks : {1, 2}) {
        SCOPED_TRACE(clicks);
        set(kEntry0, "10Doubles", dword(0));
        runTool([&](CConfigSheet &sheet) {
            clickTab(sheet, "About");
            QWidget *about = page(sheet, "About");
            for (int k = 0; k < clicks; ++k) {
                auto message = answerNextMessage();
                click(control(about, 1015));
                EXPECT_EQ(*message, warning);
            }
            EXPECT_EQ(control<QCheckBox>(about, 1015)->isChecked(), clicks == 1);
            ok(sheet);
        });
        EXPECT_EQ(storedDword("10Doubles"), clicks == 1 ? 1u : 0u);
    }
}

TEST_F(Sheet, AboutShowsTheSystemAndItsMemory)
{
    registered();
    runTool([](CConfigSheet &sheet) {
        clickTab(sheet, "About");
        QWidget *about = page(sheet, "About");
        EXPECT_TRUE(QRegularExpression("^[1-9][0-9]* KB$")
                        .match(control<QLabel>(about, 1098)->text())
                        .hasMatch())
            << control<QLabel>(about, 1098)->text().toStdString();
        EXPECT_TRUE(control<QLabel>(about, 1100)->text().startsWith("Linux "));
        press(sheet, Qt::Key_Escape);
    });
}

TEST_F(Sheet, AboutFilesOpensTheModuleList)
{
    registered();
    runTool([](CConfigSheet &sheet) {
        clickTab(sheet, "About");
        QStringList names, headings;
        QString title;
        auto shown = onNextModal([&](QWidget *w) {
            title = w->windowTitle();
            EXPECT_EQ(w->parentWidget(), page(sheet, "About"));
            auto *list = control<QTreeWidget>(w, 1097);
            ASSERT_TRUE(list);
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                names << list->topLevelItem(i)->text(0);
            for (int i = 0; i < list->columnCount(); ++i)
                headings << list->headerItem()->text(i);
            QTest::keyClick(w, Qt::Key_Return);
        });
        click(control(page(sheet, "About"), 1009));
        EXPECT_TRUE(*shown);
        EXPECT_EQ(title, "Modules Used By This Program");
        EXPECT_EQ(names.size(), 23);
        EXPECT_EQ(names.value(0), "libmfc40.so");
        EXPECT_EQ(names.value(3), "hotsync");
        EXPECT_EQ(names.value(22), "libvba232.so");
        EXPECT_EQ(headings,
                  (QStringList{"Name", "Path", "File Version Info", "Product Version Info",
                               "Filesize", "Date Created", "Date Last Modified"}));
        press(sheet, Qt::Key_Escape);
    });
}
