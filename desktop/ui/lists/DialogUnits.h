#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// Dialog units in pixels, as the window system derives them from a dialog's font: a quarter of
// the average width of the letters A-Z and a-z across, an eighth of the font's height down. The
// item lists and their panes place their controls by the templates' coordinates with them.
QSize DialogUnitSize(const QFont &font, int cx, int cy);
QRect DialogUnitRect(const QFont &font, int x, int y, int cx, int cy);
