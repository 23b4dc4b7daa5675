// Kills a writer process with SIGKILL right after a Save() and checks that every saved
// value is back and the database is sound, round after round on the same file.
#include "engine/storage/pref_store.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// POSIX leaves this declaration to the program; it is passed on so the child gets the same
// environment.
extern char** environ;

namespace {

// A pid of -1 means no process was started. The out descriptor is the read end of the child's
// stdout pipe, and whoever receives the struct closes it.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child SpawnHelper(const std::string& dbPath, int round) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = TIDYSHELF_PREF_HELPER;
    std::string roundText = std::to_string(round);
    // The array must end in a null pointer, and its entries point into strings that have to
    // outlive the spawn call.
    std::vector<char*> argv = {program.data(), const_cast<char*>(dbPath.c_str()), roundText.data(), nullptr};
    Child child;
    if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end. Otherwise read would never report end of file when
    // the helper exits early, and WaitForMarker would hang.
    close(fds[1]);
    child.out = fds[0];
    return child;
}

// Reads the child's stdout until the marker line or end of file.
bool WaitForMarker(int fd, const std::string& marker) {
    // Output is gathered across reads because a pipe may split the marker, for example "SA" and
    // then "VED\n".
    std::string seen;
    char buf[256];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        seen.append(buf, static_cast<std::size_t>(n));
        if (seen.find(marker + "\n") != std::string::npos) return true;
    }
}

TEST(SqlitePrefStoreDurability, SavedValuesSurviveSigkillMidWrite) {
    engine_io_test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    for (int round = 0; round < 20; ++round) {
        Child child = SpawnHelper(path, round);
        ASSERT_GT(child.pid, 0) << "cannot start " << TIDYSHELF_PREF_HELPER;
        bool marked = WaitForMarker(child.out, "SAVED");
        // The helper keeps writing after the marker, so the kill can land in the middle of a later
        // write or save.
        kill(child.pid, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure it is gone before the database is opened here.
        waitpid(child.pid, &status, 0);
        close(child.out);
        // Asserted only after the kill, wait and close, so a failed round leaves no process or
        // descriptor behind.
        ASSERT_TRUE(marked) << "helper ended before saving, status " << status;

        engine::storage::SqlitePrefStore prefs(path);
        ASSERT_TRUE(prefs.persistent()) << prefs.openError();
        ASSERT_TRUE(prefs.recoveredFrom().empty()) << "round " << round << " left a damaged file";
        // Earlier rounds are checked again too, since a later kill could damage old values. Round
        // 3, index 5 must read 3005 from "r3_int5"; the default -1 cannot be mistaken for a saved
        // value.
        for (int r = 0; r <= round; ++r) {
            const std::string prefix = "r" + std::to_string(r);
            for (int i = 0; i < 40; ++i) {
                ASSERT_EQ(prefs.GetInt(prefix + "_int" + std::to_string(i), -1), r * 1000 + i)
                    << "round " << round << " key " << prefix << i;
                ASSERT_EQ(prefs.GetString(prefix + "_text" + std::to_string(i)),
                          "round " + std::to_string(r) + " text " + std::to_string(i));
            }
        }
    }
}

}  // namespace
