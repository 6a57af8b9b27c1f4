#include "engine/image/deflate_blocks.h"

#include <array>

namespace engine {
namespace {

// Bits are read least significant first, as deflate packs them; past the end they read as zeros,
// but taking one of them is an error.
class BitReader {
 public:
  BitReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t position() const { return next_ * 8 - count_; }
  bool failed() const { return failed_; }

  std::uint32_t Peek(int n) {
    Refill();
    return static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << n) - 1));
  }
  void Drop(int n) {
    Refill();
    if (n > count_) {
      failed_ = true;
      n = count_;
    }
    buffer_ >>= n;
    count_ -= n;
  }
  std::uint32_t Take(int n) {
    const std::uint32_t v = Peek(n);
    Drop(n);
    return v;
  }
  // Moves to the next byte boundary.
  void Align() { Drop(count_ % 8); }
  // Moves to a byte (the reader must be on a byte boundary).
  void JumpTo(std::size_t byte) {
    if (byte > size_) {
      failed_ = true;
      byte = size_;
    }
    next_ = byte;
    buffer_ = 0;
    count_ = 0;
  }

 private:
  void Refill() {
    while (count_ <= 56 && next_ < size_) {
      buffer_ |= static_cast<std::uint64_t>(data_[next_++]) << count_;
      count_ += 8;
    }
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;  // next byte to load
  std::uint64_t buffer_ = 0;
  int count_ = 0;  // bits in the buffer
  bool failed_ = false;
};

constexpr int kMaxBits = 15;

// A canonical Huffman code as a table indexed by the next `bits` bits of the stream; each entry
// holds the symbol and its code length (0: no code starts so).
class Decoder {
 public:
  bool Build(const std::uint8_t* lengths, int symbols) {
    std::array<int, kMaxBits + 1> count{};
    bits_ = 0;
    for (int s = 0; s < symbols; ++s) {
      ++count[lengths[s]];
      if (lengths[s] > bits_) bits_ = lengths[s];
    }
    if (bits_ == 0) bits_ = 1;  // no codes at all: every lookup fails
    count[0] = 0;
    // Over-subscribed lengths are no code at all; incomplete ones are allowed (a lone distance).
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
      left = left * 2 - count[len];
      if (left < 0) return false;
    }
    std::array<int, kMaxBits + 2> next{};
    for (int len = 1, code = 0; len <= kMaxBits; ++len) {
      code = (code + count[len - 1]) << 1;
      next[len] = code;
    }
    table_.assign(std::size_t{1} << bits_, 0);
    for (int s = 0; s < symbols; ++s) {
      const int len = lengths[s];
      if (len == 0) continue;
      const int code = next[len]++;
      int reversed = 0;
      for (int i = 0; i < len; ++i) reversed |= ((code >> i) & 1) << (len - 1 - i);
      const std::uint16_t entry = static_cast<std::uint16_t>((s << 4) | len);
      for (std::size_t at = static_cast<std::size_t>(reversed); at < table_.size(); at += std::size_t{1} << len)
        table_[at] = entry;
    }
    return true;
  }

  // The next symbol, or -1 if no code matches.
  int Decode(BitReader& in) const {
    const std::uint16_t entry = table_[in.Peek(bits_)];
    if (entry == 0) return -1;
    in.Drop(entry & 15);
    return in.failed() ? -1 : entry >> 4;
  }

 private:
  std::vector<std::uint16_t> table_;
  int bits_ = 1;
};

constexpr int kEndOfBlock = 256;

int LengthExtraBits(int symbol) { return symbol < 265 || symbol == 285 ? 0 : (symbol - 261) / 4; }
int DistanceExtraBits(int symbol) { return symbol < 4 ? 0 : symbol / 2 - 1; }

bool FixedDecoders(Decoder& literals, Decoder& distances) {
  std::array<std::uint8_t, 288> lit{};
  for (int s = 0; s < 288; ++s) lit[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
  std::array<std::uint8_t, 30> dist{};
  dist.fill(5);
  return literals.Build(lit.data(), 288) && distances.Build(dist.data(), 30);
}

bool DynamicDecoders(BitReader& in, Decoder& literals, Decoder& distances) {
  const int literalCount = static_cast<int>(in.Take(5)) + 257;
  const int distanceCount = static_cast<int>(in.Take(5)) + 1;
  const int lengthCodeCount = static_cast<int>(in.Take(4)) + 4;
  if (literalCount > 286 || distanceCount > 30) return false;
  static constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  std::array<std::uint8_t, 19> codeLengths{};
  for (int i = 0; i < lengthCodeCount; ++i) codeLengths[kOrder[i]] = static_cast<std::uint8_t>(in.Take(3));
  Decoder lengthCodes;
  if (!lengthCodes.Build(codeLengths.data(), 19)) return false;

  std::array<std::uint8_t, 286 + 30> lengths{};
  for (int i = 0; i < literalCount + distanceCount;) {
    const int symbol = lengthCodes.Decode(in);
    if (symbol < 0) return false;
    int repeat = 1;
    std::uint8_t value = 0;
    if (symbol < 16) {
      value = static_cast<std::uint8_t>(symbol);
    } else if (symbol == 16) {
      if (i == 0) return false;
      value = lengths[i - 1];
      repeat = 3 + static_cast<int>(in.Take(2));
    } else if (symbol == 17) {
      repeat = 3 + static_cast<int>(in.Take(3));
    } else {
      repeat = 11 + static_cast<int>(in.Take(7));
    }
    if (i + repeat > literalCount + distanceCount) return false;
    for (; repeat > 0; --repeat) lengths[i++] = value;
  }
  if (lengths[kEndOfBlock] == 0) return false;
  return literals.Build(lengths.data(), literalCount) &&
         distances.Build(lengths.data() + literalCount, distanceCount) && !in.failed();
}

// Walks the codes of one compressed block up to and including its end-of-block code.
bool SkipCodes(BitReader& in, const Decoder& literals, const Decoder& distances) {
  for (;;) {
    const int symbol = literals.Decode(in);
    if (symbol < 0 || symbol > 285) return false;
    if (symbol == kEndOfBlock) return true;
    if (symbol < kEndOfBlock) continue;
    in.Drop(LengthExtraBits(symbol));
    const int distance = distances.Decode(in);
    if (distance < 0 || distance > 29) return false;
    in.Drop(DistanceExtraBits(distance));
    if (in.failed()) return false;
  }
}

}  // namespace

std::optional<FinalBlock> FindFinalBlock(const std::uint8_t* data, std::size_t size) {
  BitReader in(data, size);
  Decoder literals, distances;
  for (;;) {
    const std::size_t header = in.position();
    const bool last = in.Take(1) != 0;
    const std::uint32_t type = in.Take(2);
    if (in.failed()) return std::nullopt;
    if (type == 0) {
      in.Align();
      const std::size_t at = in.position() / 8;
      if (in.failed() || at + 4 > size) return std::nullopt;
      const unsigned length = data[at] | data[at + 1] << 8;
      const unsigned check = data[at + 2] | data[at + 3] << 8;
      if ((length ^ 0xffffu) != check) return std::nullopt;
      in.JumpTo(at + 4 + length);
    } else if (type == 1) {
      if (!FixedDecoders(literals, distances) || !SkipCodes(in, literals, distances)) return std::nullopt;
    } else if (type == 2) {
      if (!DynamicDecoders(in, literals, distances) || !SkipCodes(in, literals, distances)) return std::nullopt;
    } else {
      return std::nullopt;
    }
    if (in.failed()) return std::nullopt;
    if (last) return FinalBlock{header, in.position()};
  }
}

bool LeaveStreamOpen(std::vector<std::uint8_t>& stream) {
  const std::optional<FinalBlock> final = FindFinalBlock(stream.data(), stream.size());
  if (!final) return false;
  stream[final->headerBit / 8] &= static_cast<std::uint8_t>(~(1u << (final->headerBit % 8)));
  // An empty stored block: three zero header bits, zeros to the byte boundary, then length 0 and
  // its complement.
  const std::size_t end = final->endBit;
  stream.resize((end + 3 + 7) / 8, 0);
  stream[end / 8] &= static_cast<std::uint8_t>((1u << (end % 8)) - 1);
  for (std::size_t i = end / 8 + 1; i < stream.size(); ++i) stream[i] = 0;
  stream.insert(stream.end(), {0x00, 0x00, 0xff, 0xff});
  return true;
}

}  // namespace engine
