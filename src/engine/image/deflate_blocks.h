#pragma once
// Reading the block structure of a raw deflate stream, so that streams packed separately (on
// several threads) can be joined into one: the final block of each but the last is turned into an
// ordinary block, and an empty stored block brings the end to a byte boundary, as a sync flush
// would. The data is walked, not unpacked: no output is made.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct FinalBlock {
  std::size_t headerBit = 0;  // bit offset of the final block's header (its "last block" bit)
  std::size_t endBit = 0;     // bit offset just after the final block's end-of-block code
};

// Where the final block of the stream lies; nullopt if the stream is damaged or ends early.
std::optional<FinalBlock> FindFinalBlock(const std::uint8_t* data, std::size_t size);

// Leaves the stream open: clears the final block's "last block" bit and ends the stream after it
// with an empty stored block on a byte boundary, so that another stream can follow it. False
// (and the bytes unchanged) if the stream cannot be read.
bool LeaveStreamOpen(std::vector<std::uint8_t>& stream);

}  // namespace engine
