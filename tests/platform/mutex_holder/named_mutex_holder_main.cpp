// A second process for the named mutex tests: takes the mutex named by its argument, says
// "held <code>" on stdout, then obeys lines on stdin: "release" releases it (answering
// "released"), "quit" or the end of the input ends the process without releasing.
#include <iostream>
#include <string>

#include "platform/named_mutex.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::unique_ptr<platform::NamedMutex> mutex = platform::NamedMutex::Open(platform::String::FromUtf8(argv[1]));
    if (!mutex) return 3;
    const platform::MutexWait code = mutex->Wait(-1);
    std::cout << "held " << static_cast<uint32_t>(code) << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "release") {
            std::cout << (mutex->Release() ? "released" : "not owned") << std::endl;
        } else if (line == "quit") {
            break;
        }
    }
    // Ends without releasing an ownership it still has: the mutex is left abandoned.
    std::_Exit(0);
}
