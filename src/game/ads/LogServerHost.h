// The log server's host for one build: the service's ("ads.logServer.serviceHost") or, in a
// development build, the development endpoint's ("ads.logServer.devHost"). Both senders of
// the log server (the ad log's queue and the game manager's signed-record upload) ask it
// before they post.
//
//   HVNGSP::LogServerHost host{"Signed records"};
//   if (host.Check(isDev)) Post(host.Url(isDev, "/log/v1"));
//
// Without a host an address would be a bare path, which a browser sends to the page's own
// origin and a desktop build cannot send at all: nothing is posted then, and the first
// refusal says so at info level (a release build without deploy settings is the usual case,
// not a fault).
#pragma once

#include <string>
#include <utility>

namespace HVNGSP {

class LogServerHost {
  public:
    static constexpr const char* SERVICE_HOST_KEY = "ads.logServer.serviceHost";
    static constexpr const char* DEV_HOST_KEY = "ads.logServer.devHost";

    // `records` names what goes unsent in the one info line ("Ad records", "Signed records").
    explicit LogServerHost(std::string records) : records_(std::move(records)) {}

    static const char* Key(bool isDev) { return isDev ? DEV_HOST_KEY : SERVICE_HOST_KEY; }
    // The host setting without trailing slashes; empty when none is set.
    static std::string Host(bool isDev);
    static std::string Url(bool isDev, const char* path) { return Host(isDev) + path; }

    // Whether the build has a host; the first time it has none, one info line says so.
    bool Check(bool isDev);

  private:
    std::string records_;
    bool noHostSaid_ = false;
};

}  // namespace HVNGSP
