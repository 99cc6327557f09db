// Fuzz driver: the program's command line, one argument a line of the input (UTF-8), parsed
// into the start-up settings.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "browser/shell/command_line.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::String text = fuzz::TextOf(data, size);
    std::vector<platform::String> arguments;
    std::u16string_view rest = text.view();
    while (!rest.empty() && arguments.size() < 64) {
        const size_t end = rest.find(u'\n');
        arguments.emplace_back(rest.substr(0, end));
        if (end == std::u16string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    browser::StartupSettings settings;
    (void)browser::ParseCommandLine(arguments, settings);
    return 0;
}
