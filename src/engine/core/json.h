// The project's one JSON type: engine::Json.
//
// Objects keep their members in insertion order, as several byte-exact records written
// from it need (ad records, chat payloads, native requests), and the browser build carries
// one copy of the library. Unlike the library's own insertion-ordered map, members are
// found through a hash index once an object grows past a few members, so parsing an
// object of n members costs O(n), not O(n^2): a hostile 20,000-member answer must not
// stall the main thread.
//
// Outside input is parsed through ParseOutsideJson, which bounds its size and depth.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedOrderedMap : public nlohmann::ordered_map<Key, T, IgnoredLess, Allocator> {
    using Base = nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>;

  public:
    using typename Base::const_iterator;
    using typename Base::iterator;
    using typename Base::key_type;
    using typename Base::mapped_type;
    using typename Base::size_type;
    using typename Base::value_type;

    IndexedOrderedMap() = default;
    template <class It>
    IndexedOrderedMap(It first, It last, const Allocator& alloc = Allocator()) : Base(first, last, alloc) {
        Reindex();
    }
    IndexedOrderedMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
        : Base(init, alloc) {
        Reindex();
    }

    template <class K>
    std::pair<iterator, bool> emplace(K&& key, T&& value) {
        if (auto at = find(key); at != this->end()) return {at, false};
        this->emplace_back(std::forward<K>(key), std::forward<T>(value));
        Indexed(this->size() - 1);
        return {std::prev(this->end()), true};
    }

    template <class K>
    T& operator[](K&& key) {
        return emplace(std::forward<K>(key), T{}).first->second;
    }
    template <class K>
    const T& operator[](K&& key) const {
        return at(std::forward<K>(key));
    }

    template <class K>
    T& at(const K& key) {
        if (auto it = find(key); it != this->end()) return it->second;
        throw std::out_of_range("key not found");
    }
    template <class K>
    const T& at(const K& key) const {
        if (auto it = find(key); it != this->end()) return it->second;
        throw std::out_of_range("key not found");
    }

    template <class K>
    size_type count(const K& key) const {
        return find(key) == this->end() ? 0 : 1;
    }

    template <class K>
    iterator find(const K& key) {
        return this->begin() + static_cast<std::ptrdiff_t>(Position(key));
    }
    template <class K>
    const_iterator find(const K& key) const {
        return this->begin() + static_cast<std::ptrdiff_t>(Position(key));
    }

    template <class K, class = std::enable_if_t<!std::is_convertible_v<K, const_iterator>>>
    size_type erase(const K& key) {
        const size_type n = Base::erase(key);
        Reindex();
        return n;
    }
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator first, iterator last) {
        iterator next = Base::erase(first, last);
        const auto offset = next - this->begin();
        Reindex();
        return this->begin() + offset;
    }

    std::pair<iterator, bool> insert(value_type&& value) {
        return emplace(value.first, std::move(value.second));
    }
    std::pair<iterator, bool> insert(const value_type& value) {
        return emplace(value.first, T(value.second));
    }
    template <class It, class = typename Base::template require_input_iter<It>>
    void insert(It first, It last) {
        for (; first != last; ++first) insert(*first);
    }

    void clear() noexcept {
        Base::clear();
        index_.clear();
    }

  private:
    // Below this many members a scan is cheaper than hashing.
    static constexpr size_type kIndexFrom = 8;

    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    template <class K>
    size_type Position(const K& key) const {
        const std::string_view wanted(key);
        if (index_.empty()) {
            for (size_type i = 0; i < this->size(); ++i)
                if (std::string_view(Entry(i).first) == wanted) return i;
            return this->size();
        }
        auto [first, last] = index_.equal_range(Hash(wanted));
        for (; first != last; ++first)
            if (std::string_view(Entry(first->second).first) == wanted) return first->second;
        return this->size();
    }

    const value_type& Entry(size_type i) const { return *(this->begin() + static_cast<std::ptrdiff_t>(i)); }

    void Indexed(size_type position) {
        if (!index_.empty())
            index_.emplace(Hash(Entry(position).first), position);
        else if (this->size() >= kIndexFrom)
            Reindex();
    }

    void Reindex() {
        index_.clear();
        if (this->size() < kIndexFrom) return;
        index_.reserve(this->size());
        for (size_type i = 0; i < this->size(); ++i) index_.emplace(Hash(Entry(i).first), i);
    }

    std::unordered_multimap<std::size_t, size_type> index_;
};

using Json = nlohmann::basic_json<IndexedOrderedMap>;

// Outside input (native answers, settings, content, ad SDK data, log records) larger than
// this is refused before parsing.
inline constexpr std::size_t kMaxJsonInputBytes = 1 << 20;
// Deeper nesting is refused too: the parser itself does not recurse, but copying,
// comparing and writing a document do, and 100,000 levels overflow the stack.
inline constexpr int kMaxJsonDepth = 64;

// Deepest nesting of arrays and objects in a JSON text, strings skipped; stops counting
// once past `limit`, so a hostile text costs one pass and no recursion.
inline int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Parses the game's own text without exceptions: a discarded value when it is not JSON.
// Every parse goes through this one input type: each other one (a std::string's iterators,
// a stream) is another whole copy of the parser in the web build.
inline Json ParseJson(std::string_view text) {
    return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

// Parses outside input without exceptions: a discarded value (is_discarded()) when the
// text is larger than `maxBytes`, nested deeper than kMaxJsonDepth, or not JSON.
inline Json ParseOutsideJson(std::string_view text, std::size_t maxBytes = kMaxJsonInputBytes) {
    if (text.size() > maxBytes || JsonNestingDepth(text) > kMaxJsonDepth)
        return Json(Json::value_t::discarded);
    return ParseJson(text);
}

}  // namespace engine
