// The screenshot report without sockets: the exact comment, the upload's parts, the
// capture file's removal, and the ends of a report whose capture fails or never appears.
#include <filesystem>
#include <regex>

#include "collector_fixture.h"
#include "engine/core/application.h"
#include "engine/core/screen_capture.h"
#include "engine/render/image_io.h"
#include "game/common/Settings.h"

namespace diag_test {
namespace {

using engine::LogType;

// Follows a report that carries a screenshot: a logged error asks the capturer for a picture at a
// path, the report waits for that file, uploads it together with a comment and then deletes it.
// The other tests end the report early, when there is no capturer, no file or no upload address,
// and expect one log line and no request. Tests install their capturer before they write the
// error. The helper here builds one comment row from a label, a number of blanks and a value.
std::string Info(const char* label, int blanks, const std::string& value) {
    return label + std::string(blanks, ' ') + value + "\n";
}

class ScreenshotTest : public CollectorTest {
  protected:
    // The device values are fixed here so that the comment can be compared character by character.
    // The upload address comes from the settings, which one test below patches again with an empty
    // one.
    ScreenshotTest() {
        common::Settings::Patch(
            {{"diagnostics", {{"slack", {{"filesUploadUrl", "http://chat.invalid/files.upload"}}}}}});
        auto& d = world.app().device;
        d.deviceModel = "Pixel Test";
        d.operatingSystem = "Android OS 13 / API-33";
        d.graphicsDeviceName = "Adreno 640";
        d.systemLanguage = "Korean";
        d.systemMemorySizeMb = 5724;
        d.graphicsMemorySizeMb = 1024;
        // 3725.5 seconds are 1 h 2 min 5.5 s, shown as 01:02:05. The half second leaves room for
        // time that passes before the text is built.
        world.Tick(3725.5);
    }

    LogCollector::InitParam ScreenshotParam() {
        auto p = ValidParam();
        p.EnableScreenCapture = true;
        p.EnableWarning = true;  // the collector's own warning lines must not come back
        return p;
    }

    // The function receives the target path and returns whether the capture was accepted; the file
    // may still be missing after a true.
    void CaptureWith(engine::ScreenCapture::Capturer capturer) {
        world.Service<engine::ScreenCapture>().SetCapturer(std::move(capturer));
    }

    std::vector<std::string> captured;
};

TEST_F(ScreenshotTest, UploadsTheCommentAndThePngThenDeletesTheFile) {
    auto p = ScreenshotParam();
    p.GetCustomData = [] { return std::string("stage: 12\nmode: normal"); };
    InitAndListen(p);
    CaptureWith([this](const std::string& path) {
        captured.push_back(path);
        // A 2 by 2 picture with four bytes per pixel needs 16 bytes. It has to be a real PNG,
        // because the uploaded bytes are decoded again below.
        std::vector<std::uint8_t> rgba(2 * 2 * 4, 200);
        return engine::render::WritePng(path, 2, 2, rgba);
    });
    // The trace starts with the formatter frame, which must be gone from the expected comment: its
    // stack section begins with Shelf.Build.
    world.log().Write(LogType::Error, "book is null",
                      "HVN_Application.LogHandler:LogFormat(LogType, Object, String, Object[])\n"
                      "Shelf.Build ()\nBoard.Start ()");
    Frames();

    ASSERT_EQ(http->requests.size(), 1u);
    const auto& r = http->requests[0];
    EXPECT_EQ(r.url, "http://chat.invalid/files.upload");
    EXPECT_EQ(r.bodyKind, engine::HttpBodyKind::MultipartForm);
    // Each line of the message, the trace and the custom data gets its own ">" mark, so the
    // two-line custom data becomes two quoted rows. The blanks after the labels are part of the
    // comparison.
    const std::string expected =
        "`google` `DEV_STABLE` `v1.4.2` `b77`\n"
        "*! ERROR*\n"
        ">book is null\n"
        " \n*! STACK TRACE*\n"
        ">Shelf.Build ()\n>Board.Start ()\n"
        " \n*! ADDITIONAL INFO*\n" +
        Info(">userId :", 19, "") + Info(">platformType :", 7, "Android") + Info(">country :", 16, "KR") +
        Info(">serverPId :", 13, "pid-42") + Info(">name :", 19, "Reader") +
        Info(">device :", 18, "Pixel Test") + Info(">network :", 15, "WIFI") +
        Info(">os :", 25, "Android OS 13 / API-33") + Info(">language :", 14, "Korean") +
        Info(">memory (sys) :", 7, "5724 Mb") + Info(">memory (gpu) :", 6, "1024 Mb [Adreno 640]") +
        Info(">runningTime :", 8, "01:02:05") + " \n*! CUSTOM DATA*\n>stage: 12\n>mode: normal\n";
    ASSERT_EQ(r.formFields.size(), 4u);
    EXPECT_EQ(r.formFields[0], (std::pair<std::string, std::string>{"token", "test-token-123"}));
    EXPECT_EQ(r.formFields[1].first, "initial_comment");
    EXPECT_EQ(r.formFields[1].second, expected);
    EXPECT_EQ(r.formFields[2], (std::pair<std::string, std::string>{"channels", "errors"}));
    EXPECT_EQ(r.formFields[3].first, "title");

    const std::string title = r.formFields[3].second;
    // The name contains the time of the capture, so only its shape can be checked. The same string
    // must then serve as title, as upload file name and as the last part of the capture path.
    EXPECT_TRUE(std::regex_match(title, std::regex(R"(\[Error\]\d{4}-\d{2}-\d{2} \d{2}-\d{2}-\d{2}\.png)")))
        << title;
    ASSERT_TRUE(r.file.has_value());
    EXPECT_EQ(r.file->fieldName, "file");
    EXPECT_EQ(r.file->fileName, title);
    EXPECT_EQ(r.file->contentType, "image/png");
    EXPECT_TRUE(engine::render::LoadPng(r.file->bytes).has_value());
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0], world.app().persistentDataPath + "/" + title);
    // The capturer did write this file, so its absence means that the report removed it.
    EXPECT_FALSE(std::filesystem::exists(captured[0]));
    EXPECT_EQ(world.RunningTaskCount(), 0u);
}

TEST_F(ScreenshotTest, WithoutACapturerTheReportEndsAtOnce) {
    InitAndListen(ScreenshotParam());
    world.log().Write(LogType::Error, "no renderer", "t");
    // This is checked before any frame runs, so the report has to be dropped within Write itself.
    EXPECT_EQ(world.log().Count("LogCollector: screen capture is unavailable; report dropped"), 1u);
    Frames();
    EXPECT_TRUE(http->requests.empty());
    EXPECT_EQ(world.RunningTaskCount(), 0u);
}

TEST_F(ScreenshotTest, ACaptureThatNeverAppearsIsGivenUpAfterTheBound) {
    InitAndListen(ScreenshotParam());
    // The capture is accepted but no file is written, which leaves the report waiting in its task.
    CaptureWith([](const std::string&) { return true; });
    world.log().Write(LogType::Error, "slow renderer", "t");
    const std::string line = "LogCollector: the screen capture did not appear; report dropped";
    // This stops about one tick short of the bound, where the task must still be waiting. The two
    // further ticks below go past it even if the division rounds down.
    world.Run(static_cast<int>(LogCollector::kCaptureWaitSeconds / 0.1) - 1, 0.1);
    EXPECT_FALSE(world.log().Contains(line));
    EXPECT_EQ(world.RunningTaskCount(), 1u);
    world.Run(2, 0.1);
    EXPECT_EQ(world.log().Count(line), 1u);
    EXPECT_EQ(world.RunningTaskCount(), 0u);
    EXPECT_TRUE(http->requests.empty());
}

TEST_F(ScreenshotTest, WithoutAnUploadAddressNothingIsCaptured) {
    common::Settings::Patch({{"diagnostics", {{"slack", {{"filesUploadUrl", ""}}}}}});
    InitAndListen(ScreenshotParam());
    // This capturer would accept and record a request, so an empty list proves that the address is
    // checked before a capture is asked for.
    CaptureWith([this](const std::string& path) {
        captured.push_back(path);
        return true;
    });
    world.log().Write(LogType::Error, "e", "t");
    Frames();
    EXPECT_TRUE(captured.empty());
    EXPECT_TRUE(http->requests.empty());
    EXPECT_EQ(world.log().Count("LogCollector: no file-upload address is set; report dropped"), 1u);
}

}  // namespace
}  // namespace diag_test
