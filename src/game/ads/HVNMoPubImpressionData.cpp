/*
 * Copies the SDK's optional impression fields into plain members and renders them as JSON or as a
 * readable line. Both forms print the revenue through PlainNumber. Only the JSON form passes it on
 * through DecimalNumber, so a whole amount reads 2 in one and 2.0 in the other.
 */
#include "game/ads/HVNMoPubImpressionData.h"

#include <cmath>
#include <cstdio>

#include "game/ads/AdLogJson.h"

namespace HVNGSP::Ads {

namespace {
std::string PlainNumber(double v) {
    // JSON has no spelling for NaN or infinity, so either becomes 0.
    if (!std::isfinite(v)) v = 0;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// A JSON number that always shows a decimal point: 0 -> 0.0, 2 -> 2.0, 1e-07 -> 1.0e-07.
std::string DecimalNumber(double v) {
    std::string s = PlainNumber(v);
    if (s.find('.') != std::string::npos) return s;
    size_t e = s.find_first_of("eE");
    if (e == std::string::npos) return s + ".0";
    // The ".0" must go before the exponent: 1e+20 becomes 1.0e+20, since 1e+20.0 would not be a
    // number.
    return s.insert(e, ".0");
}
}  // namespace

HVNMoPubImpressionData::HVNMoPubImpressionData(const sdk::ads::ImpressionData& d)
    : net(d.networkName.value_or("")),
      adg(d.adGroupName.value_or("")),
      rev(d.publisherRevenue.value_or(0)),
      prec(d.precision.value_or("")),
      adt_nm(d.adUnitName.value_or("")),
      adt_fmt(d.adUnitFormat.value_or("")),
      cntr(d.country.value_or("")) {}

std::string HVNMoPubImpressionData::ToJsonString() const {
    auto text = [](const char* key, const std::string& value) {
        return std::string("\"") + key + "\": " + AdLogJson::Quote(value);
    };
    // Only the texts need AdLogJson::Quote; the revenue stays an unquoted number.
    return "{ " + text("net", net) + ", " + text("adg", adg) + ", \"rev\": " + DecimalNumber(rev) + ", " +
           text("prec", prec) + ", " + text("adt_nm", adt_nm) + ", " + text("adt_fmt", adt_fmt) + ", " +
           text("cntr", cntr) + " }";
}

std::string HVNMoPubImpressionData::ToString() const {
    return "net: " + net + ", adg: " + adg + ", rev: " + PlainNumber(rev) + ", prec: " + prec +
           ", adt_nm: " + adt_nm + ", adt_fmt: " + adt_fmt + ", cntr: " + cntr;
}

}  // namespace HVNGSP::Ads
