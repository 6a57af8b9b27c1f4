/*
 * Encodes a picture as a baseline JPEG, working on four 8 x 8 blocks at a time. EncodeJPEG derives
 * the quantiser tables and their float divisors from the quality, writes the header, then goes
 * down the picture in bands: Band::Transform fills the groups of quantised coefficients and
 * Band::Code turns them into Huffman codes through one BitWriter. The DC predictions and the
 * writer's pending bits carry over from band to band, so bands must be coded from top to bottom.
 * The writer owns the tail of the output vector until Finish, and only then can the end marker be
 * added.
 */
#include "engine/image/jpeg_writer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {
namespace {

// Four lanes of the same arithmetic, one 8 x 8 block in each: SSE2 and wasm SIMD alike, and every
// lane gives the float a single block would, so the coded bytes do not depend on the lane count.
using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));
// Load and the vector types are written for exactly four lanes, so this number cannot change
// without them.
constexpr int kLanes = 4;

// Indexed by the place in the block, row by row, and giving the place in zigzag order: the first
// sample of the second row, index 8, has zigzag position 2.
constexpr std::uint8_t kZigZag[64] = {0,  1,  5,  6,  14, 15, 27, 28, 2,  4,  7,  13, 16, 26, 29, 42,
                                      3,  8,  12, 17, 25, 30, 41, 43, 9,  11, 18, 24, 31, 40, 44, 53,
                                      10, 19, 23, 32, 39, 45, 52, 54, 20, 22, 33, 38, 46, 51, 55, 60,
                                      21, 34, 37, 47, 50, 56, 59, 61, 35, 36, 48, 49, 57, 58, 62, 63};

// Entry i is how many codes are i + 1 bits long. The counts must add up to the number of values
// that go with them: here 1 + 5 + 6 times 1 = 12, the size of kDcValues.
constexpr std::uint8_t kDcLumaCounts[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr std::uint8_t kDcChromaCounts[16] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
constexpr std::uint8_t kDcValues[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr std::uint8_t kAcLumaCounts[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
constexpr std::uint8_t kAcLumaValues[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
    0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
constexpr std::uint8_t kAcChromaCounts[16] = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
constexpr std::uint8_t kAcChromaValues[162] = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
    0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
    0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
    0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
    0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
    0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// The base steps row by row, not in zigzag order; EncodeJPEG scales them by the quality and
// reorders them for the file.
constexpr int kLumaQuant[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr int kChromaQuant[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                  24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// The DCT's scale per row and column, folded into the quantiser.
constexpr float kScale[8] = {1.0f * 2.828427125f,         1.387039845f * 2.828427125f, 1.306562965f * 2.828427125f,
                             1.175875602f * 2.828427125f, 1.0f * 2.828427125f,         0.785694958f * 2.828427125f,
                             0.541196100f * 2.828427125f, 0.275899379f * 2.828427125f};

// A code sits in the low `length` bits. Length 0 marks a value the table has no code for.
struct Code {
  std::uint16_t bits = 0;
  std::uint8_t length = 0;
};
using CodeTable = std::array<Code, 256>;

// The canonical codes of a table given as counts per length and the values in code order.
CodeTable MakeCodes(const std::uint8_t (&counts)[16], const std::uint8_t* values) {
  CodeTable table{};
  // Codes of one length count up, and moving to the next length appends a zero bit. For
  // kDcLumaCounts, value 0 gets 00, then code 1 becomes 010, so values 1 to 5 get 010 to 110, and
  // value 6 gets 1110.
  int code = 0, k = 0;
  for (int length = 1; length <= 16; ++length) {
    for (int i = 0; i < counts[length - 1]; ++i, ++code, ++k)
      table[values[k]] = {static_cast<std::uint16_t>(code), static_cast<std::uint8_t>(length)};
    code <<= 1;
  }
  return table;
}

struct Tables {
  CodeTable lumaDc = MakeCodes(kDcLumaCounts, kDcValues), lumaAc = MakeCodes(kAcLumaCounts, kAcLumaValues);
  CodeTable chromaDc = MakeCodes(kDcChromaCounts, kDcValues), chromaAc = MakeCodes(kAcChromaCounts, kAcChromaValues);
};
const Tables& HuffmanTables() {
  // Built on the first call and shared from then on; the language makes this initialisation happen
  // once even with several threads.
  static const Tables tables;
  return tables;
}

// One 1-D pass of the float DCT (the AAN factorisation), on scalars or on lanes alike.
template <class T>
inline void Dct(T& d0, T& d1, T& d2, T& d3, T& d4, T& d5, T& d6, T& d7) {
  // Works in place and leaves each output off by a constant factor that kScale makes up for in the
  // divisors. d0 ends as the plain sum of the eight inputs. The order of the float operations is
  // part of the result: regrouping them can change a rounding and so the file's bytes.
  const T tmp0 = d0 + d7, tmp7 = d0 - d7, tmp1 = d1 + d6, tmp6 = d1 - d6;
  const T tmp2 = d2 + d5, tmp5 = d2 - d5, tmp3 = d3 + d4, tmp4 = d3 - d4;
  // Even part.
  T tmp10 = tmp0 + tmp3, tmp13 = tmp0 - tmp3, tmp11 = tmp1 + tmp2, tmp12 = tmp1 - tmp2;
  d0 = tmp10 + tmp11;
  d4 = tmp10 - tmp11;
  const T z1 = (tmp12 + tmp13) * 0.707106781f;
  d2 = tmp13 + z1;
  d6 = tmp13 - z1;
  // Odd part.
  tmp10 = tmp4 + tmp5;
  tmp11 = tmp5 + tmp6;
  tmp12 = tmp6 + tmp7;
  const T z5 = (tmp10 - tmp12) * 0.382683433f;
  const T z2 = tmp10 * 0.541196100f + z5;
  const T z4 = tmp12 * 1.306562965f + z5;
  const T z3 = tmp11 * 0.707106781f;
  const T z11 = tmp7 + z3, z13 = tmp7 - z3;
  d5 = z13 + z2;
  d3 = z13 - z2;
  d1 = z11 + z4;
  d7 = z11 - z4;
}

// Four blocks' quantised coefficients in zigzag order, lane by lane as they were transformed
// (coefficient k of block l at coefficient[k][l]), and which of each block's are not zero (bit k).
struct Group {
  I4 coefficient[64];
  std::uint32_t nonZeroLow[kLanes], nonZeroHigh[kLanes];
};
using U4 = std::uint32_t __attribute__((vector_size(16)));

// Where zigzag position k's coefficient is in the block, row by row.
constexpr std::array<std::uint8_t, 64> kNatural = [] {
  std::array<std::uint8_t, 64> natural{};
  // Inverts kZigZag: kZigZag[8] is 2, so natural[2] becomes 8.
  for (int j = 0; j < 64; ++j) natural[kZigZag[j]] = static_cast<std::uint8_t>(j);
  return natural;
}();

// Rows then columns, then quantising, for four blocks whose samples sit lane by lane in `tile`
// (sample j of block l at tile[j][l]).
void TransformAndQuantise(F4 (&tile)[64], const float (&divisors)[64], Group& group) {
  // After both passes tile[0] is the sum of the 64 samples. A flat block of 100 gives 6400; with a
  // table step of 16 the divisor is 1 / (16 * 8), and the coefficient comes out as 50.
  for (int r = 0; r < 64; r += 8)
    Dct(tile[r], tile[r + 1], tile[r + 2], tile[r + 3], tile[r + 4], tile[r + 5], tile[r + 6], tile[r + 7]);
  for (int c = 0; c < 8; ++c)
    Dct(tile[c], tile[c + 8], tile[c + 16], tile[c + 24], tile[c + 32], tile[c + 40], tile[c + 48], tile[c + 56]);
  U4 low = {}, high = {};
  for (int k = 0; k < 64; ++k) {
    const int j = kNatural[k];
    const F4 v = tile[j] * divisors[j];
    // The conversion below cuts towards zero, so half is added away from zero first: 2.4 becomes
    // 2.9 and then 2, -2.5 becomes -3.0 and then -3. The choice is made for each lane on its own.
    const F4 rounded = v < 0.0f ? v - 0.5f : v + 0.5f;
    const I4 q = __builtin_convertvector(rounded, I4);
    group.coefficient[k] = q;
    // The comparison gives all ones in a lane that is not zero, so the AND leaves bit k there and
    // nothing elsewhere. Lanes are 32 bits wide, hence the two halves for 64 positions.
    const U4 set = reinterpret_cast<U4>(q != 0) & (1u << (k & 31));
    if (k < 32)
      low |= set;
    else
      high |= set;
  }
  for (int l = 0; l < kLanes; ++l) {
    group.nonZeroLow[l] = low[l];
    group.nonZeroHigh[l] = high[l];
  }
}

// One block of a group, as the coder reads it.
struct BlockRef {
  const Group* group;
  int lane;
  int operator[](int k) const { return group->coefficient[k][lane]; }
  std::uint64_t nonZero() const {
    return group->nonZeroLow[lane] | static_cast<std::uint64_t>(group->nonZeroHigh[lane]) << 32;
  }
};

// The pixel's red, green and blue for four pixels, one per lane.
struct Rgb4 {
  F4 r, g, b;
};
// The offsets are in bytes, already multiplied by three, as Band::Offset gives them.
inline Rgb4 Load(const std::uint8_t* row, const int (&offset)[kLanes]) {
  const std::uint8_t *p0 = row + offset[0], *p1 = row + offset[1], *p2 = row + offset[2], *p3 = row + offset[3];
  return {__builtin_convertvector((I4{p0[0], p1[0], p2[0], p3[0]}), F4),
          __builtin_convertvector((I4{p0[1], p1[1], p2[1], p3[1]}), F4),
          __builtin_convertvector((I4{p0[2], p1[2], p2[2], p3[2]}), F4)};
}
// Subtracting 128 centres the samples on zero for the DCT. The two colour differences need no
// shift, as their weights add up to zero: a grey pixel gives about 0.
inline F4 Luma(const Rgb4& p) { return +0.29900f * p.r + 0.58700f * p.g + 0.11400f * p.b - 128.0f; }
inline F4 BlueDifference(const Rgb4& p) { return -0.16874f * p.r - 0.33126f * p.g + 0.50000f * p.b; }
inline F4 RedDifference(const Rgb4& p) { return +0.50000f * p.r - 0.41869f * p.g - 0.08131f * p.b; }

// Gathers codes of odd lengths into bytes, highest bit first. From construction to Finish the
// vector is longer than its real content, and size_ tells where that ends, so nobody else may
// append to it meanwhile. CodeBlock calls Reserve before each block because the bytes are stored
// by index, not pushed.
class BitWriter {
 public:
  // Codes after the bytes already in `out`.
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out), size_(out.size()) { out_.resize(out_.capacity()); }

  // Room for the next block's codes however it codes, 0xFF stuffing included.
  void Reserve() {
    // A code with its value bits takes less than 4 bytes, a block has 64 coefficients, and
    // stuffing can at most double the bytes: 512, plus 16 for the bits still pending.
    constexpr std::size_t kBlockMost = 64 * 4 * 2 + 16;
    if (size_ + kBlockMost > out_.size()) out_.resize(std::max(out_.size() * 2, size_ + kBlockMost));
  }

  // `bits` must have nothing set above `length`, or it would spoil the codes before it. Fewer than
  // 32 bits are pending between calls, so up to 32 more fit in acc_.
  void Put(std::uint32_t bits, int length) {
    acc_ = (acc_ << length) | bits;
    count_ += length;
    if (count_ >= 32) Flush32();
  }

  // Fills the last byte with ones (a partial byte beyond that is dropped) and trims the room.
  void Finish() {
    Reserve();
    // Seven ones are enough to complete a begun byte. With 3 bits pending there are then 10: one
    // byte goes out and two ones are dropped. With none pending, all seven are dropped.
    Put(0x7f, 7);
    while (count_ >= 8) PutByte(static_cast<std::uint8_t>(acc_ >> (count_ -= 8)));
    out_.resize(size_);
  }

 private:
  void PutByte(std::uint8_t byte) {
    out_[size_++] = byte;
    // In coded data 0xFF would begin a marker; the zero after it tells a decoder that it is plain
    // data.
    if (byte == 0xff) out_[size_++] = 0;
  }
  void Flush32() {
    // Takes the oldest 32 bits. They stay in acc_ above count_, where the casts cut them off and
    // later shifts push them out.
    count_ -= 32;
    const auto word = static_cast<std::uint32_t>(acc_ >> count_);
    // A 0xFF byte needs a zero after it; without one the four bytes go out at once.
    const std::uint32_t inverted = ~word;
    // Finds a zero byte in `inverted`, which is a 0xFF byte in `word`. For 0x12FF3456 the inverse
    // is 0xED00CBA9, and the expression gives 0x00800000, so the bytes go one at a time.
    if (((inverted - 0x01010101u) & ~inverted & 0x80808080u) == 0) {
      std::uint8_t* at = out_.data() + size_;
      at[0] = static_cast<std::uint8_t>(word >> 24);
      at[1] = static_cast<std::uint8_t>(word >> 16);
      at[2] = static_cast<std::uint8_t>(word >> 8);
      at[3] = static_cast<std::uint8_t>(word);
      size_ += 4;
    } else {
      for (int shift = 24; shift >= 0; shift -= 8) PutByte(static_cast<std::uint8_t>(word >> shift));
    }
  }

  std::vector<std::uint8_t>& out_;
  std::size_t size_;  // the bytes written; out_ beyond them is room
  std::uint64_t acc_ = 0;
  int count_ = 0;
};

// The size category of a non-zero value and its bits as JPEG stores them.
inline void Category(int value, std::uint32_t& bits, int& length) {
  // The value must not be zero, as __builtin_clz is undefined for 0. For 5 the length is 3 and the
  // bits 101; for -5 the length is also 3, and the low three bits of -6 are 010, the complement of
  // 101.
  const auto magnitude = static_cast<std::uint32_t>(value < 0 ? -value : value);
  length = 32 - __builtin_clz(magnitude);
  bits = static_cast<std::uint32_t>(value < 0 ? value - 1 : value) & ((1u << length) - 1);
}

// Codes one block and returns its DC, the next block's prediction.
int CodeBlock(BitWriter& writer, BlockRef block, int previousDc, const CodeTable& dc, const CodeTable& ac) {
  writer.Reserve();
  // Only the difference from the same plane's previous block is coded, so the caller must keep one
  // prediction per plane.
  const int diff = block[0] - previousDc;
  if (diff == 0) {
    writer.Put(dc[0].bits, dc[0].length);
  } else {
    std::uint32_t bits;
    int length;
    Category(diff, bits, length);
    writer.Put((static_cast<std::uint32_t>(dc[length].bits) << length) | bits, dc[length].length + length);
  }
  // Bit 0 is the DC, coded just above. The loop then jumps from one non-zero coefficient to the
  // next instead of testing all 63.
  std::uint64_t rest = block.nonZero() & ~std::uint64_t{1};
  int last = 0;
  while (rest != 0) {
    const int at = __builtin_ctzll(rest);
    rest &= rest - 1;
    // With non-zero coefficients at 1 and 20, the second has 18 zeros before it: one 0xf0 code
    // stands for 16 of them, and 2 are left. If its value has 3 bits, the symbol is (2 << 4) + 3 =
    // 0x23.
    int zeros = at - last - 1;
    for (; zeros >= 16; zeros -= 16) writer.Put(ac[0xf0].bits, ac[0xf0].length);
    std::uint32_t bits;
    int length;
    Category(block[at], bits, length);
    const Code& code = ac[(zeros << 4) + length];
    writer.Put((static_cast<std::uint32_t>(code.bits) << length) | bits, code.length + length);
    last = at;
  }
  // Code 0 says that the rest of the block is zero. It is left out when position 63 was coded,
  // since the block is then full; a block without AC values is just its DC and this code.
  if (last != 63) writer.Put(ac[0].bits, ac[0].length);
  return block[0];
}

// Writes everything before the coded data: the quantiser tables, which must come in zigzag order,
// the size, the Huffman tables and the scan header. The segment lengths are fixed numbers, so they
// hold only for tables of these sizes.
void PutHeader(std::vector<std::uint8_t>& out, int width, int height, bool subsample,
               const std::uint8_t (&lumaTable)[64], const std::uint8_t (&chromaTable)[64]) {
  auto put = [&out](std::initializer_list<std::uint8_t> bytes) { out.insert(out.end(), bytes); };
  auto putAll = [&out](const std::uint8_t* bytes, std::size_t count) { out.insert(out.end(), bytes, bytes + count); };
  put({0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0xFF, 0xDB, 0, 0x84, 0});
  putAll(lumaTable, 64);
  put({1});
  putAll(chromaTable, 64);
  // Height comes before width, each as two bytes, high one first. The sampling byte 0x22 gives
  // luma two blocks each way per unit, which must match the block order in Band::Code. The length
  // 0x01A2 is 418: 2 for itself, and for the tables 29 + 179 + 29 + 179, an id byte included in
  // each. The closing 0 is the first table's id.
  put({0xFF,
       0xC0,
       0,
       0x11,
       8,
       static_cast<std::uint8_t>(height >> 8),
       static_cast<std::uint8_t>(height),
       static_cast<std::uint8_t>(width >> 8),
       static_cast<std::uint8_t>(width),
       3,
       1,
       static_cast<std::uint8_t>(subsample ? 0x22 : 0x11),
       0,
       2,
       0x11,
       1,
       3,
       0x11,
       1,
       0xFF,
       0xC4,
       0x01,
       0xA2,
       0});
  putAll(kDcLumaCounts, 16);
  putAll(kDcValues, 12);
  put({0x10});
  putAll(kAcLumaCounts, 16);
  putAll(kAcLumaValues, 162);
  put({1});
  putAll(kDcChromaCounts, 16);
  putAll(kDcValues, 12);
  put({0x11});
  putAll(kAcChromaCounts, 16);
  putAll(kAcChromaValues, 162);
  // Luma uses the first pair of Huffman tables and both colour planes the second, the same split
  // as in Band::Code.
  put({0xFF, 0xDA, 0, 0xC, 3, 1, 0, 2, 0x11, 3, 0x11, 0, 0x3F, 0});
}

// The transformed blocks of one band of the picture (8 rows whole, or 16 rows with the colour
// halved), each plane's blocks left to right, padded to whole groups of lanes.
class Band {
 public:
  // Sizes the groups once for reuse by each band. A width of 100 with halved colour gives 7 units
  // and 14 luma blocks, which take 4 groups with two lanes of padding. The picture and divisors
  // are kept by reference and must outlive the band.
  Band(const Picture& picture, bool subsample, const float (&lumaDivisors)[64], const float (&chromaDivisors)[64])
      : picture_(picture),
        subsample_(subsample),
        lumaDivisors_(lumaDivisors),
        chromaDivisors_(chromaDivisors),
        units_(subsample ? (picture.width + 15) / 16 : (picture.width + 7) / 8),
        lumaBlocks_(subsample ? 2 * units_ : units_),
        lumaTop_(Groups(lumaBlocks_)),
        lumaBottom_(subsample ? Groups(lumaBlocks_) : 0),
        blue_(Groups(units_)),
        red_(Groups(units_)) {}

  // `top` must be a multiple of the band's height. Each call overwrites the groups, so Code has to
  // run before the next one.
  void Transform(int top) {
    if (subsample_) {
      TransformLuma(top, lumaTop_);
      TransformLuma(top + 8, lumaBottom_);
      TransformHalvedChroma(top);
    } else {
      TransformWhole(top);
    }
  }

  // Codes the band's units in the file's order.
  void Code(BitWriter& writer, int (&dc)[3]) const {
    // Counting units rather than groups leaves the padding lanes out of the file.
    const Tables& t = HuffmanTables();
    for (int u = 0; u < units_; ++u) {
      if (subsample_) {
        // A unit with halved colour is its two upper luma blocks, its two lower ones, then one
        // blue and one red. The four luma blocks share a single chain of predictions in that
        // order.
        dc[0] = CodeBlock(writer, At(lumaTop_, 2 * u), dc[0], t.lumaDc, t.lumaAc);
        dc[0] = CodeBlock(writer, At(lumaTop_, 2 * u + 1), dc[0], t.lumaDc, t.lumaAc);
        dc[0] = CodeBlock(writer, At(lumaBottom_, 2 * u), dc[0], t.lumaDc, t.lumaAc);
        dc[0] = CodeBlock(writer, At(lumaBottom_, 2 * u + 1), dc[0], t.lumaDc, t.lumaAc);
      } else {
        dc[0] = CodeBlock(writer, At(lumaTop_, u), dc[0], t.lumaDc, t.lumaAc);
      }
      dc[1] = CodeBlock(writer, At(blue_, u), dc[1], t.chromaDc, t.chromaAc);
      dc[2] = CodeBlock(writer, At(red_, u), dc[2], t.chromaDc, t.chromaAc);
    }
  }

 private:
  static std::size_t Groups(int blocks) { return static_cast<std::size_t>((blocks + kLanes - 1) / kLanes); }
  static BlockRef At(const std::vector<Group>& groups, int block) { return {&groups[block / kLanes], block % kLanes}; }

  // Rows past the bottom and columns past the right repeat the last ones.
  const std::uint8_t* Row(int y) const {
    // The widening to size_t comes before the multiplications, so the offset of a big picture does
    // not overflow an int.
    return picture_.rgb.data() + static_cast<std::size_t>(std::min(y, picture_.height - 1)) * picture_.width * 3;
  }
  int Offset(int x) const { return std::min(x, picture_.width - 1) * 3; }

  // The 8 x 8 luma blocks from the row `top`.
  void TransformLuma(int top, std::vector<Group>& out) {
    const std::uint8_t* rows[8];
    for (int r = 0; r < 8; ++r) rows[r] = Row(top + r);
    for (std::size_t g = 0; g < out.size(); ++g) {
      F4 y[64];
      for (int c = 0; c < 8; ++c) {
        int offset[kLanes];
        // Lane l of group g is block g * 4 + l. For g = 1, l = 2 and c = 3 that is block 6, pixel
        // column 51 and byte offset 153. Columns past the picture, padding lanes included, read
        // its last pixel.
        for (int l = 0; l < kLanes; ++l) offset[l] = Offset((static_cast<int>(g) * kLanes + l) * 8 + c);
        for (int r = 0; r < 8; ++r) y[r * 8 + c] = Luma(Load(rows[r], offset));
      }
      TransformAndQuantise(y, lumaDivisors_, out[g]);
    }
  }

  // Luma and colour from each pixel read once.
  void TransformWhole(int top) {
    const std::uint8_t* rows[8];
    for (int r = 0; r < 8; ++r) rows[r] = Row(top + r);
    // Without halving there is one luma block per unit, so lumaTop_ has as many groups as blue_
    // and red_.
    for (std::size_t g = 0; g < blue_.size(); ++g) {
      F4 y[64], cb[64], cr[64];
      for (int c = 0; c < 8; ++c) {
        int offset[kLanes];
        for (int l = 0; l < kLanes; ++l) offset[l] = Offset((static_cast<int>(g) * kLanes + l) * 8 + c);
        for (int r = 0; r < 8; ++r) {
          const Rgb4 p = Load(rows[r], offset);
          y[r * 8 + c] = Luma(p);
          cb[r * 8 + c] = BlueDifference(p);
          cr[r * 8 + c] = RedDifference(p);
        }
      }
      TransformAndQuantise(y, lumaDivisors_, lumaTop_[g]);
      TransformAndQuantise(cb, chromaDivisors_, blue_[g]);
      TransformAndQuantise(cr, chromaDivisors_, red_[g]);
    }
  }

  // Each chroma sample the mean of a 2 x 2 square of pixels.
  void TransformHalvedChroma(int top) {
    const std::uint8_t* rows[16];
    for (int r = 0; r < 16; ++r) rows[r] = Row(top + r);
    for (std::size_t g = 0; g < blue_.size(); ++g) {
      F4 cb[64], cr[64];
      for (int c = 0; c < 8; ++c) {
        int left[kLanes], right[kLanes];
        for (int l = 0; l < kLanes; ++l) {
          // A colour block covers 16 pixels across, two for each sample. At the right edge both
          // offsets can stop at the same last pixel, which is then averaged with itself.
          left[l] = Offset((static_cast<int>(g) * kLanes + l) * 16 + 2 * c);
          right[l] = Offset((static_cast<int>(g) * kLanes + l) * 16 + 2 * c + 1);
        }
        for (int r = 0; r < 8; ++r) {
          const std::uint8_t* upper = rows[2 * r];
          const std::uint8_t* lower = rows[2 * r + 1];
          const Rgb4 a = Load(upper, left), b = Load(upper, right), d = Load(lower, left), e = Load(lower, right);
          // The sum keeps a fixed order, because adding floats in another order can round
          // differently and change the coded bytes.
          cb[r * 8 + c] = (BlueDifference(a) + BlueDifference(b) + BlueDifference(d) + BlueDifference(e)) * 0.25f;
          cr[r * 8 + c] = (RedDifference(a) + RedDifference(b) + RedDifference(d) + RedDifference(e)) * 0.25f;
        }
      }
      TransformAndQuantise(cb, chromaDivisors_, blue_[g]);
      TransformAndQuantise(cr, chromaDivisors_, red_[g]);
    }
  }

  const Picture& picture_;
  bool subsample_;
  const float (&lumaDivisors_)[64];
  const float (&chromaDivisors_)[64];
  // Declared before the vectors because members are initialised in this order and the vectors'
  // sizes are worked out from these two.
  int units_, lumaBlocks_;
  std::vector<Group> lumaTop_, lumaBottom_, blue_, red_;
};

}  // namespace

std::vector<std::uint8_t> EncodeJPEG(const Picture& picture, int quality) {
  // The header has two bytes for each side, so 65535 is the most it can hold.
  if (!picture.valid() || picture.width > 65535 || picture.height > 65535) return {};
  quality = quality ? quality : 90;
  // Decided while `quality` is still the caller's number; two lines on it becomes a percentage for
  // the tables.
  const bool subsample = quality <= 90;
  quality = std::clamp(quality, 1, 100);
  // Quality 50 gives 100, the base steps unchanged; 25 gives 200, 92 gives 16, and 100 gives 0.
  // The clamp before this rules out a division by zero.
  quality = quality < 50 ? 5000 / quality : 200 - quality * 2;

  std::uint8_t lumaTable[64], chromaTable[64];
  for (int i = 0; i < 64; ++i) {
    // At 92 the first step is (16 * 16 + 50) / 100 = 3. The lower limit keeps steps at 1 when the
    // percentage is 0, since a step of 0 could not be divided by; the upper one makes them fit a
    // byte.
    lumaTable[kZigZag[i]] = static_cast<std::uint8_t>(std::clamp((kLumaQuant[i] * quality + 50) / 100, 1, 255));
    chromaTable[kZigZag[i]] = static_cast<std::uint8_t>(std::clamp((kChromaQuant[i] * quality + 50) / 100, 1, 255));
  }
  float lumaDivisors[64], chromaDivisors[64];
  for (int row = 0, k = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col, ++k) {
      // The divisors are in row order, as TransformAndQuantise reads them, while the table is in
      // zigzag order, hence the lookup. They are reciprocals, so quantising is a multiplication.
      lumaDivisors[k] = 1 / (lumaTable[kZigZag[k]] * kScale[row] * kScale[col]);
      chromaDivisors[k] = 1 / (chromaTable[kZigZag[k]] * kScale[row] * kScale[col]);
    }
  }

  std::vector<std::uint8_t> out;
  // A photo's JPEG is about an eighth of its pixels' bytes.
  out.reserve(picture.rgb.size() / 8 + 1024);
  PutHeader(out, picture.width, picture.height, subsample, lumaTable, chromaTable);
  // Made after the header, since the writer starts at the vector's present end and takes its spare
  // capacity as room.
  BitWriter writer(out);

  Band band(picture, subsample, lumaDivisors, chromaDivisors);
  const int bandRows = subsample ? 16 : 8;
  // One prediction each for luma, blue and red, starting at 0 and carried through the whole
  // picture.
  int dc[3] = {0, 0, 0};
  // The last band may reach below the picture; Band::Row repeats the bottom row there.
  for (int top = 0; top < picture.height; top += bandRows) {
    band.Transform(top);
    band.Code(writer, dc);
  }
  writer.Finish();
  // The end marker goes in directly, because the writer would put a zero after its 0xFF. It must
  // follow Finish, which trims the vector to the bytes really written.
  out.push_back(0xFF);
  out.push_back(0xD9);
  return out;
}

}  // namespace engine
