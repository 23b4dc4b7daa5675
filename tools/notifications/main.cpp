// Lists the local notifications the desktop device plugin has scheduled.
//   tidyshelf-notifications [DATA_FOLDER]      (default: the current folder)
#include <chrono>
#include <cstdio>
#include <string>

#include "sdk/device/NotificationSchedule.h"

// The exit code tells the outcomes apart: 2 after the usage text, 1 when the schedule cannot be
// loaded, 0 once it is printed.
int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: %s [DATA_FOLDER]\n", argv[0]);
        return 2;
    }
    std::string folder = argc == 2 ? argv[1] : ".";
    sdk::device::NotificationSchedule schedule(folder + "/" + sdk::device::NotificationSchedule::kFileName);
    auto entries = schedule.Load();
    // Asked only after Load has run, so a failed read ends here and is not printed as a schedule.
    if (!schedule.LoadError().empty()) {
        std::fprintf(stderr, "%s\n", schedule.LoadError().c_str());
        return 1;
    }
    // Whole seconds, read once, so the description uses a single moment.
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    std::printf("%s: %s", schedule.path().c_str(),
                sdk::device::DescribeSchedule(entries, now.count()).c_str());
    return 0;
}
