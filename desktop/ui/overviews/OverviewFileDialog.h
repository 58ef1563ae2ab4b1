#pragma once

#include <QString>

#include <optional>

class QWidget;

// The file and folder choices of the overviews' import and export commands.

// What a file command offers and remembers: the value under the profile section "Data" that
// keeps the path (its default when none is stored), the filter in the program's form
// ("Timeslips Export (*.txt) | *.txt||") and the default suffix ("txt").
struct OverviewFileChoice {
    QString dataValue;
    QString defaultPath;
    QString filter;
    QString suffix;
    bool open = false; // an existing file to read; otherwise a file to write
};

// Offers the remembered path (its environment-variable references expanded, at most 260
// characters) in a file dialog owned by parent; on OK stores the chosen path under the same
// value and returns it. nullopt when cancelled (nothing stored).
std::optional<QString> ChooseOverviewFile(QWidget *parent, const OverviewFileChoice &choice);
// A folder of the file system, chosen in a folder dialog with the title; nullopt when
// cancelled. Nothing is remembered.
std::optional<QString> ChooseOverviewFolder(QWidget *parent, const QString &title);
// The program's filter form turned into the file dialog's: "Name (*.x) | *.x||" gives
// "Name (*.x)".
QString OverviewFileFilter(const QString &filter);
