// Local notifications of the desktop device plugin, kept in a schedule file in the data
// folder so they outlive the run (tools/notifications lists them).
//
//   NotificationSchedule schedule(dataFolder + "/" + NotificationSchedule::kFileName);
//   schedule.Add(entry);  schedule.Cancel(alarmId, type);  schedule.CancelAll();
//
// The file is rewritten whole on every change (write to a side file, then rename), so a
// crash leaves either the old or the new schedule. A damaged file reads as empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdk::device {

struct ScheduledNotification {
    int alarm_id = 0;
    int type = 0;
    std::int64_t scheduled_at = 0;  // Unix seconds when it was added
    std::int64_t fire_at = 0;       // Unix seconds when it is due
    std::string title;
    std::string message;
    int counter = 0;
    std::string bg_image_name;
    std::string title_color;
    std::string msg_color;
    int title_size = 0;
    int msg_size = 0;
};

class NotificationSchedule {
  public:
    static constexpr const char* kFileName = "local_notifications.json";

    explicit NotificationSchedule(std::string path) : path_(std::move(path)) {}

    // Sorted by fire time; empty when the file is missing or damaged (see LoadError).
    std::vector<ScheduledNotification> Load() const;
    const std::string& LoadError() const { return loadError_; }
    // Replaces any entry with the same alarm id and type. False when the file cannot be written.
    bool Add(const ScheduledNotification& entry);
    bool Cancel(int alarmId, int type);
    bool CancelAll();
    const std::string& path() const { return path_; }

  private:
    bool Store(const std::vector<ScheduledNotification>& entries) const;

    std::string path_;
    mutable std::string loadError_;
};

// The listing tools/notifications prints: one line per entry, due time in UTC and how far
// it is from `now` (Unix seconds).
std::string DescribeSchedule(const std::vector<ScheduledNotification>& entries, std::int64_t now);

}  // namespace sdk::device
