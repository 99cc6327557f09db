// The secret store over libsecret's synchronous calls. Every entry carries the program's own
// schema, so a search never sees another program's secrets; the password is only ever held in
// libsecret's secure memory and in the caller's string. The library is opened with the first
// call (secret_library.h): without it the store is unreachable.
#include "platform/secret_store.h"

#include <algorithm>
#include <string>

#include "platform/secret_library.h"

namespace platform {
namespace {

const SecretSchema* DownloadSchema() {
    static const SecretSchema schema = {
        "org.trellane.Browser.DownloadCredentials",
        SECRET_SCHEMA_NONE,
        {
            {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"realm", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"kind", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

// The attribute table of a key (without the user); the caller unrefs it.
GHashTable* KeyAttributes(const SecretKey& key, const std::string* user = nullptr) {
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(table, g_strdup("server"), g_strdup(key.server.ToUtf8().c_str()));
    g_hash_table_insert(table, g_strdup("realm"), g_strdup(key.realm.ToUtf8().c_str()));
    g_hash_table_insert(table, g_strdup("kind"), g_strdup(key.kind == SecretKind::Proxy ? "proxy" : "server"));
    if (user) g_hash_table_insert(table, g_strdup("user"), g_strdup(user->c_str()));
    return table;
}

// A failed call's error goes away unread: its text could name the server but says nothing the
// caller acts on.
bool Failed(GError*& error) {
    if (!error) return false;
    g_error_free(error);
    error = nullptr;
    return true;
}

}  // namespace

SecretStatus LookupSecret(const SecretKey& key, String& user, String& password) {
    const detail::SecretFunctions* library = detail::Secret();
    if (library == nullptr) return SecretStatus::Unreachable;
    GHashTable* attributes = KeyAttributes(key);
    GError* error = nullptr;
    GList* found = library->password_searchv_sync(
        DownloadSchema(), attributes, static_cast<SecretSearchFlags>(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS),
        nullptr, &error);
    g_hash_table_unref(attributes);
    if (Failed(error)) return SecretStatus::Unreachable;
    SecretStatus status = SecretStatus::NotFound;
    if (found) {
        auto* item = static_cast<SecretRetrievable*>(found->data);
        SecretValue* secret = library->retrievable_retrieve_secret_sync(item, nullptr, &error);
        if (Failed(error)) {
            status = SecretStatus::Unreachable;
        } else if (secret) {
            GHashTable* itemAttributes = library->retrievable_get_attributes(item);
            const auto* name = static_cast<const char*>(g_hash_table_lookup(itemAttributes, "user"));
            const char* text = library->value_get_text(secret);
            if (text) {
                user = String::FromUtf8(name ? name : "");
                password = String::FromUtf8(text);
                status = SecretStatus::Found;
            }
            g_hash_table_unref(itemAttributes);
            library->value_unref(secret);
        }
    }
    g_list_free_full(found, library->object_unref);
    return status;
}

bool StoreSecret(const SecretKey& key, const String& user, const String& password) {
    const detail::SecretFunctions* library = detail::Secret();
    if (library == nullptr) return false;
    // One entry per key: an entry saved under another user name goes first.
    ForgetSecret(key);
    const std::string userText = user.ToUtf8();
    GHashTable* attributes = KeyAttributes(key, &userText);
    const std::string label = "Trellane browser: " + key.server.ToUtf8();
    std::string secret = password.ToUtf8();
    GError* error = nullptr;
    const gboolean stored = library->password_storev_sync(DownloadSchema(), attributes, SECRET_COLLECTION_DEFAULT,
                                                          label.c_str(), secret.c_str(), nullptr, &error);
    std::fill(secret.begin(), secret.end(), '\0');
    g_hash_table_unref(attributes);
    return !Failed(error) && stored;
}

bool ForgetSecret(const SecretKey& key) {
    const detail::SecretFunctions* library = detail::Secret();
    if (library == nullptr) return false;
    GHashTable* attributes = KeyAttributes(key);
    GError* error = nullptr;
    const gboolean cleared = library->password_clearv_sync(DownloadSchema(), attributes, nullptr, &error);
    g_hash_table_unref(attributes);
    return !Failed(error) && cleared;
}

}  // namespace platform
