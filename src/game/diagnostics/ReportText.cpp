/*
 * Turns a logged message, its trace and the gathered facts into two layouts: a JSON payload with
 * three attachments, and one quoted text block that goes with a screenshot. Both open with the
 * market, deploy, version and build tags, but they treat gaps differently: the payload writes null
 * or UNKNOWN, while the comment writes its own placeholders or leaves the value blank. The helpers
 * in the unnamed namespace do the quoting, padding and case changes, and the builders join their
 * results. No state is kept between calls, so they may run in any order.
 */
#include "game/diagnostics/ReportText.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace HvnLogCollector {

namespace {

using engine::Json;

// Our engine's log path adds no frames of its own to a trace; only the kit's log
// formatter line can lead one.
constexpr std::array<const char*, 1> kLoggingFrames = {
    "HVN_Application.LogHandler:LogFormat(LogType, Object, String, Object[])\n",
};

std::string Quoted(const std::string& text) {
    return "`" + text + "`";
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop below would never reach the end of
    // the text.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a replacement may contain the pattern
    // itself. In "a\nb" the newline at 1 becomes "\n>", and the next search starts at 3 instead of
    // finding the same newline again.
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

// Marks the second and later lines only; the caller puts the ">" in front of the first one.
std::string QuoteLines(const std::string& text) {
    return ReplaceAll(text, "\n", "\n>");
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string OrText(const std::string& text, const char* fallback) {
    return text.empty() ? fallback : text;
}

std::string AdditionalInfo(const LogCollector::InitParam& param, const ReportFacts& f) {
    const auto& d = f.device;
    // UNKNOWN stands only for a fact that is nullopt. A callback that gave an empty string leaves
    // the place after the label empty, so the two cases can be told apart here.
    return "userId: UNKNOWN\nplatformId: " + f.serverPid.value_or("UNKNOWN") +
           "\nname: " + f.nickname.value_or("UNKNOWN") + "\ndevice: " + d.deviceModel +
           "\nnetwork: " + f.network.value_or("UNKNOWN") + "\nos: " + d.operatingSystem +
           "\nmemory: (sys: " + std::to_string(d.systemMemorySizeMb) + "MB, gpu: " + d.graphicsDeviceName +
           " " + std::to_string(d.graphicsMemorySizeMb) +
           "MB)\nrunningTime: " + FormatRunningTime(f.runningSeconds) +
           "\nlanguage: (sys: " + d.systemLanguage + ", config: " + param.Country + ")";
}

Json Attachment(const char* color, const std::string& title, const std::string& text) {
    Json a;
    a["color"] = color;
    a["title"] = title;
    a["text"] = text;
    return a;
}

// A label padded to its column, then the value, as one comment line.
std::string InfoLine(const char* label, int blanks, const std::string& value) {
    // The count must not be negative: the cast would make it huge and the string constructor would
    // throw.
    return std::string(label) + std::string(static_cast<size_t>(blanks), ' ') + value + "\n";
}

std::string InfoLines(const LogCollector::InitParam& param, const ReportFacts& f) {
    const auto& d = f.device;
    // The blank counts are set by hand for each label and do not add up to one fixed length: ">os
    // :" has 5 characters plus 25 blanks, ">platformType :" has 15 plus 7. A new or renamed label
    // therefore needs its own count. Missing and empty facts look the same in this list.
    return InfoLine(">userId :", 19, "") +
           InfoLine(">platformType :", 7, HvnEnums::ToString(param.PlatformType)) +
           InfoLine(">country :", 16, param.Country) +
           InfoLine(">serverPId :", 13, f.serverPid.value_or("")) +
           InfoLine(">name :", 19, f.nickname.value_or("")) + InfoLine(">device :", 18, d.deviceModel) +
           InfoLine(">network :", 15, f.network.value_or("")) + InfoLine(">os :", 25, d.operatingSystem) +
           InfoLine(">language :", 14, d.systemLanguage) +
           InfoLine(">memory (sys) :", 7, std::to_string(d.systemMemorySizeMb) + " Mb") +
           InfoLine(">memory (gpu) :", 6,
                    std::to_string(d.graphicsMemorySizeMb) + " Mb [" + d.graphicsDeviceName + "]") +
           InfoLine(">runningTime :", 8, FormatRunningTime(f.runningSeconds));
}

}  // namespace

std::string FormatRunningTime(double seconds) {
    // Negative values and NaN fail the comparison and count as 0, so the remainders below are
    // never negative.
    long long total = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    // With 90061.9 seconds, total is 90061 and days is 1. The remainder of the day is 3661, which
    // gives hour 1, and 90061 % 3600 is 61, which gives minute 1 and second 1: "1.01:01:01". Below
    // one day the prefix is left out.
    long long days = total / 86400;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total % 86400 / 3600, total % 3600 / 60,
                  total % 60);
    return days > 0 ? std::to_string(days) + "." + buf : std::string(buf);
}

Json BuildPlainPayload(const LogCollector::InitParam& param, engine::LogType logType,
                       const std::string& content, const std::string& stackTrace, const ReportFacts& facts) {
    Json payload;
    payload["text"] = Quoted(HvnEnums::ToString(param.Market)) + " " +
                      Quoted(HvnEnums::ToString(param.Deploy)) + " " + Quoted(param.ClientVersion) + " " +
                      Quoted(param.BuildInfo);
    // The trace goes in as it came, without the trimming that the screenshot comment does. Empty
    // content or an empty trace becomes the word null, so an attachment never has an empty text.
    payload["attachments"] = Json::array({
        Attachment("ff5040", engine::LogTypeName(logType), OrText(content, "null")),
        Attachment("50ff40", "Callstack", OrText(stackTrace, "null")),
        Attachment("50ff40", "Additional Info", AdditionalInfo(param, facts)),
    });
    return payload;
}

std::string TrimLoggingFrames(std::string trace) {
    for (const char* frame : kLoggingFrames)
        if (trace.rfind(frame, 0) == 0) trace = ReplaceAll(trace, frame, "");
    return trace;
}

std::string BuildScreenshotComment(const LogCollector::InitParam& param, engine::LogType logType,
                                   const std::string& content, const std::string& stackTrace,
                                   const ReportFacts& facts) {
    std::string c = Quoted(HvnEnums::ToString(param.Market)) + " " +
                    Quoted(HvnEnums::ToString(param.Deploy)) + " " +
                    Quoted("v" + OrText(param.ClientVersion, "?.?.?")) + " " +
                    Quoted(OrText(param.BuildInfo, "??")) + "\n";
    c += "*! " + Upper(engine::LogTypeName(logType)) + "*\n";
    c += ">" + OrText(content, "unknown") + "\n";
    c += " \n*! STACK TRACE*\n";
    // Trimming has to come before quoting. The frame ends in a newline, and quoting first would
    // put a ">" behind it that stays when the frame is removed, next to the one added here.
    c += stackTrace.empty() ? "> unknown\n" : ">" + QuoteLines(TrimLoggingFrames(stackTrace)) + "\n";
    c += " \n*! ADDITIONAL INFO*\n";
    c += InfoLines(param, facts);
    // Nullopt and an empty string both drop the whole section, heading included. The optional is
    // tested first because reading it without a value is undefined.
    if (facts.customData && !facts.customData->empty())
        c += " \n*! CUSTOM DATA*\n>" + QuoteLines(*facts.customData) + "\n";
    return c;
}

std::string ScreenshotFileName(engine::LogType logType, const std::tm& localTime) {
    // Formatted by hand: strftime would bring the browser build a whole date formatter.
    char stamp[72];
    // tm_year counts from 1900 and tm_mon from 0, so 120 and 4 give 2020 and 05. The time uses
    // hyphens because some file systems do not allow colons in names. Six numbers of at most 11
    // characters, five separators and the terminator make exactly the 72 bytes of the buffer.
    std::snprintf(stamp, sizeof stamp, "%d-%02d-%02d %02d-%02d-%02d", localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                  localTime.tm_sec);
    return std::string("[") + engine::LogTypeName(logType) + "]" + stamp + ".png";
}

}  // namespace HvnLogCollector
