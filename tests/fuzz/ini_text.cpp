// Fuzz driver: INI texts and configuration texts: the generic reader with each bare-line mode
// into a key map (printed again), and the configuration store's reader (each value a literal).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "project/config_store.h"
#include "util/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::String text = fuzz::TextOf(data, size);
    for (const uint32_t mode : {CNIniFile::kSkipBareLines, CNIniFile::kBareLineIsKey}) {
        CNIniFileToMap map(mode, mode == CNIniFile::kSkipBareLines);
        std::vector<platform::String> sections;
        (void)map.Parse(text.view(), u"", CNIniFile::kFilterEquals, &map, &sections);
        (void)map.ToText();
    }
    CONFIGS store;
    const CNIniFile reader(CNIniFile::kSkipBareLines, false);
    (void)reader.Parse(text.view(), u"", CNIniFile::kFilterEquals, &store, nullptr);
    return 0;
}
