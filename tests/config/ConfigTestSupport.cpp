/*
 * Prepares the registry for the configuration tests and operates the tool's modal windows from
 * inside their own event loops. A modal window blocks its caller, so the reaction is planted
 * first: onNextModal() starts a polling timer, runTool() then enters InitInstance(), and the timer
 * hands the visible sheet to the test's callback. The callback uses the input helpers, which send
 * key and mouse events, and has to close the sheet before InitInstance() can return. An
 * environment registered at load time supplies the QApplication that all of this needs.
 */
#include "ConfigTestSupport.h"

#include "ConduitSetupApp.h"
#include "ConfigSheet.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace cfgtest {

using hvreg::Hive;
using hvreg::Registry;

void installHotSync(const QString &key, bool notifierKey)
{
    set(key + QStringLiteral("\\Core"), QStringLiteral("Path"), sz(QStringLiteral("/opt/hotsync")));
    if (notifierKey) {
        ASSERT_TRUE(
            Registry::createKey(Hive::CurrentUser, key + QStringLiteral("\\HotSync Manager")));
    }
}

bool keyExists(const QString &key)
{
    return Registry::keyExists(Hive::CurrentUser, key);
}

std::optional<hvreg::RegValue> value(const QString &key, const QString &name)
{
    return Registry::queryValue(Hive::CurrentUser, key, name);
}

QStringList valueNames(const QString &key)
{
    return Registry::valueNames(Hive::CurrentUser, key);
}

// ASSERT_TRUE leaves just this function: a failed write marks the test as failed, but the caller
// carries on.
void set(const QString &key, const QString &name, const hvreg::RegValue &v)
{
    ASSERT_TRUE(Registry::setValue(Hive::CurrentUser, key, name, v));
}

hvreg::RegValue dword(std::uint32_t v)
{
    return hvreg::RegValue::dword(v);
}

hvreg::RegValue sz(const QString &s)
{
    return hvreg::RegValue::sz(s);
}

void addEntry(const QString &key, std::uint32_t creator)
{
    set(key, QStringLiteral("Creator"), dword(creator));
    set(key, QStringLiteral("Version"), dword(2));
    set(key, QStringLiteral("Integrate"), dword(1));
    set(key, QStringLiteral("Directory"), sz(QStringLiteral("Horvtrak")));
    set(key, QStringLiteral("Conduit"), sz(QStringLiteral("libhvsync.so")));
    set(key, QStringLiteral("File0"), sz(QStringLiteral("time")));
    set(key, QStringLiteral("Remote0"), sz(QStringLiteral("TimeDB-PEMRIK")));
}

// Nested event loops still deliver timer events, which is how the action reaches a window whose
// exec() is blocking the test.
std::shared_ptr<bool> onNextModal(std::function<void(QWidget *)> action)
{
    auto done = std::make_shared<bool>(false);
    // A window that is already modal is not the next one, so a callback running inside the sheet
    // can wait for a message box on top of it. The QPointer turns null if that window is
    // destroyed.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    int ticks = 0;
    QObject::connect(timer, &QTimer::timeout, timer, [=]() mutable {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal->isVisible()) {
            // Stopped before the action runs, because the action may open a further modal loop in
            // which the timer would fire again.
            timer->stop();
            // This lambda belongs to the timer's own connection, so the timer may only be deleted
            // after the call has returned.
            timer->deleteLater();
            *done = true;
            action(modal);
        } else if (++ticks > 2000) {
            // After 2000 ticks of 5 ms, at least 10 s, polling ends without reporting a failure;
            // the flag simply stays false.
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return done;
}

// The returned string is empty until the box has appeared, so read it only after the step that
// raises the message.
std::shared_ptr<QString> answerNextMessage()
{
    auto text = std::make_shared<QString>();
    onNextModal([text](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) {
            ADD_FAILURE() << "a " << w->metaObject()->className() << " instead of a message";
            // Closing the unexpected window ends its modal loop, which would otherwise keep the
            // test waiting.
            w->close();
            return;
        }
        *text = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    return text;
}

void runTool(CConduitSetupApp &app, const std::function<void(CConfigSheet &)> &drive)
{
    auto ran = onNextModal([&app, drive](QWidget *w) {
        auto *sheet = qobject_cast<CConfigSheet *>(w);
        ASSERT_TRUE(sheet);
        ASSERT_EQ(sheet, app.Sheet());
        // Qt reports a focus widget only while one of its windows is active, and press() relies on
        // that.
        QApplication::setActiveWindow(sheet);
        QPointer<CConfigSheet> guard(sheet);
        // With the sheet as context the timer dies with it, so a sheet closed in time never gets
        // here.
        QTimer::singleShot(20000, sheet, [guard] {
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "the sheet was left open";
                guard->reject();
            }
        });
        drive(*sheet);
    });
    // Blocks until the sheet is closed; the tool has no main loop to enter afterwards, hence
    // false.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(*ran) << "the sheet was never shown";
}

void runTool(const std::function<void(CConfigSheet &)> &drive)
{
    CConduitSetupApp app;
    runTool(app, drive);
}

QWidget *page(CConfigSheet &sheet, const QString &caption)
{
    for (int i = 0; i < sheet.Tabs()->count(); ++i) {
        if (sheet.Tabs()->tabText(i) == caption)
            return sheet.Tabs()->widget(i);
    }
    ADD_FAILURE() << "no page " << caption.toStdString();
    // Never null, so the calling test can go on using the result after the failure is recorded.
    return &sheet;
}

void press(CConfigSheet &sheet, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    // The focus may lie in another window or nowhere; the key then goes to the widget the sheet
    // remembers as focused, or to the sheet itself.
    if (!target || target->window() != &sheet)
        target = sheet.focusWidget() ? sheet.focusWidget() : &sheet;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void clickTab(CConfigSheet &sheet, const QString &caption)
{
    QTabBar *bar = sheet.Tabs()->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) == caption) {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            return;
        }
    }
    ADD_FAILURE() << "no tab " << caption.toStdString();
}

QString activeCaption(CConfigSheet &sheet)
{
    return sheet.Tabs()->tabText(sheet.Tabs()->currentIndex());
}

void typeInto(QWidget *w, const QString &text)
{
    QLineEdit *edit = qobject_cast<QLineEdit *>(w);
    // A combo box is typed into through its line edit. One that is not editable has none and fails
    // the check below.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        edit = combo->lineEdit();
    ASSERT_TRUE(edit);
    edit->setFocus(Qt::TabFocusReason);
    // Select and delete come first, so an empty text clears the field.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

namespace {

// The one application object of this test program, named as the tool names itself.
class ConfigEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The platform plugin is chosen in the QApplication constructor, so the environment has to
        // be set before it.
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("TZ", "UTC", 1);
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // QApplication keeps referring to argc and argv for its whole life, so they must not be
        // locals of this function.
        static int argc = 1;
        static char name[] = "test_config";
        static char *argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        QApplication::setApplicationName(QStringLiteral("hvConfig"));
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication *m_app = nullptr;
};

// Registered during static initialisation, before main() starts the tests; GoogleTest takes
// ownership of the object.
const auto *const g_environment = ::testing::AddGlobalTestEnvironment(new ConfigEnvironment);

} // namespace

} // namespace cfgtest
