// LogCollector: the remote error reporter. It listens to the world's log, lets each
// distinct message of an enabled type through once, and posts it to a chat channel,
// either as a message with three attachments or as a screenshot upload with the report
// as its comment.
//
//   auto* collector = HvnLogCollector::LogCollector::Instance();
//   collector->SetEnableRemoteReport(true);                 // installs the log listener
//   auto param = HvnLogCollector::LogCollector::InitParam::FromSettings();
//   param.AppId = 2012; param.PlatformType = HvnEnums::EPlatformType::Android; ...
//   collector->Init(param);                                 // false: refused, nothing changed
//
// Reports run across frames on the collector's own tasks and every wait in them is
// bounded. The collector's own failure lines are written with the lock held so that they
// never come back in as reports. The chat token is a setting; no line written here
// carries it.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ports.h"
#include "game/common/HvnEnums.h"
#include "game/native/IHalvornNativeExtension.h"

namespace HvnLogCollector {

class LogCollector : public engine::Component {
  public:
    using SendFabricExceptionDelegate = std::function<void(const std::string& name, const std::string& reason,
                                                           const std::string& stackTrace)>;

    struct InitParam {
        int AppId = 0;
        HvnEnums::EPlatformType PlatformType = HvnEnums::EPlatformType::Unknown;
        HvnEnums::EDeploy Deploy = HvnEnums::EDeploy::DEV;
        std::string Country;
        HvnEnums::EMarket Market = HvnEnums::EMarket::NONE;
        HvnEnums::EOSKey OSKey = HvnEnums::EOSKey::a;
        std::string SlackUrl;
        std::string MonitorUrl;
        std::string ClientVersion;
        std::string SlackChannels;
        std::string SlackToken;
        std::string BuildInfo;
        bool EnableError = true;
        bool EnableAssert = true;
        bool EnableWarning = false;
        bool EnableLog = false;
        bool EnableException = true;
        bool EnableScreenCapture = false;
        std::optional<std::vector<std::string>> IgnoreContents;
        std::function<std::string()> GetServerPID;
        std::function<std::string()> GetUsernickname;
        SendFabricExceptionDelegate SendFabricException;
        std::function<HvnNativeExtention::IHalvornNativeExtension*()> GetHvnNativeExtension;
        std::function<std::string()> GetCustomData;

        // The chat addresses, channel list and token from the "diagnostics" settings.
        static InitParam FromSettings();
    };

    static constexpr const char* kPluginName = "LogCollector";
    static constexpr const char* kVersion = "2019.0.10";
    // A capture that has not appeared by then is given up.
    static constexpr double kCaptureWaitSeconds = 5.0;
    static constexpr double kPollSeconds = 0.033;
    static constexpr double kRequestTimeoutSeconds = 30.0;

    static LogCollector* Instance();
    static const char* Version() { return kVersion; }

    bool EnableRemoteReport() const { return _enableRemote; }
    void SetEnableRemoteReport(bool enable);

    bool Init(std::optional<InitParam> initParam);
    void Release();
    bool IsInitialized() const { return _initParam.has_value(); }

    void AddIgnoreContent(const std::string& content);
    void RemoveIgnoreContent(const std::string& content);
    bool IsIgnoreContent(const std::string& content) const;

    // A missing array (nullopt) is kept but never matches; an empty one matches everything.
    void AddIgnoreKeywords(const std::string& id, std::optional<std::vector<std::string>> keywords);
    void RemoveIgnoreKeywords(const std::string& id);
    bool IsIgnoreKeyword(const std::string& content) const;

    bool IsEnabledType(engine::LogType type) const;

    void OnLog(const std::string& content, const std::string& stackTrace, engine::LogType logType);

    // Each starts one report and returns at once. The engine's log never carries a null
    // text, so an empty content or trace stands for a missing one.
    void SendToSlack(engine::LogType logType, const std::string& content, const std::string& stackTrace);
    void SendToSlackWithScreenCapture(engine::LogType logType, const std::string& content,
                                      const std::string& stackTrace);

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Task Co_SendToSlack(engine::LogType logType, std::string content, std::string stackTrace);
    engine::Task Co_SendToSlackWithScreenCapture(engine::LogType logType, std::string content,
                                                 std::string stackTrace);
    engine::Task Co_UploadScreenshot(engine::LogType logType, InitParam param, std::string comment);
    // Posts and waits for the answer, checking every kPollSeconds; throws on a stuck client.
    engine::Task Co_Post(engine::HttpRequest request);
    // Writes one line of the collector's own, with the lock held.
    void WriteOwnLine(engine::LogType type, const std::string& line);
    std::string ScreenshotPath(const std::string& fileName) const;
    void RemoveListener();

    std::optional<InitParam> _initParam;
    std::unordered_set<std::size_t> _ignoreContents;
    std::map<std::string, std::optional<std::vector<std::string>>> _ignoreKeywords;
    std::unordered_set<std::size_t> _reportedHashes;
    std::array<bool, 5> _enableTypes{};
    bool _enableRemote = false;
    bool _exceptionLock = false;
    int _listenerId = 0;
    std::thread::id _mainThread;
};

}  // namespace HvnLogCollector
