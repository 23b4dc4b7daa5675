// The report texts: running time, capture file name, trace trimming and the fallbacks
// for missing parts.
#include <gtest/gtest.h>

#include "game/diagnostics/ReportText.h"

namespace {

using HvnLogCollector::LogCollector;

// Checks the functions that turn report data into text by calling them directly with fixed values,
// without a collector or a world. Times, file names and traces are compared as whole strings,
// while the two report layouts are checked at the parts that change when data is missing.
TEST(ReportText, RunningTimeIsWholeSecondsWithDaysOnceADayHasPassed) {
    // Fractions are cut off, not rounded, so 59.99 stays at 59 seconds. The day part appears from
    // 86400 on: 2 * 86400 + 3661 is two days plus 1 h 1 min 1 s.
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {59.99, "00:00:59"},
        {3725.5, "01:02:05"},
        {86399, "23:59:59"},
        {86400, "1.00:00:00"},
        {2 * 86400 + 3661, "2.01:01:01"},
        {12 * 86400, "12.00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(HvnLogCollector::FormatRunningTime(c.seconds), c.text) << c.seconds;
}

TEST(ReportText, CaptureFileNameCarriesTypeAndLocalTime) {
    std::tm t{};
    t.tm_year = 2020 - 1900;
    // Months in std::tm count from 0, so 4 is May, and the year counts from 1900.
    t.tm_mon = 4;
    t.tm_mday = 4;
    t.tm_hour = 13;
    t.tm_min = 7;
    t.tm_sec = 9;
    EXPECT_EQ(HvnLogCollector::ScreenshotFileName(engine::LogType::Error, t),
              "[Error]2020-05-04 13-07-09.png");
    EXPECT_EQ(HvnLogCollector::ScreenshotFileName(engine::LogType::Exception, t),
              "[Exception]2020-05-04 13-07-09.png");
}

// The start of the trace decides. When it begins with the formatter frame, the later copy goes
// too; when it begins with "A ()", the text comes back unchanged, later frame included.
TEST(ReportText, OnlyALeadingFormatterFrameIsTrimmed) {
    const std::string frame = "HVN_Application.LogHandler:LogFormat(LogType, Object, String, Object[])\n";
    EXPECT_EQ(HvnLogCollector::TrimLoggingFrames(frame + "A ()\n" + frame + "B ()"), "A ()\nB ()");
    EXPECT_EQ(HvnLogCollector::TrimLoggingFrames("A ()\n" + frame), "A ()\n" + frame);
}

TEST(ReportText, MissingPartsFallBackToTheirPlaceholders) {
    LogCollector::InitParam p;
    p.Market = HvnEnums::EMarket::onestore;
    HvnLogCollector::ReportFacts facts;
    // An empty message and trace become "null" in this payload but "unknown" in the screenshot
    // comment below, so the two layouts need separate expectations.
    auto payload = HvnLogCollector::BuildPlainPayload(p, engine::LogType::Assert, "", "", facts);
    EXPECT_EQ(payload["text"], "`onestore` `DEV` `` ``");
    EXPECT_EQ(payload["attachments"][0]["text"], "null");
    EXPECT_EQ(payload["attachments"][1]["text"], "null");
    const std::string info = payload["attachments"][2]["text"];
    EXPECT_EQ(info.substr(0, info.find("\ndevice")), "userId: UNKNOWN\nplatformId: UNKNOWN\nname: UNKNOWN");
    EXPECT_NE(info.find("\nnetwork: UNKNOWN\n"), std::string::npos);

    std::string comment = HvnLogCollector::BuildScreenshotComment(p, engine::LogType::Assert, "", "", facts);
    EXPECT_EQ(comment.substr(0, comment.find("*! ADDITIONAL INFO*")),
              "`onestore` `DEV` `v?.?.?` `??`\n*! ASSERT*\n>unknown\n \n*! STACK TRACE*\n> unknown\n \n");
    EXPECT_NE(comment.find(">serverPId :             \n"), std::string::npos);
    // Without custom data the whole section is left out, heading included.
    EXPECT_EQ(comment.find("CUSTOM DATA"), std::string::npos);
}

}  // namespace
