#pragma once

#include <string>
#include <vector>

namespace soundgen {

// Encodes mono float samples (-1..1) as an Ogg Vorbis file. A fixed stream serial
// keeps the bytes identical from run to run.
bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int rate, float quality);

}  // namespace soundgen
