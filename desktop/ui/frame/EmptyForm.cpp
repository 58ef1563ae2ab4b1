/*
 * Builds a column of word-wrapped labels from a fixed list of lines: a bold heading, then indented
 * reasons. The text is set once in the constructor, so the pane needs no refresh.
 */
#include "ui/frame/EmptyForm.h"

#include <QLabel>
#include <QVBoxLayout>

CEmptyForm::CEmptyForm(QWidget *parent) : CView(parent)
{
    setObjectName(QStringLiteral("form%1").arg(IDD));
    static const char *const kLines[] = {
        "No database is open. Possible reasons include:",
        "1. You are not logged on.",
        "2. Database file does not exist or cannot otherwise be found.",
        "3. Database may be open by you or another user in exclusive mode using either another "
        "program or Microsoft Access. Close the database file if it is open in another "
        "application then restart this application.",
        "4. Database file is from an older version that cannot be understood. You may need to "
        "re-run the upgrade procedure.",
        "5. Database file may need repair. You can repair it from the Tools menu.",
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(10);
    // The first line is the heading; clearing the flag sends the five numbered lines to the indent
    // branch.
    bool first = true;
    for (const char *line : kLines) {
        auto *label = new QLabel(QString::fromLatin1(line), this);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (first) {
            QFont f = label->font();
            f.setBold(true);
            label->setFont(f);
            first = false;
        } else {
            label->setIndent(16);
        }
        // The cap wraps long reasons at 560 pixels even in a wide pane.
        label->setMaximumWidth(560);
        layout->addWidget(label);
    }
    // The stretch takes the spare height, so the lines stay together at the top.
    layout->addStretch(1);
}
