// Fuzz driver: the addresses and realms of downloads that ask for credentials (first line the
// address, the rest the realm), turned into the secret store's key and the dialog's site text,
// for a server and for a proxy.
#include <cstddef>
#include <cstdint>

#include "browser/files/download_credentials.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::String text = fuzz::TextOf(data, size);
    const std::u16string_view all = text.view();
    const size_t line = all.find(u'\n');
    const platform::String url(all.substr(0, line));
    const platform::String realm(line == std::u16string_view::npos ? std::u16string_view() : all.substr(line + 1));
    for (const project::WebAuthTarget target : {project::WebAuthTarget::Server, project::WebAuthTarget::Proxy}) {
        (void)browser::CredentialKeyOf(url, realm, target);
        (void)browser::CredentialSiteText(url, target);
    }
    return 0;
}
