// Shared vocabulary of the analytics and attribution stand-ins.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sdk::analytics {

// Event parameters: text keys and text values, kept in the order they were given.
using Parameters = std::vector<std::pair<std::string, std::string>>;

}  // namespace sdk::analytics
