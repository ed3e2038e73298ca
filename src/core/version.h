#pragma once
// "--version" on every program: answered before any window or display is needed.
#include <cstdio>
#include <cstring>

inline bool ZeigeVersion(int argc, char **argv, const char *aProgramm)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", aProgramm, LUMADECK_VERSION);
            return true;
        }
    }
    return false;
}
