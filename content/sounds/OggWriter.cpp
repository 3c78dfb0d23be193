/*
 * Encodes float samples to a Vorbis stream in an Ogg file, with the mono form passing through the
 * general one as a single channel. Samples go to the encoder in chunks, and after each chunk the
 * finished blocks become packets, the packets become pages, and the pages are written out. The
 * three header packets must come first and the end of input must be signalled last.
 */
#include "content/sounds/OggWriter.h"

#include <vorbis/vorbisenc.h>
#include <algorithm>
#include <fstream>

namespace synth {

bool writeOgg(const std::filesystem::path& file, const Buffer& mono, float quality) {
    return writeOgg(file, mono.s, 1, quality);
}

bool writeOgg(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels, float quality) {
    if (channels < 1) return false;
    const size_t ch = static_cast<size_t>(channels);
    // Division drops any leftover values that don't fill a whole frame.
    const size_t frames = interleaved.size() / ch;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // On failure only `vi` has been set up, so it alone is cleared.
    if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x53e0);

    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    auto writePage = [&](const ogg_page& og) {
        out.write(reinterpret_cast<const char*>(og.header), og.header_len);
        out.write(reinterpret_cast<const char*>(og.body), og.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing forces the headers out even if their page isn't full, so the audio starts on a page
    // of its own.
    ogg_page og;
    while (ogg_stream_flush(&os, &og) != 0) writePage(og);

    auto drain = [&] {
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) writePage(og);
            }
        }
    };
    const size_t chunk = 4096;
    for (size_t at = 0; at < frames; at += chunk) {
        const size_t n = std::min(chunk, frames - at);
        float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) {
            // Splits the frames into one array per channel: in stereo, frame 5 of channel 1 is
            // read from index 5 × 2 + 1 = 11.
            for (size_t c = 0; c < ch; ++c) buf[c][i] = interleaved[(at + i) * ch + c];
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    // Zero samples marks the end of input. The drain that follows then collects the encoder's last
    // blocks, which would be missing from the file without it.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og) != 0) writePage(og);

    // Torn down in reverse order of setup, because the block and the encoder state refer to what
    // was made before them.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Stream errors stick, so a failed open or any failed write shows up here as false.
    return static_cast<bool>(out);
}

}  // namespace synth
