/*
 * Stores, finds and clears secrets through libsecret's blocking calls. Each function first refuses
 * text that a C string cannot carry, then hands the call's error to `Succeeded`, which logs and
 * frees it.
 */
#include "engine/io/internal/keyring.h"

#include <libsecret/secret.h>

#include "engine/object/log.h"

namespace engine::detail::Keyring {
namespace {

constexpr const char* kNameAttribute = "name";

// All three calls must use this schema and attribute; a secret stored under another schema name
// would not be found.
const SecretSchema kSchema{
    .name = "org.brindlemoor.Client",
    .flags = SECRET_SCHEMA_NONE,
    .attributes = {{kNameAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}},
};

/// Takes over the error, if there is one.
bool Succeeded(GError* error) {
    if (!error) return true;
    Log::Info("The keyring is not available: {0}", error->message);
    g_error_free(error);
    return false;
}

/// The library works with C strings in UTF-8.
bool IsStorable(std::string_view text) {
    // The length variant also refuses a NUL inside the text, at which `c_str()` would end early.
    return text.empty() || g_utf8_validate_len(text.data(), text.size(), nullptr);
}

}  // namespace

std::optional<std::string> Get(std::string_view name) {
    if (!IsStorable(name)) return {};
    GError* error = nullptr;
    char* found =
        secret_password_lookup_sync(&kSchema, nullptr, &error, kNameAttribute, std::string(name).c_str(), nullptr);
    // A null result without an error means that there is no such secret.
    if (!Succeeded(error) || !found) return {};
    std::string secret = found;
    secret_password_free(found);
    return secret;
}

bool Set(std::string_view name, std::string_view secret) {
    if (!IsStorable(name) || !IsStorable(secret)) return false;
    GError* error = nullptr;
    const bool stored = secret_password_store_sync(
        &kSchema, SECRET_COLLECTION_DEFAULT, Format("Brindlemoor: {0}", name).c_str(), std::string(secret).c_str(),
        nullptr, &error, kNameAttribute, std::string(name).c_str(), nullptr);
    return Succeeded(error) && stored;
}

bool Remove(std::string_view name) {
    if (!IsStorable(name)) return false;
    GError* error = nullptr;
    secret_password_clear_sync(&kSchema, nullptr, &error, kNameAttribute, std::string(name).c_str(), nullptr);
    // Whether anything was cleared is not looked at, so removing an absent secret succeeds.
    return Succeeded(error);
}

}  // namespace engine::detail::Keyring
