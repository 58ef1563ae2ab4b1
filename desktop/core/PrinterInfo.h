#pragma once

#include <QString>

// One printer of this computer (a print queue) as Print Setup describes it.
struct CPrinterInfo {
    enum State { Idle, Active, Aborted, Error };

    QString name; // the queue name: the device that reports print to
    State state = Idle;
    QString makeAndModel;
    QString location;
    QString description;
    bool isDefault = false;
};
