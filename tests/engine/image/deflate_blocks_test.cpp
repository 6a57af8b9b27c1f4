/*
 * Checks that a finished raw deflate stream can be reopened so that a second one may follow it,
 * and that its final block is found at the right bits. Make builds contents that lead to different
 * kinds of block, libdeflate packs them, LeaveStreamOpen edits the first stream in place, and zlib
 * unpacks the joined result. The random contents use fixed seeds, so a failure can be repeated.
 */
#include "engine/image/deflate_blocks.h"

#include <libdeflate.h>
#include <zlib.h>

#include <random>
#include <string>

#include "gtest/gtest.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The buffer starts at libdeflate's worst-case size, so the compressor cannot run out of room, and
// is then cut to the number of bytes written.
Bytes Deflate(const Bytes& data, int level) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(level);
  Bytes out(libdeflate_deflate_compress_bound(c, data.size()));
  out.resize(libdeflate_deflate_compress(c, data.data(), data.size(), out.data(), out.size()));
  libdeflate_free_compressor(c);
  return out;
}

// Unpacks a raw deflate stream with zlib, an independent reader. Empty optional if zlib refuses it
// or it does not end where the bytes do.
std::optional<Bytes> Inflate(const Bytes& stream) {
  z_stream z{};
  // Negative window bits make zlib read raw deflate, without its own header and checksum; 15
  // allows the full 32 KiB of distance.
  if (inflateInit2(&z, -15) != Z_OK) return std::nullopt;
  Bytes out;
  std::uint8_t chunk[1 << 15];
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  int result = Z_OK;
  // A stream that is cut short ends the loop as well, because inflate returns Z_BUF_ERROR once it
  // can make no progress.
  while (result == Z_OK) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    result = inflate(&z, Z_NO_FLUSH);
    // Adds only what this round produced: with 32000 bytes of the chunk unused, 32768 - 32000 =
    // 768 bytes are copied.
    out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
  }
  // Leftover input counts as failure. If the first stream still had its last-block bit set, zlib
  // would stop there and report success with the second stream unread.
  const bool whole = result == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!whole) return std::nullopt;
  return out;
}

// The order matters: Make turns the numbers 1 to 3 into Zeros, Noise and Text.
enum class Fill { Empty, Zeros, Noise, Text, Mixed, Tiny };

Bytes Make(Fill fill, unsigned seed) {
  std::mt19937 random(seed);
  Bytes b;
  switch (fill) {
    case Fill::Empty:
      break;
    case Fill::Zeros:
      b.assign(300000, 0);
      break;
    case Fill::Noise:  // stored blocks
      for (int i = 0; i < 200000; ++i) b.push_back(static_cast<std::uint8_t>(random()));
      break;
    case Fill::Text:  // dynamic blocks with many short matches
      for (int i = 0; i < 40000; ++i) {
        const std::string word = std::to_string(random() % 5000) + (random() % 7 ? " sparkle " : " dazzle\n");
        b.insert(b.end(), word.begin(), word.end());
      }
      break;
    case Fill::Mixed:  // every kind of block, and long distances
      for (int part = 0; part < 12; ++part) {
        // 1 + part % 3 never reaches Mixed, so the recursion is one level deep. Part 4 gives 1 + 1
        // = 2, which is Noise.
        const Bytes piece = Make(static_cast<Fill>(1 + part % 3), seed + part);
        b.insert(b.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(piece.size() / 4));
      }
      break;
    case Fill::Tiny:  // a fixed-code block
      b = {'h', 'i', '!', 'h', 'i', '!'};
      break;
  }
  return b;
}

struct JoinCase {
  const char* name;
  Fill first, second;
};

class JoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinTest, AStreamLeftOpenIsFollowedByTheNext) {
  // Different seeds keep the two halves of MixedThenMixed from being identical.
  const Bytes first = Make(GetParam().first, 1), second = Make(GetParam().second, 2);
  for (int level : {1, 4, 9, 12}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Bytes stream = Deflate(first, level);
    ASSERT_TRUE(LeaveStreamOpen(stream));
    const Bytes rest = Deflate(second, level);
    // The second stream starts on a whole byte, while a deflate block may end at any bit, so
    // LeaveStreamOpen must also leave the first one ending on a byte boundary.
    stream.insert(stream.end(), rest.begin(), rest.end());
    const auto unpacked = Inflate(stream);
    ASSERT_TRUE(unpacked) << "zlib refuses the joined stream";
    Bytes expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_TRUE(*unpacked == expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Contents, JoinTest,
                         ::testing::Values(JoinCase{"ZerosThenText", Fill::Zeros, Fill::Text},
                                           JoinCase{"NoiseThenZeros", Fill::Noise, Fill::Zeros},
                                           JoinCase{"TextThenNoise", Fill::Text, Fill::Noise},
                                           JoinCase{"MixedThenMixed", Fill::Mixed, Fill::Mixed},
                                           JoinCase{"TinyThenTiny", Fill::Tiny, Fill::Tiny},
                                           JoinCase{"EmptyThenText", Fill::Empty, Fill::Text}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeflateBlocksTest, TheFinalBlockEndsWhereTheStreamDoes) {
  const Bytes stream = Deflate(Make(Fill::Mixed, 3), 6);
  const auto final = FindFinalBlock(stream.data(), stream.size());
  ASSERT_TRUE(final);
  EXPECT_LT(final->headerBit, final->endBit);
  // Rounds the bit position up to whole bytes: an end at bit 17 gives (17 + 7) / 8 = 3 bytes.
  EXPECT_EQ((final->endBit + 7) / 8, stream.size());
  // Deflate numbers bits from the low end of each byte, so header bit 13 is bit 5 of byte 1.
  EXPECT_EQ(stream[final->headerBit / 8] >> (final->headerBit % 8) & 1, 1);  // the "last block" bit
}

TEST(DeflateBlocksTest, DamagedOrCutStreamsAreRefusedAndLeftAlone) {
  const Bytes good = Deflate(Make(Fill::Text, 4), 6);
  Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Bytes badType = good;
  // Bit 0 is the last-block flag and bits 1 and 2 hold the type, so setting 0x06 changes the type
  // and leaves the flag alone.
  badType[0] |= 0x06;                                     // block type 3 does not exist
  Bytes storedMismatch = {0x01, 0x05, 0x00, 0x00, 0x00};  // stored, length 5, wrong complement
  for (Bytes* stream : {&cut, &badType, &storedMismatch}) {
    // The copy proves that a refusal leaves the caller's bytes unchanged.
    const Bytes before = *stream;
    EXPECT_FALSE(FindFinalBlock(stream->data(), stream->size()));
    EXPECT_FALSE(LeaveStreamOpen(*stream));
    EXPECT_EQ(*stream, before);
  }
  // An empty input must be refused without reading through the null pointer.
  EXPECT_FALSE(FindFinalBlock(nullptr, 0));
}

}  // namespace
}  // namespace engine
