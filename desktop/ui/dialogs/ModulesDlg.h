#pragma once

#include "resources/ControlIds.h"
#include "ui/dialogs/ModuleTable.h"
#include "ui/framework/Dialog.h"

class QTreeWidget;

// Lists the program files the program depends on, where they were found, their versions,
// sizes and dates.
class CModulesDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_MODULES;

    explicit CModulesDlg(QWidget *pParentWnd = nullptr);

    // The modules to list and the folders to search (defaults: the desktop program's).
    QStringList m_names;
    QStringList m_folders;

    // The list's texts of one record, column by column.
    static QStringList ColumnTexts(const CModuleTable::Record &r);
    static QString FormatDate(const QDateTime &t); // "%B %d, %Y"

    // The column of the found paths.
    static constexpr int kPathColumn = 1;

protected:
    bool OnInitDialog() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FitColumns(QTreeWidget *list);
    void FitPathColumn(QTreeWidget *list);
};
