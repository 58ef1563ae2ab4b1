#pragma once

#include "hvprint/PrintEngineApi.h"

#include <QString>

#include <optional>

class QPrinter;

namespace hvprint {

// The printer a job was given: a CUPS queue name (empty: the default printer) and the settings
// that came with it.
struct PrinterChoice {
    QString device;
    std::optional<DevMode> devMode;

    // DMORIENT_PORTRAIT or DMORIENT_LANDSCAPE when the settings fix the orientation, else 0.
    int orientation() const
    {
        return devMode && (devMode->dmFields & DM_ORIENTATION) ? devMode->dmOrientation : 0;
    }
    // Points `printer` at the chosen queue when it exists, else at the default printer; false
    // when there is no printer at all.
    bool apply(QPrinter &printer) const;
};

} // namespace hvprint
