#pragma once

#include <QString>

#include <optional>

class QWidget;

// The file dialog of an exchange-file command (a QuickBooks IIF file, a Timeslips text file).
enum class ExchangeFileMode {
    Open, // the file must exist
    Save, // any name; an existing file is rewritten without a question
};

// Offers the path remembered in the profile value "Data"/`profileValue` (`defaultPath` when none
// is stored), its %VAR% references expanded (a result of 260 characters or more offers no
// file), in a file dialog with `nameFilter` ("QuickBooks IIF (*.iif)") and `suffix`, the
// extension added to a name typed without one. On OK stores the chosen path under the same
// value and returns it; on Cancel returns nullopt and stores nothing. A failed profile write is
// not reported: the command goes on with the path.
std::optional<QString> ChooseExchangeFile(QWidget *parent, ExchangeFileMode mode,
                                          const QString &profileValue, const QString &nameFilter,
                                          const QString &suffix,
                                          const QString &defaultPath = QString());
