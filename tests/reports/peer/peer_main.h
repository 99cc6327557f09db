// The one main of our loopback report servers as programs of their own: the port goes to the
// file named by the only argument (written whole under a temporary name, then renamed), so that
// a test can wait for the file and read it; then the server serves until the process is ended.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace reporttest {

inline int ServeUntilEnded(uint16_t port, int argc, char** argv, const char* usage) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    const std::string target = argv[1];
    const std::string temporary = target + ".part";
    {
        std::ofstream out(temporary);
        out << port << "\n";
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) return 1;
    for (;;) pause();
}

}  // namespace reporttest
