#pragma once

#include <QObject>

// The application's message pre-translation: installed on the application object, it
// translates keys through the accelerator table of the innermost host of the focused widget,
// before that widget sees them. (A window that wants the first look at every press, as the
// splash screen does, installs its own filter on the application while it is shown.)
class CAppEventFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Installs one filter on the running application (again: nothing).
    static void Install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
