// Arbitrary texts as the stage and book-group files: the first byte picks which one the
// text replaces; the other stays the shipped file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/resources.h"
#include "game/puzzle/GameDataLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::string stages = engine::Resources::ReadText("data/stages.json").value_or("");
    static const std::string groups = engine::Resources::ReadText("data/bookgroups.json").value_or("");
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool asStages = data[0] % 2 == 0;
    auto result = GameDataLoader::Parse("stages.json", asStages ? text : stages, "bookgroups.json",
                                        asStages ? groups : text);
    (void)result;
    return 0;
}
