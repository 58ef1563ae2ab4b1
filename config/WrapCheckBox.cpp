/*
 * Pairs a check box without text with a word-wrapping label, since QCheckBox does not wrap its own
 * text. An event filter on the label passes left clicks on to the box, so both parts act as one
 * control.
 */
#include "WrapCheckBox.h"

#include "DialogControls.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

CWrapCheckBox::CWrapCheckBox(QWidget *parent, int nID, const QString &text)
    : QWidget(parent), m_pBox(NewCheck(this, nID, QString())), m_pText(new QLabel(text, this))
{
    // The box has no text of its own, so assistive tools get the name from here.
    m_pBox->setAccessibleName(text);
    m_pText->setWordWrap(true);
    m_pText->setBuddy(m_pBox);
    m_pText->installEventFilter(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pBox, 0, Qt::AlignTop);
    layout->addWidget(m_pText, 1);
}

bool CWrapCheckBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pText && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_pBox->isEnabled()) {
        m_pBox->setFocus(Qt::MouseFocusReason);
        // click() toggles the box and emits its signals just as a direct click would, which
        // setChecked() would not do.
        m_pBox->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
