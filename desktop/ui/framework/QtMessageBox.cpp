/*
 * Turns the MB_ flag word into a QMessageBox and the clicked button back into an IDxxx number. The
 * number travels as a property on each button, set by CreateMessageBox and read by
 * MessageBoxResult, so the two must agree on its name. ShowMessageBox joins them, unless a test's
 * answerer replies first.
 */
#include "ui/framework/QtMessageBox.h"

#include "resources/StringTable.h"

#include "core/MessageBox.h"
#include "core/TestSeam.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Ties a Qt button to the number the caller gets back and the label it shows.
struct ButtonSpec {
    QMessageBox::StandardButton button;
    int result;
    const char *text;
};

// The low four bits choose the set, and an unknown value gives OK alone. The order matters: the
// default button is counted along this list, not by where the platform's style places the buttons.
std::vector<ButtonSpec> buttonsOf(unsigned type)
{
    const ButtonSpec ok{QMessageBox::Ok, IDOK, "OK"};
    const ButtonSpec cancel{QMessageBox::Cancel, IDCANCEL, "Cancel"};
    const ButtonSpec yes{QMessageBox::Yes, IDYES, "&Yes"};
    const ButtonSpec no{QMessageBox::No, IDNO, "&No"};
    const ButtonSpec retry{QMessageBox::Retry, IDRETRY, "&Retry"};
    const ButtonSpec abort{QMessageBox::Abort, IDABORT, "&Abort"};
    const ButtonSpec ignore{QMessageBox::Ignore, IDIGNORE, "&Ignore"};
    switch (type & 0xF) {
    case MB_OKCANCEL:
        return {ok, cancel};
    case 0x2: // MB_ABORTRETRYIGNORE
        return {abort, retry, ignore};
    case MB_YESNOCANCEL:
        return {yes, no, cancel};
    case MB_YESNO:
        return {yes, no};
    case MB_RETRYCANCEL:
        return {retry, cancel};
    default:
        return {ok};
    }
}

QMessageBox::Icon iconOf(unsigned type)
{
    switch (type & 0xF0) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

void InstallMessageBoxHandler()
{
    SetMessageBoxHandler(
        [](const QString &text, unsigned type) { return ShowMessageBox(text, QString(), type); });
}

QMessageBox *CreateMessageBox(const QString &text, const QString &caption, unsigned type)
{
    // A modal dialog comes before the active window, so that the box belongs to the dialog
    // blocking the others. With neither, the box has no parent.
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    auto *box = new QMessageBox(parent);
    box->setWindowTitle(caption.isEmpty() ? AfxGetAppName() : caption);
    box->setIcon(iconOf(type));
    // Otherwise Qt could take text that looks like HTML for markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    const std::vector<ButtonSpec> specs = buttonsOf(type);
    for (size_t i = 0; i < specs.size(); ++i) {
        QPushButton *b = box->addButton(specs[i].button);
        b->setText(QString::fromLatin1(specs[i].text));
        b->setProperty("hvResult", specs[i].result);
        b->setObjectName(QString::number(specs[i].result));
        // MB_YESNO with MB_DEFBUTTON2 makes index 1, No, the default. A lone OK has no index 1, so
        // the first button is taken instead.
        const size_t defIndex = (type & MB_DEFBUTTON2) ? 1 : 0;
        if (i == defIndex || (defIndex >= specs.size() && i == 0))
            box->setDefaultButton(b);
    }
    // Escape answers Cancel where there is one, else the only button (OK).
    for (const ButtonSpec &s : specs) {
        // Yes/No and Abort/Retry/Ignore match neither case, which leaves the choice of escape
        // button to QMessageBox.
        if (s.result == IDCANCEL || specs.size() == 1)
            box->setEscapeButton(box->button(s.button));
    }
    return box;
}

int MessageBoxResult(QMessageBox *box)
{
    if (QAbstractButton *b = box->clickedButton())
        return b->property("hvResult").toInt();
    // A box that ended without a clicked button answers IDCANCEL, even if it had no Cancel button.
    return IDCANCEL;
}

int ShowMessageBox(const QString &text, const QString &caption, unsigned type)
{
    if (const TestSeam::MessageBoxAnswerer &answer = TestSeam::GetMessageBoxAnswerer())
        return answer(text, caption.isEmpty() ? AfxGetAppName() : caption, type);
    QMessageBox *box = CreateMessageBox(text, caption, type);
    box->exec();
    // The answer must be read before the box is deleted, since its buttons go with it.
    const int result = MessageBoxResult(box);
    delete box;
    return result;
}
