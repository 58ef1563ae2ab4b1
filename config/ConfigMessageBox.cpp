/*
 * Blocks on a warning box whose single OK button is both the default and the escape button, so
 * Enter, Escape and closing the window end alike.
 */
#include "ConfigMessageBox.h"

#include "ConfigIds.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

int ConfigMessageBox(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                    QMessageBox::NoButton, parent);
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    ok->setObjectName(QString::number(IDOK));
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return IDOK;
}
