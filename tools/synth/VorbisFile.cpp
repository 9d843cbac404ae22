/*
 * Encodes mono samples into a complete Ogg Vorbis file in memory. Samples go through libvorbis in
 * blocks, the packets it yields go into an Ogg stream, and finished pages are copied to the
 * output. The order is fixed: set up the encoder, write the three header packets, feed the
 * samples, signal the end, then flush what remains. A failed step returns an empty vector with the
 * reason in error.
 */
#include "tools/synth/VorbisFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace synth {

namespace {

constexpr int kSerial = 0x50524d53;
constexpr std::size_t kBlock = 4096;

// The page points into memory owned by the Ogg stream, so its bytes are copied before the next
// call on that stream.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The encoder's C state, released in reverse order whatever happens.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // These flags tell the destructor which states were set up, as an early return can come before
    // either. The info and comment structs are set up in the constructor and need no flag.
    bool dspReady = false;
    bool streamReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The C structs hold pointers to each other and to their own memory; a copy would release that
    // memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

}  // namespace

std::vector<std::uint8_t> VorbisFile::Encode(const std::vector<float>& samples, int sampleRate,
                                             std::string& error) {
    std::vector<std::uint8_t> out;
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, sampleRate, kQuality) != 0) {
        error = "the Vorbis encoder refuses " + std::to_string(sampleRate) + " Hz";
        return {};
    }
    if (vorbis_analysis_init(&e.dsp, &e.info) != 0 || vorbis_block_init(&e.dsp, &e.block) != 0) {
        error = "the Vorbis encoder cannot start";
        return {};
    }
    e.dspReady = true;
    if (ogg_stream_init(&e.stream, kSerial) != 0) {
        error = "the Ogg stream cannot start";
        return {};
    }
    e.streamReady = true;

    ogg_packet header{}, comments{}, codebooks{};
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers end on a page of their own, as players expect.
    while (ogg_stream_flush(&e.stream, &page) != 0)
        Append(out, page);

    bool ended = false;
    // Moves whatever is ready from encoder to output: blocks become packets, packets gather into
    // pages. pageout yields a page once enough data has gathered, so some calls add nothing to
    // out.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            // No packet is asked for here because the bitrate manager takes the block and hands
            // the packets out below.
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (!ended && ogg_stream_pageout(&e.stream, &page) != 0) {
                    Append(out, page);
                    // The last page carries the end-of-stream mark; once it is written, no further
                    // page is taken.
                    ended = ogg_page_eos(&page) != 0;
                }
            }
        }
    };
    // 10000 samples go in as blocks of 4096, 4096 and 1808. Draining after each keeps the
    // encoder's backlog small.
    for (std::size_t at = 0; at < samples.size(); at += kBlock) {
        const std::size_t count = std::min(kBlock, samples.size() - at);
        // One array per channel, so mono uses buffer[0]. The samples have to be in place before
        // vorbis_analysis_wrote says how many there are.
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), count, buffer[0]);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        drain();
    }
    // A count of 0 lets the encoder finish its held-back samples and mark the last packet, so one
    // more drain is needed.
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    drain();
    // Forces out the last page even though it is not full.
    while (!ended && ogg_stream_flush(&e.stream, &page) != 0) {
        Append(out, page);
        ended = ogg_page_eos(&page) != 0;
    }
    // Without the end mark the data is incomplete, so it is dropped and reported as a failure.
    if (!ended) {
        error = "the Vorbis encoder did not end the stream";
        return {};
    }
    return out;
}

}  // namespace synth
