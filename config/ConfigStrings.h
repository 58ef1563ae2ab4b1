#pragma once

#include <QString>

// The tool's string table; an unknown id gives an empty string.
QString LoadConfigString(int nID);
