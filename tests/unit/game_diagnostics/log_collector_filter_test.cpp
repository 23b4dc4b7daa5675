// Which log messages become reports: configuration, types, repeats, deployment, editor,
// ignore lists, the listener switch and the collector's own failure lines.
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "collector_fixture.h"

namespace diag_test {
namespace {

using engine::LogType;

// Configures a log collector through the shared fixture, writes lines to the world's log and then
// checks what came out at two places. http->requests holds the posted reports and hookCalls holds
// what the hook received, so a line found in one but not the other shows which stage stopped it.
// Tests that expect a post let Frames() run between the write and the check. The helper here
// parses the JSON carried in the first form field and joins the first attachment's title and text,
// giving strings such as "Error:book is null".
std::string AttachmentTitleAndText(const engine::HttpRequest& r) {
    auto payload = nlohmann::json::parse(r.formFields.at(0).second);
    return payload["attachments"][0]["title"].get<std::string>() + ":" +
           payload["attachments"][0]["text"].get<std::string>();
}

// The remote switch alone is not enough: it reads back as on, yet both lines are lost because no
// configuration has enabled a type. The loop passes the raw values 0 to 4 as LogType and expects
// each one to be off.
TEST_F(CollectorTest, WithoutInitTheListenerReportsNothing) {
    collector->SetEnableRemoteReport(true);
    ASSERT_TRUE(collector->EnableRemoteReport());
    world.log().Write(LogType::Error, "lost", "trace");
    world.log().Write(LogType::Exception, "lost", "trace");
    Frames();
    EXPECT_TRUE(http->requests.empty());
    for (int t = 0; t < 5; ++t) EXPECT_FALSE(collector->IsEnabledType(static_cast<LogType>(t)));
}

// Of the six writes, the first is new, the second repeats it, the third differs in trace and the
// fourth in type, while the last two have types that are off. That leaves three posts but four
// hook calls, since the hook is called before repeats are dropped.
TEST_F(CollectorTest, EachDistinctTextTraceAndTypeIsReportedOnce) {
    InitAndListen(ValidParam());
    world.log().Write(LogType::Error, "book is null", "Shelf.Build ()");
    world.log().Write(LogType::Error, "book is null", "Shelf.Build ()");
    world.log().Write(LogType::Error, "book is null", "Board.Start ()");
    world.log().Write(LogType::Exception, "book is null", "Shelf.Build ()");
    world.log().Write(LogType::Warning, "not enabled by default", "");
    world.log().Write(LogType::Log, "not enabled by default", "");
    Frames();
    // This has to be an ASSERT, because the lines below index into the request list.
    ASSERT_EQ(http->requests.size(), 3u);
    EXPECT_EQ(AttachmentTitleAndText(http->requests[0]), "Error:book is null");
    EXPECT_EQ(AttachmentTitleAndText(http->requests[2]), "Exception:book is null");
    const auto& first = http->requests[0];
    EXPECT_EQ(first.url, "http://chat.invalid/hook");
    EXPECT_EQ(first.bodyKind, engine::HttpBodyKind::UrlEncodedForm);
    EXPECT_EQ(first.formFields.at(0).first, "payload");
    EXPECT_EQ(first.timeoutSeconds, 30.0);
    EXPECT_EQ(world.RunningTaskCount(), 0u);
    EXPECT_EQ(hookCalls.size(), 4u) << "the hook sees repeats too";
}

// With SERVICE the type filter still applies, so the warning is missing from the hook's list, and
// the repeated "e1" appears twice because repeats do not hold the hook back.
TEST_F(CollectorTest, ServiceDeployCallsTheHookAndPostsNothing) {
    auto p = ValidParam();
    p.Deploy = HvnEnums::EDeploy::SERVICE;
    InitAndListen(p);
    world.log().Write(LogType::Error, "e1", "t");
    world.log().Write(LogType::Assert, "a1", "t");
    world.log().Write(LogType::Error, "e1", "t");
    world.log().Write(LogType::Warning, "disabled", "t");
    Frames();
    EXPECT_TRUE(http->requests.empty());
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"Error:e1", "Assert:a1", "Error:e1"}));
}

// Unlike the service deployment, the editor platform stops a line before the hook, so both lists
// stay empty for an error that would otherwise reach them.
TEST_F(CollectorTest, EditorPlatformDoesNothingAtAll) {
    auto p = ValidParam();
    p.PlatformType = HvnEnums::EPlatformType::EngineEditor;
    InitAndListen(p);
    world.log().Write(LogType::Error, "e1", "t");
    Frames();
    EXPECT_TRUE(http->requests.empty());
    EXPECT_TRUE(hookCalls.empty());
}

// A content is ignored when some group has all its words in it. The match is on substrings in
// whatever order: "xsocketx and xtimeoutx" is ignored by the group timeout, socket, while "timeout
// while loading" has only one of the two words and passes.
TEST_F(CollectorTest, KeywordGroupsNeedEveryWordOfOneGroup) {
    EXPECT_FALSE(collector->IsIgnoreKeyword("anything")) << "no groups";
    collector->AddIgnoreKeywords("missing", std::nullopt);
    EXPECT_FALSE(collector->IsIgnoreKeyword("anything")) << "a group without an array is skipped";
    collector->AddIgnoreKeywords("net", std::vector<std::string>{"timeout", "socket"});
    struct Case {
        const char* content;
        bool ignored;
    } cases[] = {
        {"socket read timeout", true},
        {"timeout while loading", false},
        {"socket closed", false},
        {"xsocketx and xtimeoutx", true},
    };
    for (const auto& c : cases) EXPECT_EQ(collector->IsIgnoreKeyword(c.content), c.ignored) << c.content;

    // "socket closed" passed in the table above, when the group still asked for both words. Adding
    // under the same name must replace the list, not extend it.
    collector->AddIgnoreKeywords("net", std::vector<std::string>{"socket"});
    EXPECT_TRUE(collector->IsIgnoreKeyword("socket closed")) << "the group was replaced";
    // "net" is removed first so that the last check can only succeed through the empty group; the
    // group without an array is still there but is skipped.
    collector->RemoveIgnoreKeywords("net");
    collector->AddIgnoreKeywords("all", std::vector<std::string>{});
    EXPECT_TRUE(collector->IsIgnoreKeyword("anything")) << "an empty group matches everything";
}

// Exact contents and keyword groups are both applied before posting. Four errors are written: the
// first two are ignored, "timeout only" lacks the word socket, and the last is let through by the
// removal, so two requests remain.
TEST_F(CollectorTest, IgnoredMessagesAreNotPosted) {
    auto p = ValidParam();
    p.IgnoreContents = std::vector<std::string>{"known issue", "known issue"};
    InitAndListen(p);
    collector->AddIgnoreKeywords("net", std::vector<std::string>{"timeout", "socket"});
    world.log().Write(LogType::Error, "known issue", "t");
    world.log().Write(LogType::Error, "socket read timeout", "t");
    world.log().Write(LogType::Error, "timeout only", "t");
    // The content was configured twice, yet one removal has to be enough to let it through.
    collector->RemoveIgnoreContent("known issue");
    // The different trace keeps this line from counting as a repeat of the first "known issue", so
    // only the ignore list decides here.
    world.log().Write(LogType::Error, "known issue", "t2");
    Frames();
    ASSERT_EQ(http->requests.size(), 2u);
    EXPECT_EQ(AttachmentTitleAndText(http->requests[0]), "Error:timeout only");
    EXPECT_EQ(AttachmentTitleAndText(http->requests[1]), "Error:known issue");
}

// A refused Init must leave the earlier configuration in force. The test first sets a good one,
// then tries five broken ones and a null one, and finally checks that the good settings still act.
TEST_F(CollectorTest, InitRefusesTheFirstFaultInOrderAndKeepsThePreviousState) {
    auto good = ValidParam();
    good.EnableWarning = true;
    good.IgnoreContents = std::vector<std::string>{"keep me quiet"};
    ASSERT_TRUE(collector->Init(good));

    // Row i breaks its own field and every later one: only row i's line may appear.
    using Breaker = void (*)(HvnLogCollector::LogCollector::InitParam&);
    // The rows stand in the order in which Init checks the fields. A new check needs its row at
    // the matching position, or the wrong line will be expected.
    struct Row {
        const char* line;
        Breaker brk;
    } rows[] = {
        {"AppId is wrong id.", [](auto& p) { p.AppId = 0; }},
        {"PlatformType is Unknown", [](auto& p) { p.PlatformType = HvnEnums::EPlatformType::Unknown; }},
        {"Country is null or empty", [](auto& p) { p.Country = ""; }},
        {"Market is NONE", [](auto& p) { p.Market = HvnEnums::EMarket::NONE; }},
        {"GetHvnNativeExtension is null", [](auto& p) { p.GetHvnNativeExtension = nullptr; }},
    };
    // Each matching message adds 1, because the comparison's bool converts to a number. A count of
    // exactly 1 proves that checking stopped at the first fault.
    auto countInvalid = [&] {
        size_t n = 0;
        for (const auto& e : world.log().entries()) n += e.message.find(".IsInvalid]") != std::string::npos;
        return n;
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto bad = ValidParam();
        // The warning switch and the address differ from the good configuration, so a refused Init
        // that had already copied some fields would show up in the checks at the end.
        bad.EnableWarning = false;
        bad.SlackUrl = "http://other.invalid/";
        // For i = 2 this breaks Country, Market and GetHvnNativeExtension while AppId and
        // PlatformType stay valid, so the country line is the one expected.
        for (size_t j = i; j < std::size(rows); ++j) rows[j].brk(bad);
        // Entries from the previous row must go, or countInvalid would add them to this row's
        // count.
        world.log().ClearEntries();
        EXPECT_FALSE(collector->Init(bad)) << rows[i].line;
        EXPECT_EQ(countInvalid(), 1u);
        EXPECT_TRUE(
            world.log().Contains(std::string("[LogCollector.LogCollector.IsInvalid] ") + rows[i].line));
        EXPECT_TRUE(world.log().Contains("[LogCollector.LogCollector.Init] Begin."));
    }
    world.log().ClearEntries();
    EXPECT_FALSE(collector->Init(std::nullopt));
    EXPECT_TRUE(world.log().Contains("[LogCollector.LogCollector.IsInvalid] Param is null"));

    EXPECT_TRUE(collector->IsEnabledType(LogType::Warning));
    EXPECT_TRUE(collector->IsIgnoreContent("keep me quiet"));
    collector->SetEnableRemoteReport(true);
    // Warnings were enabled only by the good configuration, and the second line is ignored only by
    // its list, so exactly one post shows that both survived.
    world.log().Write(LogType::Warning, "still configured", "t");
    world.log().Write(LogType::Error, "keep me quiet", "t");
    Frames();
    ASSERT_EQ(http->requests.size(), 1u);
    EXPECT_EQ(http->requests[0].url, good.SlackUrl);
}

TEST_F(CollectorTest, InitLogsTheServerPidBetweenBeginAndEnd) {
    auto p = ValidParam();
    ASSERT_TRUE(collector->Init(p));
    EXPECT_TRUE(world.log().Contains("[LogCollector.LogCollector.Init] serverPid : pid-42"));
    EXPECT_TRUE(world.log().Contains("[LogCollector.LogCollector.Init] End"));
    // A missing pid getter is not a fault: a second Init on the same collector still succeeds and
    // writes "null" in place of the pid.
    p.GetServerPID = nullptr;
    ASSERT_TRUE(collector->Init(p));
    EXPECT_TRUE(world.log().Contains("[LogCollector.LogCollector.Init] serverPid : null"));
}

// Release clears the enabled types and the memory of repeats, so "once" is posted a second time
// after the new Init. The remote switch is not set again here, which means that it has to survive
// Release as the keyword groups do.
TEST_F(CollectorTest, ReleaseForgetsConfigurationAndRepeatsButKeepsKeywordGroups) {
    InitAndListen(ValidParam());
    collector->AddIgnoreKeywords("g", std::vector<std::string>{"noise"});
    world.log().Write(LogType::Error, "once", "t");
    Frames();
    collector->Release();
    EXPECT_FALSE(collector->IsInitialized());
    EXPECT_FALSE(collector->IsEnabledType(LogType::Error));
    world.log().Write(LogType::Error, "while released", "t");
    ASSERT_TRUE(collector->Init(ValidParam()));
    world.log().Write(LogType::Error, "once", "t");
    world.log().Write(LogType::Error, "noise", "t");
    Frames();
    EXPECT_EQ(http->requests.size(), 2u) << "'once' again after Release; 'noise' still ignored";
}

// Switching on twice must not double the calls, and one switch-off must be enough to stop them.
// The first hook check comes before Frames(), so it also requires the hook to run inside Write on
// the main thread.
TEST_F(CollectorTest, TheListenerIsInstalledAtMostOnce) {
    ASSERT_TRUE(collector->Init(ValidParam()));
    collector->SetEnableRemoteReport(true);
    collector->SetEnableRemoteReport(true);
    world.log().Write(LogType::Error, "e", "t");
    EXPECT_EQ(hookCalls.size(), 1u);
    collector->SetEnableRemoteReport(false);
    world.log().Write(LogType::Error, "f", "t");
    Frames();
    EXPECT_EQ(hookCalls.size(), 1u);
    EXPECT_EQ(http->requests.size(), 1u);
}

TEST_F(CollectorTest, AFailingReportWritesItsErrorOnceWithoutReportingIt) {
    auto p = ValidParam();
    p.EnableLog = true;  // the failure line is an info line: without the lock it would come back
    // The getter throws while the report is being put together, after the hook has been called.
    // That is why the hook list holds "Error:boom" although nothing is posted.
    p.GetUsernickname = []() -> std::string { throw std::runtime_error("nickname lookup failed"); };
    InitAndListen(p);
    world.log().Write(LogType::Error, "boom", "t");
    Frames();
    EXPECT_EQ(world.log().Count("nickname lookup failed"), 1u);
    EXPECT_TRUE(http->requests.empty());
    // Info lines are enabled in this test, so a failure line that was judged like other messages
    // would appear here as a second entry.
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"Error:boom"}));
}

// The hook runs inside Write, so its exception would otherwise surface in whatever game code was
// logging. It must become one log line, and the report itself is still posted.
TEST_F(CollectorTest, AThrowingHookDoesNotReachTheCallerThatLogged) {
    auto p = ValidParam();
    p.SendFabricException = [](const std::string&, const std::string&, const std::string&) {
        throw std::runtime_error("hook down");
    };
    InitAndListen(p);
    EXPECT_NO_THROW(world.log().Write(LogType::Error, "e", "t"));
    Frames();
    EXPECT_EQ(world.log().Count("hook down"), 1u);
    EXPECT_EQ(http->requests.size(), 1u);
}

TEST_F(CollectorTest, LinesFromAWorkerThreadAreJudgedOnTheMainThread) {
    InitAndListen(ValidParam());
    std::thread worker([&] { world.log().Write(LogType::Error, "from a worker", "t"); });
    // Joining before the check makes sure that the write has finished and that no other thread can
    // touch hookCalls while it is read.
    worker.join();
    EXPECT_TRUE(hookCalls.empty()) << "nothing ran on the worker";
    // The waiting line is handed over while frames run, so both the hook call and the post appear
    // only after this.
    Frames();
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"Error:from a worker"}));
    EXPECT_EQ(http->requests.size(), 1u);
}

}  // namespace
}  // namespace diag_test
