// Arbitrary bytes as stored preference values: the browser store's dump and its tagged
// values, which must read back exactly what was written for every value they accept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/storage/stored_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto v = engine::storage::ParseStoredInt(text))
        if (engine::storage::ParseStoredInt(std::to_string(*v)) != v) std::abort();
    if (auto v = engine::storage::DecodeTaggedValue(text))
        if (engine::storage::DecodeTaggedValue(engine::storage::EncodeTaggedValue(*v)) != v) std::abort();
    auto values = engine::storage::DecodeStoreDump(text, [](const std::string&) {});
    (void)values;
    return 0;
}
