// hvmkdb: generates a new desktop database from the embedded schema and stored queries.
//   hvmkdb --out FILE [--level 2020|pre2020] [--seed]

#include "DesktopDatabase.h"

#include "hvdb/DaoException.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: hvmkdb --out FILE [--level 2020|pre2020] [--seed]\n");
    return 2;
}

} // namespace

// Exit codes are 2 for a bad command line, 1 for a failed creation and 0 for success.
int main(int argc, char **argv)
{
    QString out;
    hvmkdb::SchemaLevel level = hvmkdb::SchemaLevel::Current;
    bool seed = false;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        // An option that needs a value but comes last fails the i + 1 test, matches no other
        // branch and ends in the usage message. When an option is repeated, the last value wins.
        if (std::strcmp(arg, "--out") == 0 && i + 1 < argc) {
            out = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(arg, "--level") == 0 && i + 1 < argc) {
            const char *value = argv[++i];
            if (std::strcmp(value, "2020") == 0)
                level = hvmkdb::SchemaLevel::Current;
            else if (std::strcmp(value, "pre2020") == 0)
                level = hvmkdb::SchemaLevel::Pre2020;
            else
                return usage();
        } else if (std::strcmp(arg, "--seed") == 0) {
            seed = true;
        } else {
            return usage();
        }
    }
    // Catches both a missing --out and one given an empty string.
    if (out.isEmpty())
        return usage();

    try {
        // An existing file is not overwritten; that case arrives below as a CDaoException and is
        // printed with its error code.
        hvmkdb::createDesktopDatabase(out, level, seed);
    } catch (const hvdb::CDaoException &e) {
        std::fprintf(stderr, "hvmkdb: %d: %s\n", e.code(), e.description().toUtf8().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "hvmkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
