// Prices of the progress features, from content/data/progress.json.
//
//   int price = progress::ProgressPrices::Get().hintPrice;
#pragma once

#include <string>

namespace progress {

struct ProgressPrices {
    int hintPrice = 30;  // coins for one hint

    static constexpr const char* kFile = "data/progress.json";
    // The file's values, read once per process; a missing or bad file keeps the defaults
    // above and logs one error line.
    static const ProgressPrices& Get();
    static ProgressPrices Parse(const std::string& text, std::string* error = nullptr);
};

}  // namespace progress
