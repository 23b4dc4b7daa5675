// The ad wrapper's report vocabulary for tracking-consent prompts: what the player did and
// where the prompt stood. The wrapper accepts such reports (HvnMoPubManager::
// SendLogAboutAppleATT) and sends nothing: no consent prompt is reported to the log server.
#pragma once

namespace HVNGSP::Ads {

enum class APPLE_ATT_EVENT { P = 0, Y = 1, N = 2 };

enum class APPLE_ATT_PLACE { PRE_PROMPT = 10000, REQUEST_ATT = 10001, SETTINGS_GUIDE = 10002 };

}  // namespace HVNGSP::Ads
