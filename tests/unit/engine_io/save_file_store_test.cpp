/*
 * Checks stores that keep a named map of entries under a password, mostly the one that writes
 * encrypted files. Save and Load return a result that tests as true or false and carries an error
 * text. A missing save loads successfully as an empty map, but a wrong password or damaged file is
 * an error that leaves both the caller's map and the file untouched. The tests reach behind the
 * store by reading and writing the path from PathFor directly.
 */
#include "engine/storage/save_file_store.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using engine::SaveFileStore;
using engine::storage::FileSaveFileStore;
using engine::storage::MemorySaveFileStore;
using engine_io_test::TempDir;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncation drops the previous content, and the temporary stream closes by the end of the
// statement, so the next Load sees exactly these bytes.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Includes an empty key, a non-ASCII key and a value with a NUL inside; its length of 3 is given
// so the text is not cut at "a".
const SaveFileStore::Entries kEntries = {
    {"CURRENT_LEVEL", "0"}, {"TOTAL_COIN", "0"}, {"", "empty key"}, {"이름", std::string("a\0b", 3)}};

// Few iterations keep the many damaged-file loads quick; one test covers the default.
constexpr int kFastIterations = 1000;

TEST(FileSaveFileStore, RoundTripsWithDefaultIterations) {
    TempDir dir;
    FileSaveFileStore store(dir.file("saves"));
    EXPECT_FALSE(store.Exists("638000000000000000"));
    ASSERT_TRUE(store.Save("638000000000000000", "pa55word-17chars!", kEntries));
    EXPECT_TRUE(store.Exists("638000000000000000"));

    SaveFileStore::Entries loaded;
    auto result = store.Load("638000000000000000", "pa55word-17chars!", loaded);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(loaded, kEntries);

    const std::string file = ReadFile(store.PathFor("638000000000000000"));
    // The file opens with five readable bytes, "TSSF" and then 1; the explicit length guards the
    // comparison to exactly those.
    EXPECT_EQ(file.substr(0, 5), std::string("TSSF\x01", 5));
    EXPECT_EQ(file.find("TOTAL_COIN"), std::string::npos) << "entries must not be stored in clear";
}

// Name, password and entries are the same in both saves, so only fresh random values can make the
// files differ. Reusing a nonce with the same key would break the encryption's secrecy.
TEST(FileSaveFileStore, EverySaveUsesFreshSaltAndNonce) {
    TempDir dir;
    FileSaveFileStore store(dir.path().string(), kFastIterations);
    ASSERT_TRUE(store.Save("a", "pw", kEntries));
    const std::string first = ReadFile(store.PathFor("a"));
    ASSERT_TRUE(store.Save("a", "pw", kEntries));
    EXPECT_NE(ReadFile(store.PathFor("a")), first);
}

TEST(FileSaveFileStore, MissingFileLoadsEmpty) {
    TempDir dir;
    FileSaveFileStore store(dir.path().string(), kFastIterations);
    // The stale entry shows that a successful load replaces the map instead of adding to it.
    SaveFileStore::Entries out = {{"stale", "x"}};
    EXPECT_TRUE(store.Load("nobody", "pw", out));
    EXPECT_TRUE(out.empty());
}

TEST(FileSaveFileStore, WrongPasswordIsAnErrorAndChangesNothing) {
    TempDir dir;
    FileSaveFileStore store(dir.path().string(), kFastIterations);
    ASSERT_TRUE(store.Save("user", "right", kEntries));
    const std::string before = ReadFile(store.PathFor("user"));

    // The marker entry reveals any change to the output map: a failed load must not clear it or
    // fill it partly.
    SaveFileStore::Entries out = {{"keep", "me"}};
    auto result = store.Load("user", "wrong", out);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("password"), std::string::npos) << result.error;
    EXPECT_EQ(out, (SaveFileStore::Entries{{"keep", "me"}}));
    EXPECT_EQ(ReadFile(store.PathFor("user")), before);
}

TEST(FileSaveFileStore, DamagedFilesAreErrorsNeverCrashes) {
    TempDir dir;
    FileSaveFileStore store(dir.path().string(), kFastIterations);
    ASSERT_TRUE(store.Save("user", "pw", kEntries));
    const std::string path = store.PathFor("user");
    const std::string good = ReadFile(path);

    // An empty file counts as damaged, unlike a missing one. The third case changes only the fifth
    // byte, from 1 to 2, and leaves the rest of a good file in place.
    std::vector<std::string> damaged = {"", "TSSF", std::string("TSSF\x02", 5) + good.substr(5),
                                        "not a save file at all, but long enough to pass the size check"};
    // The fixed seed repeats the same damage on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(20240611);
    for (int i = 0; i < 60; ++i) {
        // The cut length is at most one less than the full size, so a complete, valid file is
        // never added here.
        damaged.push_back(
            good.substr(0, std::uniform_int_distribution<std::size_t>(0, good.size() - 1)(rng)));
    }
    for (int i = 0; i < 60; ++i) {
        std::string garbled = good;
        int flips = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int f = 0; f < flips; ++f) {
            std::size_t at = std::uniform_int_distribution<std::size_t>(0, good.size() - 1)(rng);
            // The range starts at 1 because XOR with 0 would leave the byte as it was.
            garbled[at] = static_cast<char>(garbled[at] ^ std::uniform_int_distribution<int>(1, 255)(rng));
        }
        damaged.push_back(garbled);
    }
    for (const std::string& bytes : damaged) {
        WriteFile(path, bytes);
        SaveFileStore::Entries out = {{"keep", "me"}};
        auto result = store.Load("user", "pw", out);
        EXPECT_FALSE(result) << "accepted a damaged file of " << bytes.size() << " bytes";
        EXPECT_FALSE(result.error.empty());
        // The map must still hold its marker, and the file its damaged bytes: a failed load
        // neither repairs nor deletes anything.
        EXPECT_EQ(out.count("keep"), 1u);
        EXPECT_EQ(ReadFile(path), bytes);
    }
}

TEST(FileSaveFileStore, FailedSaveKeepsTheOldFile) {
    TempDir dir;
    FileSaveFileStore store(dir.path().string(), kFastIterations);
    ASSERT_TRUE(store.Save("user", "pw", kEntries));
    // A folder where the temporary file goes makes the write fail before the rename.
    std::filesystem::create_directory(store.PathFor("user") + ".tmp");
    // The new data goes to the ".tmp" path first and replaces the real file only by a rename, so a
    // write that fails leaves the last good save loadable.
    auto result = store.Save("user", "pw", {{"new", "data"}});
    EXPECT_FALSE(result);
    SaveFileStore::Entries out;
    ASSERT_TRUE(store.Load("user", "pw", out));
    EXPECT_EQ(out, kEntries);
}

TEST(FileSaveFileStore, LeftoverTemporaryFileFromACrashIsIgnored) {
    TempDir dir;
    FileSaveFileStore store(dir.path().string(), kFastIterations);
    ASSERT_TRUE(store.Save("user", "pw", kEntries));
    WriteFile(store.PathFor("user") + ".tmp", "half written");
    SaveFileStore::Entries out;
    ASSERT_TRUE(store.Load("user", "pw", out));
    EXPECT_EQ(out, kEntries);
    // The leftover must not block later saves either: this one has to write over it and rename it
    // into place.
    ASSERT_TRUE(store.Save("user", "pw", {{"next", "1"}}));
    ASSERT_TRUE(store.Load("user", "pw", out));
    EXPECT_EQ(out, (SaveFileStore::Entries{{"next", "1"}}));
}

TEST(FileSaveFileStore, RejectsNamesThatLeaveTheFolder) {
    TempDir dir;
    FileSaveFileStore store(dir.file("saves"), kFastIterations);
    // Names become file names, so separators, leading dots, spaces and the empty name are refused
    // by Save and Load alike, and Exists reports false for them.
    for (const char* bad : {"", "../escape", "a/b", ".hidden", "..", "name with space"}) {
        EXPECT_FALSE(store.Save(bad, "pw", kEntries)) << bad;
        SaveFileStore::Entries out;
        EXPECT_FALSE(store.Load(bad, "pw", out)) << bad;
        EXPECT_FALSE(store.Exists(bad));
    }
    // Joined to the "saves" folder, "../escape" would land one level up, which is exactly this
    // path.
    EXPECT_FALSE(std::filesystem::exists(dir.file("escape.sav")));
}

TEST(FileSaveFileStore, Delete) {
    TempDir dir;
    FileSaveFileStore store(dir.path().string(), kFastIterations);
    ASSERT_TRUE(store.Save("user", "pw", kEntries));
    EXPECT_TRUE(store.Delete("user"));
    EXPECT_FALSE(store.Exists("user"));
    // Delete reports whether there was something to remove, so a second call returns false.
    EXPECT_FALSE(store.Delete("user"));
}

// The in-memory store must act like the file store here: an unknown name loads as empty, and a
// wrong password fails without touching the output.
TEST(MemorySaveFileStore, KeepsThePasswordContract) {
    MemorySaveFileStore store;
    SaveFileStore::Entries out;
    EXPECT_TRUE(store.Load("u", "pw", out));
    ASSERT_TRUE(store.Save("u", "pw", kEntries));
    EXPECT_FALSE(store.Load("u", "other", out));
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(store.Load("u", "pw", out));
    EXPECT_EQ(out, kEntries);
    // Loads, including the refused one, do not count as saves.
    EXPECT_EQ(store.saveCount(), 1);
}

}  // namespace
