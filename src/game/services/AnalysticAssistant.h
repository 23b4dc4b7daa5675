// The game's front for the analytics and attribution services.
//
//   common::AnalysticAssistant::it().LogEvent(common::AnalyticsEvents::StageFail(stage), {}, false);
//   common::AnalysticAssistant::it().LogEvent(name, {{"af_level", "5"}, {"clear_type", "clear"}}, true);
//   if (common::AnalysticAssistant::it().isReadyFirebase)
//       common::AnalysticAssistant::it().FireBaseLogEvent(common::AnalyticsEvents::AccessTime(seconds), {});
//
// Until the analytics SDK has reported its dependencies available, LogEvent drops every
// event (attribution copy included) and returns false; nothing is kept for later.
// One instance per World (the process of a test), made on first use of it().
#pragma once

#include <optional>
#include <string>

#include "game/services/AnalyticsEvents.h"

namespace common {

class AnalysticAssistant {
  public:
    static AnalysticAssistant& it();

    // Set on the main thread when the dependency check reports "available"; never reset.
    bool isReadyFirebase = false;

    // Starts the SDK's dependency check; readiness follows in a later frame.
    void Init_Firebase();
    void Initialize() { Init_Firebase(); }

    bool LogEvent(const std::string& eventName, const EventParameters& parameters, bool appsflyer);
    // Sends without looking at readiness; callers check isReadyFirebase themselves.
    void FireBaseLogEvent(const std::string& eventName, const EventParameters& parameters);
    // No parameter map at all: logs "FireBase Null" and sends the bare event.
    void FireBaseLogEvent(const std::string& eventName, std::nullopt_t);
    void FireBaseLogEvent(const std::string& eventName) { FireBaseLogEvent(eventName, std::nullopt); }
    void AppsflyerLogEvent(const std::string& eventName, const EventParameters& parameters);

  private:
    void Send(const std::string& eventName, const EventParameters* parameters);
};

}  // namespace common
