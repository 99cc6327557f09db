// The desktop's credentials prompt for downloads: look up, ask, then save or forget. It runs on
// the GUI thread only (the dialog refuses elsewhere), which is where projects are opened.
#include "browser/files/download_credentials.h"

#include "platform/credentials_form.h"

namespace browser {

using platform::String;

namespace {

// Scheme, host and port of an address; the port the scheme's own when none is written.
struct Origin {
    String scheme;
    String host;
    String port;
};

Origin OriginOf(const String& url) {
    Origin origin;
    const int schemeEnd = url.Find(u"://");
    if (schemeEnd <= 0) return origin;
    origin.scheme = url.Left(schemeEnd);
    origin.scheme.MakeLower();
    String authority = url.Mid(schemeEnd + 3);
    const int end = authority.FindOneOf(u"/?#");
    if (end >= 0) authority = authority.Left(end);
    // User information in the address is no part of the site.
    const int at = authority.ReverseFind(u'@');
    if (at >= 0) authority = authority.Mid(at + 1);
    const int colon = authority.ReverseFind(u':');
    const int bracket = authority.ReverseFind(u']');
    if (colon >= 0 && colon > bracket) {
        origin.host = authority.Left(colon);
        origin.port = authority.Mid(colon + 1);
    } else {
        origin.host = authority;
    }
    origin.host.MakeLower();
    if (origin.port.IsEmpty()) origin.port = origin.scheme == u"https" ? String(u"443") : String(u"80");
    return origin;
}

class DesktopCredentialPrompt final : public project::WebCredentialPrompt {
public:
    bool AskCredentials(const String& url, const String& realm, project::WebAuthTarget target, String& user,
                        String& password) override {
        const platform::SecretKey key = CredentialKeyOf(url, realm, target);
        platform::CredentialsFormFields fields;
        fields.site = CredentialSiteText(url, target);
        fields.realm = realm;
        const platform::SecretStatus saved = platform::LookupSecret(key, fields.user, fields.password);
        fields.savePassword = saved == platform::SecretStatus::Found;
        fields.saveAvailable = saved != platform::SecretStatus::Unreachable;
        if (!platform::RunCredentialsForm(fields)) return false;
        if (fields.savePassword) {
            platform::StoreSecret(key, fields.user, fields.password);
        } else if (saved == platform::SecretStatus::Found) {
            // The user unticked the box: what was kept goes.
            platform::ForgetSecret(key);
        }
        user = fields.user;
        password = fields.password;
        return true;
    }
};

}  // namespace

platform::SecretKey CredentialKeyOf(const String& url, const String& realm, project::WebAuthTarget target) {
    const Origin origin = OriginOf(url);
    platform::SecretKey key;
    // A proxy's credentials hold for every address reached through it.
    if (target == project::WebAuthTarget::Server)
        key.server = origin.scheme + u"://" + origin.host + u":" + origin.port;
    key.realm = realm;
    key.kind = target == project::WebAuthTarget::Proxy ? platform::SecretKind::Proxy : platform::SecretKind::Server;
    return key;
}

String CredentialSiteText(const String& url, project::WebAuthTarget target) {
    const Origin origin = OriginOf(url);
    const String site = origin.host + u":" + origin.port;
    return target == project::WebAuthTarget::Proxy ? String(u"the proxy server on the way to ") + site : site;
}

void InstallDownloadCredentialPrompt() {
    static DesktopCredentialPrompt prompt;
    project::SetWebCredentialPrompt(&prompt);
}

}  // namespace browser
