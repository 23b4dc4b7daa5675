#include "game/ads/AdLogJson.h"

#include <string_view>
#include <vector>

namespace HVNGSP {

namespace {
using Node = AdLogJson::Node;

// Builds the document with every scalar turned into its text, keeping member order.
class TextKeepingSax {
  public:
    using number_integer_t = Node::number_integer_t;
    using number_unsigned_t = Node::number_unsigned_t;
    using number_float_t = Node::number_float_t;
    using string_t = Node::string_t;
    using binary_t = Node::binary_t;

    Node root;
    bool failed = false;

    // Null stays a real null rather than text, and the writer emits it unquoted.
    bool null() { return Put(Node()); }
    bool boolean(bool v) { return Put(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) { return Put(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) { return Put(std::to_string(v)); }
    // The raw token is kept and the parsed double dropped, so 0.10 stays "0.10". Integers too
    // large for 64 bits also arrive here and keep their digits.
    bool number_float(number_float_t, const string_t& raw) { return Put(raw); }
    bool string(string_t& v) { return Put(v); }
    bool binary(binary_t&) { return Put(Node()); }
    bool start_object(std::size_t) { return Open(Node::object()); }
    // Held until the value's event arrives. A nested object may overwrite it, since that object
    // was already placed under its own key.
    bool key(string_t& k) {
        key_ = k;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Node::array()); }
    bool end_array() { return Close(); }
    // Returning false stops the parser; the partly built root is then discarded by the caller.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        failed = true;
        return false;
    }

  private:
    // Puts a value into the innermost open container, or makes it the root when none is open, and
    // returns its final address so that Open can push it. A repeated key overwrites the earlier
    // value.
    Node* Place(Node value) {
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        Node& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        parent[key_] = std::move(value);
        return &parent[key_];
    }
    bool Put(Node value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Node container) {
        stack_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    // Pointers into the tree stay valid because a container gains a sibling, which may move it in
    // memory, only after it has been closed and popped.
    std::vector<Node*> stack_;
    std::string key_;
};

// Recurses once per nesting level and checks no depth itself; the limit in ParseKeepingText covers
// parsed trees only. Sample output: {"a":"1", "b":[null, "2"]}.
void WriteTo(std::string& out, const Node& node) {
    if (node.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += AdLogJson::Quote(it.key());
            out += ':';
            WriteTo(out, it.value());
        }
        out += '}';
    } else if (node.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < node.size(); ++i) {
            if (i) out += ", ";
            WriteTo(out, node[i]);
        }
        out += ']';
    } else if (node.is_string()) {
        out += AdLogJson::Quote(node.get_ref<const std::string&>());
    } else {
        out += node.dump();
    }
}
}  // namespace

std::optional<AdLogJson::Node> AdLogJson::ParseKeepingText(const std::string& text) {
    // Ad SDK data comes from outside; the writer recurses, so depth is bounded with size.
    if (text.size() > engine::kMaxJsonInputBytes || engine::JsonNestingDepth(text) > engine::kMaxJsonDepth)
        return std::nullopt;
    TextKeepingSax sax;
    // Through a view, as every other parse: one copy of the lexer in the web build.
    bool ok = Node::sax_parse(std::string_view(text), &sax, nlohmann::detail::input_format_t::json,
                              /*strict=*/true);
    if (!ok || sax.failed) return std::nullopt;
    return std::move(sax.root);
}

std::string AdLogJson::Write(const Node& node) {
    std::string out;
    WriteTo(out, node);
    return out;
}

namespace {
// Length of the well-formed UTF-8 sequence at `i` (no overlong forms, no surrogates,
// nothing past U+10FFFF), or 0 when the byte there does not start one.
std::size_t SequenceLength(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length;
    // Narrowed for four lead bytes: E0 A0 starts at U+0800, the first code point needing three
    // bytes; ED 9F ends just below the surrogates; F0 90 starts at U+10000; F4 8F ends at
    // U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as broken, and the later reads stay in
    // bounds.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}
}  // namespace

// The server's strict reader refuses raw control bytes and broken UTF-8, and a refused
// record silently loses the impression it carried: those are escaped or replaced here.
std::string AdLogJson::Quote(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // Without the cast, bytes from 0x80 up would be negative where char is signed and
                // be taken for control bytes.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else if (const std::size_t length = SequenceLength(text, i); length == 0) {
                    // Only one byte is skipped, so E2 82 followed by 'A' gives two replacement
                    // characters and then the 'A'.
                    out += "\xEF\xBF\xBD";  // U+FFFD for each byte that is not UTF-8
                } else {
                    out.append(text, i, length);
                    // Already past the whole sequence, so the shared ++i below must be skipped.
                    i += length;
                    continue;
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

}  // namespace HVNGSP
