/*
 * Builds a page with two independent groups of radio buttons and exchanges each group with one
 * integer member. The helper radioGroup fills a list of buttons in the order given, and
 * DoDataExchange hands that list to DDX_Radio, so the order in the constructor fixes the meaning
 * of the stored numbers.
 */
#include "QuickenDlg.h"

#include "ConfigIds.h"
#include "DataExchange.h"
#include "DialogControls.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QGroupBox *radioGroup(QWidget *parent, const QString &title,
                      const std::initializer_list<std::pair<int, const char *>> &buttons,
                      QList<QRadioButton *> &group)
{
    auto *box = new QGroupBox(title, parent);
    box->setAccessibleName(title);
    auto *layout = new QVBoxLayout(box);
    for (const auto &[id, text] : buttons) {
        // The box is the parent of its buttons, and Qt makes radio buttons exclusive among
        // siblings, so a choice in one group leaves the other alone.
        group << NewRadio(box, id, QString::fromLatin1(text));
        layout->addWidget(group.last());
    }
    return box;
}

} // namespace

CQuickenDlg::CQuickenDlg() : CConfigPage(IDD, QStringLiteral("Quicken"))
{
    auto *layout = new QVBoxLayout(this);
    // Index 0 is "Don't create" and 1 is separate files; inserting or swapping entries would
    // change what saved values mean.
    layout->addWidget(radioGroup(
        this, QStringLiteral("Quicken Interchange Files (QIF) for expense entries"),
        {{IDC_QIF_INTEGRATE, "Don't create"},
         {IDC_QIF_SEPARATE_FILES, "Separate QIF files for each account (Quicken-compatible)"}},
        m_qifIntegrate));
    layout->addWidget(
        radioGroup(this, QStringLiteral("Include in QIF file(s)"),
                   {{IDC_QIF_FILES_TO_INCLUDE, "All transactions"},
                    {IDC_QIF_NEW_ONLY, "Only new and changed transactions since last HotSync"}},
                   m_qifFilesToInclude));
    layout->addStretch(1);
}

void CQuickenDlg::DoDataExchange(CDataExchange &dx)
{
    DDX_Radio(dx, m_qifIntegrate, m_nQIFIntegrate);
    DDX_Radio(dx, m_qifFilesToInclude, m_nQIFFilesToInclude);
}
