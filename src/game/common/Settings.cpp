#include "game/common/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/file_bytes.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace common {

namespace {
using json = nlohmann::ordered_json;

struct SettingsStore {
    bool loaded = false;
    json root = json::object();
    std::string error;
};

void Merge(json& into, const json& patch) {
    if (!patch.is_object() || !into.is_object()) {
        into = patch;
        return;
    }
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (into.contains(it.key()) && into[it.key()].is_object() && it.value().is_object())
            Merge(into[it.key()], it.value());
        else
            into[it.key()] = it.value();
    }
}

bool MergeFile(SettingsStore& s, const std::string& path) {
    const std::optional<std::string> text = engine::ReadFileBytes(path);
    if (!text) {
        s.error = "settings: cannot read " + path;
        return false;
    }
    json parsed = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        s.error = "settings: " + path + " is not a JSON object";
        return false;
    }
    Merge(s.root, parsed);
    return true;
}

SettingsStore& Store() {
    auto& s = engine::World::Current().Service<SettingsStore>();
    if (s.loaded) return s;
    s.loaded = true;
    std::error_code ec;
    std::vector<std::string> files;
    for (auto& entry : std::filesystem::directory_iterator(engine::Resources::PathOf("data/settings"), ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    for (auto& f : files)
        if (!MergeFile(s, f)) break;
    if (const char* extra = std::getenv("TIDYSHELF_SETTINGS"); extra && *extra && s.error.empty())
        MergeFile(s, extra);
    if (!s.error.empty()) engine::Log::Error(s.error);
    return s;
}
}  // namespace

const json& Settings::Root() {
    return Store().root;
}

const json& Settings::Get(const std::string& dottedKey) {
    static const json kNull;
    const json* node = &Root();
    size_t start = 0;
    while (start <= dottedKey.size()) {
        size_t dot = dottedKey.find('.', start);
        std::string part =
            dottedKey.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object() || !node->contains(part)) return kNull;
        node = &(*node)[part];
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return *node;
}

std::string Settings::Text(const std::string& key, const std::string& def) {
    const json& v = Get(key);
    return v.is_string() ? v.get<std::string>() : def;
}

int Settings::Int(const std::string& key, int def) {
    const json& v = Get(key);
    return v.is_number() ? v.get<int>() : def;
}

double Settings::Double(const std::string& key, double def) {
    const json& v = Get(key);
    return v.is_number() ? v.get<double>() : def;
}

bool Settings::Bool(const std::string& key, bool def) {
    const json& v = Get(key);
    return v.is_boolean() ? v.get<bool>() : def;
}

const std::string& Settings::LoadError() {
    return Store().error;
}

void Settings::Patch(const json& patch) {
    Merge(Store().root, patch);
}

}  // namespace common
