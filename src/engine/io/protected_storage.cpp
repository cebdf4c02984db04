/*
 * Keeps secrets in the keyring where that is allowed and works, and otherwise in an encrypted JSON
 * file. Each operation builds a fresh `SecretsFile`, which reads and decrypts what is on disk, and
 * writes the whole file again if something changed. The file takes precedence over the keyring, so
 * `Set` must clear the file's copy once the keyring has accepted a newer secret.
 */
#include "engine/io/protected_storage.h"

#include <algorithm>

#include "engine/codec/ascii.h"
#include "engine/codec/crypto.h"
#include "engine/codec/json.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/internal/keyring.h"
#include "engine/io/internal/set_aside.h"
#include "engine/io/path.h"
#include "engine/object/log.h"

namespace engine::ProtectedStorage {
namespace {

namespace Keyring = detail::Keyring;

// Stands unencrypted before the sealed data, and is also passed to both `Seal` and `Open`, which
// must be given the same text.
constexpr std::string_view kSignature = "BMSECRT1";

/// The encrypted file, as it is on disk at this moment.
class SecretsFile {
public:
    SecretsFile() {
        try {
            if (File::Exists(path)) Read();
        } catch (const Error& error) {
            // Starts empty after a failure. If the damaged file is still in its place, `Save`
            // refuses, so that it is not overwritten.
            secrets = Json::Object();
            writable = detail::SetAside(path, error.what());
        }
    }

    std::optional<std::string> Get(std::string_view name) const {
        const Json* secret = secrets.Find(name);
        if (!secret) return {};
        // Secrets are held as Base64, since they may contain bytes that are not valid JSON text.
        return std::string(AsText(Base64::Decode(secret->AsText())));
    }

    bool Set(std::string_view name, std::string_view secret) {
        secrets.Set(name, Base64::Encode(secret));
        return Save();
    }

    // An absent name counts as removed, and the file is not written.
    bool Remove(std::string_view name) { return !secrets.Remove(name) || Save(); }

private:
    // Checks the signature, then the key, and only then decrypts what follows the signature, so
    // that the log tells which of them failed.
    void Read() {
        const Bytes contents = File::Read(path);
        if (!AsText(contents).starts_with(kSignature)) throw CodecError("its signature is wrong");
        const auto key = StoredKey();
        if (!key) throw CodecError("its key is lost");
        secrets = Json::Parse(AsText(Aes::Open(*key, ByteView(contents).subspan(kSignature.size()), kSignature)));
    }

    bool Save() const {
        if (!writable) return false;
        try {
            // A new key cannot orphan a readable file: had one existed without its key, the
            // constructor would have set it aside or cleared `writable`. The key is written before
            // the data that needs it.
            if (!StoredKey()) File::Write(keyPath, SecureRandomBytes(sizeof(Aes::Key)), FileAccess::OwnerOnly);
            const Bytes sealed =
                Aes::Seal(StoredKey().value(), SecureRandomBytes(Aes::kNonceSize), secrets.ToString(), kSignature);
            File::Write(path, std::string(kSignature).append(AsText(sealed)), FileAccess::OwnerOnly);
            return true;
        } catch (const Error& error) {
            Log::Error("The protected storage was not saved. {0}", error.what());
            return false;
        }
    }

    std::optional<Aes::Key> StoredKey() const {
        const Bytes stored = File::Exists(keyPath) ? File::Read(keyPath) : Bytes();
        Aes::Key key{};
        // A missing file reads as empty, so it and a file of the wrong length both count as no
        // key.
        if (stored.size() != key.size()) return {};
        std::ranges::copy(stored, key.begin());
        return key;
    }

    const std::string path = Path::Join(DataFolders::Persistent(), "secrets.bin");
    const std::string keyPath = Path::Join(DataFolders::Settings(), "secrets.key");
    Json secrets = Json::Object();
    bool writable = true;
};

bool MayUseKeyring() {
    return !DataFolders::IsSelfContained();
}

}  // namespace

// A secret stays in the file only while the keyring has not taken a later one, so the file is asked first.
std::optional<std::string> Get(std::string_view name) {
    if (auto secret = SecretsFile().Get(name)) return secret;
    return MayUseKeyring() ? Keyring::Get(name) : std::nullopt;
}

bool Set(std::string_view name, std::string_view secret) {
    // An older copy left in the file would hide the new secret from `Get`, so the answer depends
    // on its removal.
    if (MayUseKeyring() && Keyring::Set(name, secret)) return SecretsFile().Remove(name);
    // The keyring may still hold an older secret, but `Get` finds this one first.
    return SecretsFile().Set(name, secret);
}

bool Remove(std::string_view name) {
    if (MayUseKeyring()) Keyring::Remove(name);
    return SecretsFile().Remove(name);
}

}  // namespace engine::ProtectedStorage
