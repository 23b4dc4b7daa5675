// Thrown by a native operation called on a platform it does not serve, before anything is
// sent and without calling the caller back. The one exception that crosses the kit's boundary.
#pragma once

#include <stdexcept>
#include <string>

class HvnNativeNotSupportException : public std::runtime_error {
  public:
    explicit HvnNativeNotSupportException(const std::string& message) : std::runtime_error(message) {}
};
