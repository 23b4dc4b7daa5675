// Child process of the preference durability test: saves a round of values, says so on
// stdout, then keeps changing values (saving some of them) until it is killed.
#include "engine/storage/pref_store.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    engine::storage::SqlitePrefStore prefs(argv[1]);
    if (!prefs.persistent()) return 3;
    const std::string round = argv[2];
    const int roundNumber = std::stoi(round);
    for (int i = 0; i < 40; ++i) {
        prefs.SetInt("r" + round + "_int" + std::to_string(i), roundNumber * 1000 + i);
        prefs.SetString("r" + round + "_text" + std::to_string(i),
                        "round " + round + " text " + std::to_string(i));
    }
    if (!prefs.Save()) return 4;
    std::printf("SAVED\n");
    std::fflush(stdout);
    for (long n = 0;; ++n) {
        prefs.SetInt("late_counter", static_cast<int>(n % 1000000));
        prefs.SetString("late_text" + std::to_string(n % 64),
                        std::string(300, static_cast<char>('a' + n % 26)));
        if (n % 40 == 0) prefs.Save();
    }
}
