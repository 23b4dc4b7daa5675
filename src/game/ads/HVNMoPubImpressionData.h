// An impression record in the form the ad reports carry; texts the SDK leaves absent are
// empty and a missing revenue is 0.
#pragma once

#include <string>

#include "sdk/ads/mediation_sdk.h"

namespace HVNGSP::Ads {

class HVNMoPubImpressionData {
  public:
    HVNMoPubImpressionData() = default;
    explicit HVNMoPubImpressionData(const sdk::ads::ImpressionData& data);

    // { "net": "..", "adg": "..", "rev": 0.5, "prec": "..", "adt_nm": "..", "adt_fmt": "..", "cntr": ".." }
    std::string ToJsonString() const;
    std::string ToString() const;

    std::string net;
    std::string adg;
    double rev = 0;
    std::string prec;
    std::string adt_nm;
    std::string adt_fmt;
    std::string cntr;
};

}  // namespace HVNGSP::Ads
