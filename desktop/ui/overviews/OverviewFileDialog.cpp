/*
 * Asks for a file or a folder in Qt's own dialogs and returns the choice as an optional path. The
 * file variant starts from the path kept in the profile, converts the program's filter form for Qt
 * and stores the accepted path for next time; the folder variant keeps nothing.
 */
#include "ui/overviews/OverviewFileDialog.h"

#include "resources/StringIds.h"
#include "resources/StringTable.h"

#include "hvreg/Profile.h"
#include "hvsys/System.h"

#include <QFileDialog>
#include <QStringList>

namespace {

constexpr int kMaxPath = 260;

} // namespace

QString OverviewFileFilter(const QString &filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Names and patterns alternate. "Timeslips Export (*.txt) | *.txt||" splits into four parts,
    // the last two empty, and that empty pair is skipped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        if (name.isEmpty() || pattern.isEmpty())
            continue;
        // The name is cut at its first parenthesis and the pattern added anew, so "(*.txt)" does
        // not appear twice.
        const QString shown = name.section(QLatin1Char('('), 0, 0).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(shown, pattern);
    }
    return filters.join(QLatin1String(";;"));
}

std::optional<QString> ChooseOverviewFile(QWidget *parent, const OverviewFileChoice &choice)
{
    const QString section = LoadString(IDS_DATA_SECTION);
    const QString stored =
        hvreg::Profile::GetProfileString(section, choice.dataValue, choice.defaultPath);
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Keeps the prompt before an existing file is overwritten when saving.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setAcceptMode(choice.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(choice.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(OverviewFileFilter(choice.filter));
    dialog.setDefaultSuffix(choice.suffix);
    const QString path = hvsys::expandEnvironmentStrings(stored, kMaxPath);
    if (!path.isEmpty())
        dialog.selectFile(path);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    // The dialog's path is stored, so environment variables in the earlier value are replaced by
    // their expansion.
    hvreg::Profile::WriteProfileString(section, choice.dataValue, chosen);
    return chosen;
}

std::optional<QString> ChooseOverviewFolder(QWidget *parent, const QString &title)
{
    QFileDialog dialog(parent, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString folder = dialog.selectedFiles().constFirst();
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}
