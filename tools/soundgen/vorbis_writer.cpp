/*
 * Encodes mono samples to Ogg Vorbis in memory, then writes the bytes to disk in one go. Encoder
 * wraps the libvorbis and libogg state: Start must succeed first and emits the headers, Feed then
 * passes in samples, and a final Feed with count 0 ends the stream. Finished pages are appended to
 * the caller's string along the way.
 */
#include "tools/soundgen/vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace soundgen {
namespace {

constexpr int kSerial = 0x7d5e1f;
constexpr long kChunk = 1024;

class Encoder {
  public:
    Encoder() {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }
    ~Encoder() {
        // These three structs are set up only once Start gets past the encoder settings, so a
        // failed Start must skip them. The info struct goes last because the analysis state refers
        // to it.
        if (started_) {
            ogg_stream_clear(&stream_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // The library structs hold raw pointers, some to each other, so a copy would share them and
    // clear them twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool Start(int rate, float quality, std::string& out) {
        if (vorbis_encode_init_vbr(&info_, 1, rate, quality) != 0) return false;
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, kSerial);
        started_ = true;
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) Append(page, out);
        return true;
    }

    void Feed(const float* samples, long count, std::string& out) {
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            std::copy(samples, samples + count, buffer[0]);
        }
        vorbis_analysis_wrote(&dsp_, static_cast<int>(count));  // count 0 marks the end
        Drain(out);
    }

  private:
    static void Append(const ogg_page& page, std::string& out) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }

    void Drain(std::string& out) {
        // One chunk may complete no block or several, so both blocks and packets are pulled until
        // none remain.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) Append(page, out);
            }
        }
        ogg_page page;
        // Before the final packet, a part-filled page stays in the stream for later packets to
        // fill; after it, whatever is left is flushed.
        if (ogg_stream_eos(&stream_) == 0) return;
        while (ogg_stream_flush(&stream_, &page) != 0) Append(page, out);
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    bool started_ = false;
};

}  // namespace

bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int rate, float quality) {
    std::string bytes;
    Encoder encoder;
    if (!encoder.Start(rate, quality, bytes)) return false;
    const long total = static_cast<long>(samples.size());
    // For example, 2500 samples go in as 1024, 1024 and 452. Empty input skips the loop but still
    // gets headers and an end marker.
    for (long at = 0; at < total; at += kChunk)
        encoder.Feed(samples.data() + at, std::min(kChunk, total - at), bytes);
    encoder.Feed(nullptr, 0, bytes);
    // The file is opened only after encoding, so a failed Start leaves any existing file
    // untouched.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in an error state, so this one check reports those
    // as well as a failed flush.
    return static_cast<bool>(file.flush());
}

}  // namespace soundgen
