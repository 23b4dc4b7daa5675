// Kills a process that keeps clearing stages at arbitrary moments and checks, after each
// kill, that the stored balance is exactly the rewards of the stored stage advance: no
// clear's coins lost, none paid twice, stars recorded with them.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clear_credit_worth.h"
#include "engine/storage/pref_store.h"
#include "game/flow/PrefKeys.h"
#include "game/progress/StageClear.h"
#include "game/progress/StageStars.h"
#include "platform/headless/headless_platform.h"

extern char** environ;

namespace {

pid_t Spawn(const std::string& folder, int& out) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = TIDYSHELF_CLEAR_CREDIT_HELPER;
    std::vector<char*> argv = {program.data(), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out = fds[0];
    return pid;
}

// Reads until `lines` lines have arrived (or the child ends).
int ReadLines(int fd, int lines) {
    int seen = 0;
    char buf[512];
    while (seen < lines) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) seen += buf[i] == '\n';
    }
    return seen;
}

int WorthOfFirst(int shownStages) {
    int total = 0;
    for (int k = 0; k < shownStages; ++k) {
        StageData stage;
        stage.stageLevel = clear_credit::LevelOf(k);
        total += progress::StageClear::Reward(stage);
    }
    return total;
}

TEST(ClearCreditDurability, BalanceMatchesTheStoredAdvanceAfterEveryKill) {
    const std::string folder = platform::headless::MakeTempFolder("tidyshelf-credit");
    int lastShown = 0;
    for (int round = 0; round < 12; ++round) {
        int out = -1;
        pid_t pid = Spawn(folder, out);
        ASSERT_GT(pid, 0) << "cannot start " << TIDYSHELF_CLEAR_CREDIT_HELPER;
        // Kills land after a varying number of clears, mid-commit as often as not.
        ASSERT_GT(ReadLines(out, 1 + round * 3), 0) << "helper ended early";
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(out);

        engine::storage::SqlitePrefStore prefs(folder + "/prefs.db");
        ASSERT_TRUE(prefs.persistent()) << prefs.openError();
        const int shown = prefs.GetInt(common::PrefKeys::CUR_SHOW_STAGE_NUM, 0);
        EXPECT_GT(shown, lastShown) << "round " << round << " stored no clear";
        EXPECT_EQ(prefs.GetInt(common::PrefKeys::CUR_STAGE_NUM, 0), shown);
        EXPECT_EQ(prefs.GetInt(common::PrefKeys::COIN, 0), WorthOfFirst(shown)) << "round " << round;
        EXPECT_EQ(progress::StageStars::Total(prefs), 3 * shown) << "round " << round;
        lastShown = shown;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
