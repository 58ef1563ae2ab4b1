#pragma once

// The compiled string table (generated from resources/strings.txt).
struct ConduitStringEntry {
    int id;
    const char *text; // UTF-8
};

extern const ConduitStringEntry kConduitStrings[];
extern const int kConduitStringCount;
