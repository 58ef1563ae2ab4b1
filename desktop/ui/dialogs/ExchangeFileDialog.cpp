/*
 * Runs a Qt file dialog for opening or saving an exchange file and remembers the choice in the
 * profile. The stored path is read and expanded first, preselected in the dialog, and replaced
 * only after the user accepts.
 */
#include "ui/dialogs/ExchangeFileDialog.h"

#include "resources/StringIds.h"
#include "resources/StringTable.h"

#include "hvreg/Profile.h"
#include "hvsys/System.h"

#include <QFileDialog>

namespace {

constexpr int kMaxPath = 260;

} // namespace

std::optional<QString> ChooseExchangeFile(QWidget *parent, ExchangeFileMode mode,
                                          const QString &profileValue, const QString &nameFilter,
                                          const QString &suffix, const QString &defaultPath)
{
    const QString section = LoadString(IDS_DATA_SECTION);
    const QString remembered = hvsys::expandEnvironmentStrings(
        hvreg::Profile::GetProfileString(section, profileValue, defaultPath), kMaxPath);

    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (mode == ExchangeFileMode::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The exports write the same file again and again.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    dialog.setNameFilter(nameFilter);
    dialog.setDefaultSuffix(suffix);
    // Selecting a full path also moves the dialog to that file's folder.
    if (!remembered.isEmpty())
        dialog.selectFile(remembered);
    // The check for an empty selection keeps constFirst below from being called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    // Stores the path as chosen, so a remembered value with %VAR% references is replaced by its
    // expanded form after the first OK.
    hvreg::Profile::WriteProfileString(section, profileValue, chosen);
    return chosen;
}
