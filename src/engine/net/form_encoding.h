// Request bodies for forms, for clients that must build them themselves (the browser's
// fetch). URL-encoding follows application/x-www-form-urlencoded; multipart bodies use
// a fixed boundary that cannot occur in the parts we send (checked, else a new one).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ports.h"

namespace engine::net {

std::string UrlEncode(const std::string& text);
std::string UrlEncodedForm(const std::vector<std::pair<std::string, std::string>>& fields);

struct MultipartBody {
    std::string contentType;  // "multipart/form-data; boundary=..."
    std::string body;
};
MultipartBody EncodeMultipart(const HttpRequest& request);

}  // namespace engine::net
