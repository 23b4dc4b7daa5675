// The texts of one error report: the plain message payload, the screenshot comment and
// the capture's file name. Pure functions of the configuration and the gathered facts,
// so the collector's tasks only gather, send and wait.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "engine/core/json.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/diagnostics/LogCollector.h"

namespace HvnLogCollector {

// What the host's callbacks and the device said at report time; nullopt is "missing".
struct ReportFacts {
    std::optional<std::string> serverPid;
    std::optional<std::string> nickname;
    std::optional<std::string> network;
    std::optional<std::string> customData;
    engine::DeviceInfo device;
    double runningSeconds = 0;
};

// Whole seconds as "hh:mm:ss", with "d." in front once a day has passed.
std::string FormatRunningTime(double seconds);

engine::Json BuildPlainPayload(const LogCollector::InitParam& param, engine::LogType logType,
                               const std::string& content, const std::string& stackTrace,
                               const ReportFacts& facts);

std::string BuildScreenshotComment(const LogCollector::InitParam& param, engine::LogType logType,
                                   const std::string& content, const std::string& stackTrace,
                                   const ReportFacts& facts);

// Drops the frames the logging path itself puts on top of a trace.
std::string TrimLoggingFrames(std::string trace);

// "[Error]2020-05-04 13-07-09.png" for an error at that local time.
std::string ScreenshotFileName(engine::LogType logType, const std::tm& localTime);

}  // namespace HvnLogCollector
