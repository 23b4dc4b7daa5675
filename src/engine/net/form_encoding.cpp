/*
 * Builds form bodies as strings, either percent-encoded or multipart. EncodeMultipart first finds
 * a boundary that is absent from the field values and the file bytes, then writes the parts, and
 * returns the content type with the body because the receiver needs that same boundary to split
 * it.
 */
#include "engine/net/form_encoding.h"

namespace engine::net {

std::string UrlEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 127 give a valid index into hex: 0xE9 splits into 14 and 9 and
    // becomes "%E9". A space becomes "%20".
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string UrlEncodedForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += UrlEncode(name) + "=" + UrlEncode(value);
    }
    return out;
}

MultipartBody EncodeMultipart(const HttpRequest& request) {
    std::string boundary = "----tidyshelf-form-boundary-7MA4YWxkTrZu0gW";
    // Each match makes the boundary one character longer, so the search ends at the latest when it
    // outgrows the longest value.
    auto occurs = [&](const std::string& b) {
        for (auto& [n, v] : request.formFields)
            if (v.find(b) != std::string::npos) return true;
        return request.file && request.file->bytes.find(b) != std::string::npos;
    };
    while (occurs(boundary)) boundary += "x";
    std::string body;
    for (auto& [name, value] : request.formFields) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
        body += value + "\r\n";
    }
    if (request.file) {
        const HttpFilePart& f = *request.file;
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + f.fieldName + "\"; filename=\"" + f.fileName +
                "\"\r\n";
        body += "Content-Type: " +
                (f.contentType.empty() ? std::string("application/octet-stream") : f.contentType) +
                "\r\n\r\n";
        body += f.bytes + "\r\n";
    }
    // The two trailing dashes mark the end of the last part.
    body += "--" + boundary + "--\r\n";
    return {"multipart/form-data; boundary=" + boundary, body};
}

}  // namespace engine::net
