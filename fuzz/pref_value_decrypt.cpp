// The preference value decryptor and the typed reads on top of it: a damaged
// stored value reads as the default or as a number, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/files/DataDir.h"
#include "engine/prefs/PrefStore.h"
#include "game/data/CryptoPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        eng::DataDir::setPath(std::filesystem::temp_directory_path() /
                              ("fuzz_pref_value_" + std::to_string(::getpid())));
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(eng::DataDir::path(), ec);
        });
        return true;
    }();
    (void)ready;
    std::string stored(reinterpret_cast<const char*>(data), size);
    if (auto plain = CryptoPrefs::Decrypt(stored)) {
        // What decrypts must encrypt back to a text that decrypts the same.
        auto again = CryptoPrefs::Decrypt(CryptoPrefs::Encrypt(*plain));
        if (!again || *again != *plain) __builtin_trap();
    }
    eng::PrefStore::setString(CryptoPrefs::GetHash("value"), stored);
    CryptoPrefs::GetInt("value", 7);
    CryptoPrefs::GetFloat("value", 0.5f);
    CryptoPrefs::GetBool("value", false);
    CryptoPrefs::GetString("value", "default");
    return 0;
}
