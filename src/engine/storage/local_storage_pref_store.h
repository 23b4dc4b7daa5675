// Preference store over the browser's localStorage (web build).
//
// Values live in memory for Get/Set; Save() writes the changed keys through to
// localStorage, which the browser keeps across reloads and restarts. Keys are prefixed
// "tidyshelf.pref." and values tagged with their type, so ints and texts stay apart.
#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>

#include "engine/core/ports.h"

namespace engine::storage {

class LocalStoragePrefStore : public PrefStore {
  public:
    LocalStoragePrefStore();
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;

  private:
    std::map<std::string, std::variant<int, std::string>> values_;
    std::set<std::string> dirty_;
};

}  // namespace engine::storage
