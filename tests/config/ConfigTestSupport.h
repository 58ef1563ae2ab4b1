#pragma once

#include "QtPrinters.h"

#include "hvreg/Registry.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CConduitSetupApp;
class CConfigSheet;

namespace cfgtest {

// The HotSync manager's key as its installation leaves it: the key with its "Core" (Path) and
// "HotSync Manager" subkeys.
inline const QString kHotSync = QStringLiteral("Software\\U.S. Robotics\\Pilot Desktop");
inline const QString kPalm = QStringLiteral("Software\\Palm Computing\\Pilot Desktop");
inline const QString kData = QStringLiteral("Software\\Pemrik Software\\Horavant\\Data");
void installHotSync(const QString &key = kHotSync, bool notifierKey = true);

// Registry reads and writes of HKEY_CURRENT_USER, for fixtures and read-back.
bool keyExists(const QString &key);
std::optional<hvreg::RegValue> value(const QString &key, const QString &name);
QStringList valueNames(const QString &key);
void set(const QString &key, const QString &name, const hvreg::RegValue &v);
hvreg::RegValue dword(std::uint32_t v);
hvreg::RegValue sz(const QString &s);

// A conduit entry as the tool creates it, with its creation values.
void addEntry(const QString &key, std::uint32_t creator = 0x54696D65);

// Runs the whole tool (InitInstance) and calls `drive` on its sheet once it is shown; drive
// must close it (Enter, Escape, a click). A sheet still open 20 s later fails the test and is
// cancelled.
void runTool(CConduitSetupApp &app, const std::function<void(CConfigSheet &)> &drive);
// The same on a fresh application object.
void runTool(const std::function<void(CConfigSheet &)> &drive);

// From the event loop, calls `action` on the next modal window that is shown (a message box,
// the file dialog, the modules dialog); returns at once. The flag tells that it ran.
std::shared_ptr<bool> onNextModal(std::function<void(QWidget *)> action);
// The text of the next message box, which is answered with OK.
std::shared_ptr<QString> answerNextMessage();

// The control with an id on a page (or in a dialog).
template<typename T = QWidget> T *control(QWidget *page, int id)
{
    return page->findChild<T *>(QString::number(id));
}
// A page of the sheet by its caption; fails the test when missing.
QWidget *page(CConfigSheet &sheet, const QString &caption);
// A key pressed where the focus is, as a user would.
void press(CConfigSheet &sheet, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Makes the page current by clicking its tab.
void clickTab(CConfigSheet &sheet, const QString &caption);
QString activeCaption(CConfigSheet &sheet);
// Replaces an edit's text by typing.
void typeInto(QWidget *edit, const QString &text);

} // namespace cfgtest
