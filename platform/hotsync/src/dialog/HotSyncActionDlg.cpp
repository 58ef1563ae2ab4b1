#include "hvhs/HotSyncActionDlg.h"

#include "hvsys/System.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace hvhs {

namespace {

ActionDialogProvider &provider()
{
    static ActionDialogProvider p;
    return p;
}

QString fromCp1252(const std::string &text)
{
    return hvsys::fromCp1252(QByteArray(text.data(), qsizetype(text.size())));
}

// A widget application for the dialog, made when the process has none and a display exists.
bool ensureWidgetApplication()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        return true;
    if (QCoreApplication::instance())
        return false;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")
        && !std::getenv("QT_QPA_PLATFORM"))
        return false;
    static int argc = 1;
    static char name[] = "hotsync";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return true;
}

const struct {
    int id;
    const char *text;
} kActions[] = {
    {IDC_ACTION_SYNC, "&Synchronize the files"},
    {IDC_ACTION_PC_TO_HH, "&Desktop overwrites handheld"},
    {IDC_ACTION_HH_TO_PC, "&Handheld overwrites Desktop"},
    {IDC_ACTION_NOTHING, "Do &nothing"},
};

} // namespace

QWidget *createActionDialogWidget(const std::string &text, int action, int option, QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setWindowTitle(QStringLiteral("Change HotSync Action"));
    auto *layout = new QVBoxLayout(dialog);
    auto *name = new QLabel(fromCp1252(text), dialog);
    name->setObjectName(QString::number(IDC_CONDUIT_NAME));
    name->setAccessibleName(QStringLiteral("Conduit"));
    layout->addWidget(name);

    auto *box = new QGroupBox(QStringLiteral("HotSync action"), dialog);
    auto *boxLayout = new QVBoxLayout(box);
    auto *group = new QButtonGroup(dialog);
    group->setObjectName(QStringLiteral("actions"));
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(QString::fromLatin1(kActions[i].text), box);
        radio->setObjectName(QString::number(kActions[i].id));
        radio->setAccessibleName(radio->text().remove(QLatin1Char('&')));
        group->addButton(radio, i);
        boxLayout->addWidget(radio);
    }
    group->button(action >= 0 && action <= 3 ? action : 3)->setChecked(true);
    layout->addWidget(box);

    auto *setDefault = new QCheckBox(QStringLiteral("Set as &default"), dialog);
    setDefault->setObjectName(QString::number(IDC_SET_DEFAULT));
    setDefault->setAccessibleName(QStringLiteral("Set as default"));
    setDefault->setChecked(option > 0);
    layout->addWidget(setDefault);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QString::number(IDOK));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(IDCANCEL));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog,
                     [dialog] { dialog->done(IDOK); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog,
                     [dialog] { dialog->done(IDCANCEL); });
    layout->addWidget(buttons);
    return dialog;
}

void readActionDialogWidget(QWidget *dialog, int &action, int &option)
{
    const auto *group = dialog->findChild<QButtonGroup *>(QStringLiteral("actions"));
    const auto *setDefault = dialog->findChild<QCheckBox *>(QString::number(IDC_SET_DEFAULT));
    if (group && group->checkedId() >= 0)
        action = group->checkedId();
    if (setDefault)
        option = setDefault->isChecked() ? 1 : 0;
}

int CHotSyncActionDlg::DoModal()
{
    if (const ActionDialogProvider &p = provider()) {
        int action = m_nActionIndex;
        int option = m_nOption;
        if (p(m_text, action, option) != IDOK)
            return IDCANCEL;
        m_nActionIndex = action;
        m_nOption = option;
        return IDOK;
    }
    if (!ensureWidgetApplication()) {
        std::fputs("hotsync: no display for the HotSync action dialog\n", stderr);
        return IDCANCEL;
    }
    std::unique_ptr<QWidget> widget(createActionDialogWidget(m_text, m_nActionIndex, m_nOption));
    auto *dialog = static_cast<QDialog *>(widget.get());
    if (dialog->exec() != IDOK)
        return IDCANCEL;
    readActionDialogWidget(dialog, m_nActionIndex, m_nOption);
    return IDOK;
}

void CHotSyncActionDlg::SetProvider(ActionDialogProvider p)
{
    provider() = std::move(p);
}

} // namespace hvhs
