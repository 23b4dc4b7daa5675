// Stored values read strictly, and a damaged preference database salvaged before it is
// moved aside.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/storage/pref_store.h"
#include "engine/storage/stored_values.h"
#include "temp_dir.h"

using namespace engine::storage;

// Checks how stored preferences survive bad data, from the text of one number up to a whole SQLite
// file. The first tests feed text to the parsing and dump functions, where a damaged value becomes
// nullopt or is left out of the result. The later ones use a real database in a temporary folder:
// a store creates and closes it, the test alters the file from outside, and a new store opens it
// and must return the saved value or the caller's default.
TEST(StoredValues, IntegersAreReadStrictlyAndOverflowIsDamageNotAWrap) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    for (const Case& c : {Case{"0", 0}, Case{"17", 17}, Case{"-3", -3}, Case{"2147483647", INT_MAX},
                          Case{"-2147483648", INT_MIN}, Case{"2147483648", std::nullopt},
                          Case{"-2147483649", std::nullopt}, Case{"99999999999999999999", std::nullopt},
                          Case{"", std::nullopt}, Case{"12abc", std::nullopt}, Case{" 5", std::nullopt},
                          Case{"+5", std::nullopt}, Case{"1.5", std::nullopt}, Case{"-", std::nullopt}})
        EXPECT_EQ(ParseStoredInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(StoredValues, TheBrowserDumpLeavesOutAndNamesEachDamagedRecord) {
    std::vector<std::string> damaged;
    // Key and value lines alternate and are percent-encoded, so i%3A120 is i:120. Two keys reach
    // the callback: curStageNum, whose number is one past INT_MAX, and MuteBGM, whose tag is x.
    // The key bad%ZZ does not decode and truncated has no value line, so both are dropped without
    // being named.
    auto values = DecodeStoreDump(
        "curStageNum\ni%3A2147483648\ncoin\ni%3A120\nitem_buy\ns%3A1%2C2%2C\nMuteBGM\nx%3A1\nbad%ZZ\ni%3A1\n"
        "_userId\ns%3A638\ntruncated\n",
        [&](const std::string& key) { damaged.push_back(key); });
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(std::get<int>(values.at("coin")), 120);
    EXPECT_EQ(std::get<std::string>(values.at("item_buy")), "1,2,");
    EXPECT_EQ(std::get<std::string>(values.at("_userId")), "638");
    EXPECT_EQ(damaged, (std::vector<std::string>{"curStageNum", "MuteBGM"}));
    // The string looks like a tagged value itself and holds a line break and a percent sign, which
    // the dump format also uses; it must still come back unchanged.
    for (const StoredValue& v : {StoredValue{INT_MIN}, StoredValue{std::string("s:x\n%")}})
        EXPECT_EQ(DecodeTaggedValue(EncodeTaggedValue(v)), v);
}

namespace {
void Exec(sqlite3* db, const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}
}  // namespace

// Most of a damaged file is readable: what can be read comes through into the fresh
// store (and survives the next launch), not a restart at stage 1 with 0 coins.
TEST(SqlitePrefStore, ADamagedDatabaseIsSalvagedBeforeItIsMovedAside) {
    engine_io_test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        SqlitePrefStore p(path);
        p.SetInt("curStageNum", 41);
        p.SetInt("coin", 3200);
        p.SetString("item_buy", "1,2,");
        ASSERT_TRUE(p.Save());
        // 3000 values of 100 bytes make at least 300,000 bytes, so the page overwritten below,
        // bytes 163,840 to 167,935, falls inside the file. The named keys are saved partly before
        // and partly after this bulk.
        for (int i = 0; i < 3000; ++i) p.SetString("filler" + std::to_string(i), std::string(100, 'f'));
        ASSERT_TRUE(p.Save());
        p.SetString("_userId", "638000000000000000");
        p.SetInt("MuteBGM", 1);
        ASSERT_TRUE(p.Save());
    }
    {  // One page in the middle overwritten, as a torn write or a bad sector leaves it.
        std::FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        const std::string junk(4096, '\xff');
        std::fseek(f, 40 * 4096, SEEK_SET);
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    }
    {
        SqlitePrefStore p(path);
        ASSERT_FALSE(p.recoveredFrom().empty());
        EXPECT_TRUE(std::filesystem::exists(p.recoveredFrom()));
        EXPECT_GT(p.salvaged().size(), 5u);
        // 3 + 3000 + 2 keys were saved, so a count of 3005 would mean that nothing was lost.
        EXPECT_LT(p.salvaged().size(), 3005u) << "the damaged page cannot be read";
    }
    SqlitePrefStore again(path);
    EXPECT_TRUE(again.recoveredFrom().empty()) << "the fresh file is sound";
    EXPECT_EQ(again.GetInt("curStageNum"), 41);
    EXPECT_EQ(again.GetInt("coin"), 3200);
    EXPECT_EQ(again.GetString("item_buy"), "1,2,");
    EXPECT_EQ(again.GetString("_userId"), "638000000000000000");
    EXPECT_EQ(again.GetInt("MuteBGM"), 1);
}

TEST(SqlitePrefStore, AnIntegerRowOutsideIntsRangeReadsAsItsDefault) {
    engine_io_test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    { SqlitePrefStore p(path); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db,
         "INSERT INTO prefs VALUES('curStageNum', 0, 2147483648), ('coin', 0, 'lots'), ('AddTime', 0, 7)");
    sqlite3_close(db);
    SqlitePrefStore p(path);
    // No row holds -1, so getting it back proves that the default was used.
    EXPECT_EQ(p.GetInt("curStageNum", -1), -1);
    EXPECT_EQ(p.GetInt("coin", -1), -1);
    EXPECT_EQ(p.GetInt("AddTime", -1), 7);
}
