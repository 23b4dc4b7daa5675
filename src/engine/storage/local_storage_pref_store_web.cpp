/*
 * Keeps preferences in memory and mirrors them to localStorage through two small JavaScript
 * functions. The constructor loads every prefixed pair once; after that the getters and setters
 * touch just the map, and changed keys collect in dirty_ until Save writes them. Changes that were
 * not saved are lost when the page goes away.
 */
#include <emscripten.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/storage/local_storage_pref_store.h"
#include "engine/storage/stored_values.h"

namespace engine::storage {

namespace {
constexpr const char* kPrefix = "tidyshelf.pref.";

// Every stored pair as "key\nvalue\n" records (values are tagged "i:" or "s:").
// clang-format off
EM_JS(char*, tidyshelf_prefs_dump, (const char* prefix), {
    const p = UTF8ToString(prefix);
    let out = "";
    try {
        // An exception, for instance from blocked storage, ends the scan and keeps the pairs
        // gathered so far.
        for (let i = 0; i < localStorage.length; i++) {
            const k = localStorage.key(i);
            if (k && k.startsWith(p)) {
                const v = localStorage.getItem(k) || "";
                // Percent-encoding turns a newline inside a key or value into "%0A", so the raw
                // newlines can serve as separators.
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
        // Exceptions such as an exceeded quota become a 0 here, which Save treats as not written.
        return 0;
    }
});
// clang-format on

}  // namespace

LocalStoragePrefStore::LocalStoragePrefStore() {
    char* dump = tidyshelf_prefs_dump(kPrefix);
    std::string text = dump ? dump : "";
    // The dump was allocated on the C heap by stringToNewUTF8 and belongs to the caller; the text
    // has already been copied out of it.
    std::free(dump);
    values_ = DecodeStoreDump(text, [](const std::string& key) {
        engine::Log::Warning("prefs: the stored value of \"" + key + "\" is damaged; its default is used");
    });
}

bool LocalStoragePrefStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

int LocalStoragePrefStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    // A value of the other type also yields the default, so HasKey can be true while GetInt
    // returns defaultValue. GetString mirrors this.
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
    // The key is marked even if it is not in memory; Save takes a dirty key without a value as a
    // removal.
    dirty_.insert(key);
}

void LocalStoragePrefStore::DeleteAll() {
    // Keys must be marked before the map is cleared, or Save would not know which entries to
    // remove.
    for (auto& [key, value] : values_) dirty_.insert(key);
    values_.clear();
}

bool LocalStoragePrefStore::Save() {
    bool ok = true;
    // One failed key does not stop the others. The loop advances through erase or the explicit
    // increment, because erasing invalidates the current iterator. A key set and then deleted
    // between saves costs a single removal.
    for (auto it = dirty_.begin(); it != dirty_.end();) {
        std::string storageKey = std::string(kPrefix) + *it;
        auto v = values_.find(*it);
        bool written;
        if (v == values_.end()) {
            written = tidyshelf_prefs_write(storageKey.c_str(), "", 1) != 0;
        } else {
            const std::string tagged = EncodeTaggedValue(v->second);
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
