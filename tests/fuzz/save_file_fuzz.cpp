// Arbitrary bytes as a save file on disk, loaded with the game's password and a wrong one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/file_bytes.h"
#include "engine/storage/save_file_store.h"
#include "platform/headless/headless_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const platform::headless::TempFolder folder("tidyshelf-fuzz-save");  // removed at exit
    engine::storage::FileSaveFileStore store(folder.path(), 1000);
    const std::string path = store.PathFor("1234");
    engine::WriteFileBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::SaveFileStore::Entries entries;
    (void)store.Load("1234", "dev-only-17chars!", entries);
    (void)store.Load("1234", "another password", entries);
    return 0;
}
