#include <emscripten.h>

#include <cstdlib>

#include "engine/storage/local_storage_pref_store.h"

namespace engine::storage {

namespace {
constexpr const char* kPrefix = "tidyshelf.pref.";

// Every stored pair as "key\nvalue\n" records (values are tagged "i:" or "s:").
// clang-format off
EM_JS(char*, tidyshelf_prefs_dump, (const char* prefix), {
    const p = UTF8ToString(prefix);
    let out = "";
    try {
        for (let i = 0; i < localStorage.length; i++) {
            const k = localStorage.key(i);
            if (k && k.startsWith(p)) {
                const v = localStorage.getItem(k) || "";
                out += encodeURIComponent(k.substring(p.length)) + "\n" + encodeURIComponent(v) + "\n";
            }
        }
    } catch (e) {
    }
    return stringToNewUTF8(out);
});
// clang-format on

// clang-format off
EM_JS(int, tidyshelf_prefs_write, (const char* key, const char* value, int remove), {
    try {
        if (remove)
            localStorage.removeItem(UTF8ToString(key));
        else
            localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

LocalStoragePrefStore::LocalStoragePrefStore() {
    char* dump = tidyshelf_prefs_dump(kPrefix);
    std::string text = dump ? dump : "";
    std::free(dump);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t a = text.find('\n', pos);
        if (a == std::string::npos) break;
        size_t b = text.find('\n', a + 1);
        if (b == std::string::npos) break;
        std::string key = Unescape(text.substr(pos, a - pos));
        std::string value = Unescape(text.substr(a + 1, b - a - 1));
        pos = b + 1;
        if (value.rfind("i:", 0) == 0)
            values_[key] = std::atoi(value.c_str() + 2);
        else if (value.rfind("s:", 0) == 0)
            values_[key] = value.substr(2);
    }
}

bool LocalStoragePrefStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

int LocalStoragePrefStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

std::string LocalStoragePrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
    return std::get<std::string>(it->second);
}

void LocalStoragePrefStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_.insert(key);
}

void LocalStoragePrefStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_.insert(key);
}

void LocalStoragePrefStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    dirty_.insert(key);
}

void LocalStoragePrefStore::DeleteAll() {
    for (auto& [key, value] : values_) dirty_.insert(key);
    values_.clear();
}

bool LocalStoragePrefStore::Save() {
    bool ok = true;
    for (auto it = dirty_.begin(); it != dirty_.end();) {
        std::string storageKey = std::string(kPrefix) + *it;
        auto v = values_.find(*it);
        bool written;
        if (v == values_.end()) {
            written = tidyshelf_prefs_write(storageKey.c_str(), "", 1) != 0;
        } else {
            std::string tagged = std::holds_alternative<int>(v->second)
                                     ? "i:" + std::to_string(std::get<int>(v->second))
                                     : "s:" + std::get<std::string>(v->second);
            written = tidyshelf_prefs_write(storageKey.c_str(), tagged.c_str(), 0) != 0;
        }
        // A full storage quota keeps the key pending for the next Save.
        if (written)
            it = dirty_.erase(it);
        else {
            ok = false;
            ++it;
        }
    }
    return ok;
}

}  // namespace engine::storage
