// Engine log: info / warning / error / exception lines with a listener stream.
//
//   engine::Log::Info("loaded");                 // goes to the current world's log
//   world.log().AddListener([](auto& msg, auto& trace, engine::LogType t) { ... });
//
// Listeners run synchronously inside the Write call, on the calling thread. A listener
// that itself logs is fine: nested writes beyond a small depth only echo, so a failing
// reporter cannot recurse forever. The last few hundred entries are kept for tests.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Values follow the common game-engine order, which reporters write as numbers.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
const char* LogTypeName(LogType type);

class Log {
  public:
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType)>;
    struct Entry {
        LogType type;
        std::string message;
        std::string stackTrace;
    };

    int AddListener(Listener listener);
    void RemoveListener(int id);
    void Write(LogType type, const std::string& message, const std::string& stackTrace = "");
    void SetEcho(bool echo) { echo_ = echo; }
    // Where echoed lines go (stderr when unset): the browser's console wants each line at
    // its own level.
    using EchoSink = std::function<void(LogType, const std::string& message)>;
    void SetEchoSink(EchoSink sink) { sink_ = std::move(sink); }

    const std::deque<Entry>& entries() const { return entries_; }
    bool Contains(const std::string& message) const;
    size_t Count(const std::string& message) const;
    void ClearEntries() { entries_.clear(); }

    // Convenience writers to the current world's log (stderr when there is none).
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message, const std::string& stackTrace = "");
    static void Exception(const std::exception& e, const std::string& where = "");
    static void To(LogType type, const std::string& message, const std::string& stackTrace = "");

  private:
    struct Slot {
        int id;
        Listener fn;
    };
    std::vector<Slot> listeners_;
    std::deque<Entry> entries_;
    int nextId_ = 1;
    int depth_ = 0;
    bool echo_ = true;
    EchoSink sink_;
    std::recursive_mutex mutex_;
};

}  // namespace engine
