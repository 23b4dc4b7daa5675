// The generators are run as programs, twice each: the outputs must match each other
// byte for byte, and match the files committed under content/.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <map>

#include "tests/unit/assets/asset_files.h"

namespace {

namespace fs = std::filesystem;

// Keys are paths relative to the root with forward slashes, so trees under different roots compare
// equal when their contents do. Folders themselves are not recorded.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = assets_test::ReadFile(entry.path());
    }
    return files;
}

// Gives each test its own scratch folder, told apart by process id and test name, so tests running
// in parallel don't mix their output.
class GeneratorRun : public ::testing::Test {
  protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("tidyshelf_gen_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover folder with the same name would otherwise add its old files to what ReadTree
        // finds.
        fs::remove_all(base_);
    }
    void TearDown() override { fs::remove_all(base_); }

    std::map<std::string, std::string> Run(const std::string& exe, const std::string& name) {
        const fs::path out = base_ / name;
        const std::string command = "'" + exe + "' '" + out.string() + "' > /dev/null";
        // EXPECT, since ASSERT can't be used in a function that returns a value. After a failed
        // run ReadTree still goes ahead, and it throws if the output folder doesn't exist.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadTree(out);
    }

    void ExpectStableAndCommitted(const std::string& exe, const fs::path& committed) {
        const auto first = Run(exe, "first");
        const auto second = Run(exe, "second");
        ASSERT_FALSE(first.empty());
        // Comparing inside EXPECT_TRUE keeps the raw file bytes out of the failure message.
        EXPECT_TRUE(first == second) << "two runs differ";
        const auto stored = ReadTree(committed);
        for (const auto& [name, bytes] : first) {
            const auto it = stored.find(name);
            if (it == stored.end()) {
                ADD_FAILURE() << name << " is generated but not committed";
            } else {
                EXPECT_TRUE(it->second == bytes) << name << " differs from the committed file: regenerate it";
            }
        }
        // The loop only looks from generated to committed files. Once every generated name is
        // found there, a larger committed count, say 81 against 80, means a file the generator
        // doesn't make.
        EXPECT_EQ(first.size(), stored.size()) << "committed files the generator does not make";
    }

    fs::path base_;
};

TEST_F(GeneratorRun, SoundsAreDeterministicAndCommitted) {
#ifdef TIDYSHELF_SOUNDGEN_EXE
    ExpectStableAndCommitted(TIDYSHELF_SOUNDGEN_EXE, assets_test::ContentDir() / "sounds");
#else
    GTEST_SKIP() << "sound generator not built";
#endif
}

TEST_F(GeneratorRun, PicturesAreDeterministicAndCommitted) {
#ifdef TIDYSHELF_PICTUREGEN_EXE
    ExpectStableAndCommitted(TIDYSHELF_PICTUREGEN_EXE, assets_test::ContentDir() / "pictures");
#else
    GTEST_SKIP() << "picture generator not built";
#endif
}

}  // namespace
