/*
 * Finds out how long a sound lasts, its sample rate and its channel count from the file's headers,
 * without decoding samples. LoadAudioClip turns a clip name into a file under the audio folder,
 * and ReadSoundFileInfo picks the WAV or Ogg reader by the file's first bytes. The readers fetch
 * small pieces at given offsets and return false with a reason when the file does not fit. The
 * resulting clip carries the file's path, not its sound.
 */
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/regular_file.h"

namespace engine {
namespace {

// Little-endian whatever the machine's own order: 44 AC 00 00 is 44100. Each byte is widened
// before shifting, since a high byte shifted by 24 would not fit a signed int.
std::uint32_t U32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint64_t U64(const unsigned char* p) { return std::uint64_t(U32(p)) | std::uint64_t(U32(p + 4)) << 32; }

bool ReadAt(const RegularFile& in, std::uint64_t at, unsigned char* out, std::size_t n) {
  return in.ReadAt(at, out, n);
}

// RIFF chunks: "fmt " gives the format, "data" the size of the samples.
bool ReadWav(const RegularFile& in, std::uint64_t fileSize, SoundFileInfo& info, std::string& error) {
  std::uint32_t byteRate = 0;
  bool haveFormat = false;
  // The first chunk follows "RIFF", the 32-bit size and "WAVE".
  std::uint64_t at = 12;
  unsigned char head[8];
  while (at + 8 <= fileSize && ReadAt(in, at, head, 8)) {
    // Held in 64 bits so that adding it to the position below cannot wrap round and send the loop
    // backwards.
    const std::uint64_t size = U32(head + 4);
    const std::uint64_t body = at + 8;
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !ReadAt(in, body, fmt, 16)) break;
      info.channels = U16(fmt + 2);
      info.frequency = static_cast<int>(U32(fmt + 4));
      byteRate = U32(fmt + 8);
      haveFormat = true;
    } else if (std::memcmp(head, "data", 4) == 0) {
      // The length is a division by the byte rate, so the format chunk has to come first and give
      // a rate other than 0.
      if (!haveFormat || byteRate == 0) {
        error = "no usable format before the samples";
        return false;
      }
      // A file cut short (or streamed with an unknown size) plays what it has.
      const std::uint64_t available = fileSize - body;
      // 176400 bytes at 88200 bytes a second last 2 s.
      info.length = static_cast<float>(static_cast<double>(size < available ? size : available) / byteRate);
      return true;
    }
    // A chunk of 5 bytes is followed by one of padding, so 6 are skipped.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  error = "no sample data";
  return false;
}

// Ogg pages: the first holds the Vorbis identification header with the sample rate; the
// granule position of the last page is the number of samples.
bool ReadOgg(const RegularFile& in, std::uint64_t fileSize, SoundFileInfo& info, std::string& error) {
  // A page header is 27 bytes, the last of them the number of segment sizes that follow, at most
  // 255; the first packet starts right after those.
  unsigned char page[27 + 255];
  if (!ReadAt(in, 0, page, 27) || !ReadAt(in, 27, page + 27, page[26])) {
    error = "damaged Ogg page";
    return false;
  }
  const std::uint32_t serial = U32(page + 14);
  const std::uint64_t packetAt = 27 + std::uint64_t(page[26]);
  unsigned char ident[16];
  if (!ReadAt(in, packetAt, ident, 16) || ident[0] != 1 || std::memcmp(ident + 1, "vorbis", 6) != 0) {
    error = "not an Ogg Vorbis stream";
    return false;
  }
  info.channels = ident[11];
  info.frequency = static_cast<int>(U32(ident + 12));
  // Also catches rates too large for int, which turn negative in the cast, and keeps 0 out of the
  // division below.
  if (info.frequency <= 0) {
    error = "bad sample rate";
    return false;
  }
  // Search the tail of the file backwards for the last page of this stream.
  const std::uint64_t tail = fileSize < 65536 ? fileSize : 65536;
  std::vector<unsigned char> buf(tail);
  if (!ReadAt(in, fileSize - tail, buf.data(), buf.size())) {
    error = "cannot read the end of the file";
    return false;
  }
  // Starts at the last place a page header could fit; a buffer shorter than that skips the loop.
  for (std::size_t i = buf.size() >= 27 ? buf.size() - 27 : 0; i + 27 <= buf.size(); --i) {
    const unsigned char* p = buf.data() + i;
    // The version and serial number rule out pages of other streams and most chance matches inside
    // packet data.
    if (std::memcmp(p, "OggS", 4) == 0 && p[4] == 0 && U32(p + 14) == serial) {
      const std::uint64_t granule = U64(p + 6);
      // All bits set means that no packet ends on this page, so the search goes on to an earlier
      // one. Otherwise 132300 samples at 44100 a second give 3 s.
      if (granule != ~std::uint64_t{0}) {
        info.length = static_cast<float>(static_cast<double>(granule) / info.frequency);
        return true;
      }
    }
    // The index is unsigned: decrementing it from 0 would wrap to a huge value.
    if (i == 0) break;
  }
  error = "no final Ogg page";
  return false;
}

}  // namespace

// A clip known only by name and length; no file is looked for or read.
std::shared_ptr<AudioClip> AudioClip::Make(std::string name, float lengthSeconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->length = lengthSeconds;
  return clip;
}

bool ReadSoundFileInfo(const std::filesystem::path& file, SoundFileInfo& info, std::string& error) {
  const RegularFile in = RegularFile::Open(file, kMaxSoundFileBytes);
  if (!in.ok()) {
    error = "cannot open " + file.string() + ": " + in.error();
    return false;
  }
  const std::uint64_t size = in.size();
  unsigned char magic[12];
  // Clears what an earlier call left, so a reader that fails midway leaves only values from this
  // file.
  info = {};
  if (size >= 12 && ReadAt(in, 0, magic, 12)) {
    // RIFF holds other formats as well, hence the second test for "WAVE".
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
      return ReadWav(in, size, info, error);
    if (std::memcmp(magic, "OggS", 4) == 0) return ReadOgg(in, size, info, error);
  }
  error = "not a WAV or Ogg Vorbis file";
  return false;
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& root, std::string_view name, std::string& error) {
  const std::filesystem::path base = root / "audio" / std::filesystem::path(name);
  std::filesystem::path file = base;
  // A name with an extension is taken as given; without one, .wav is tried before .ogg, so the WAV
  // wins where both exist.
  if (!base.has_extension()) {
    file.clear();
    for (const char* ext : {".wav", ".ogg"}) {
      std::filesystem::path candidate = base;
      candidate += ext;
      if (std::filesystem::is_regular_file(candidate)) {
        file = candidate;
        break;
      }
    }
    if (file.empty()) {
      error = "audio clip '" + std::string(name) + "': no audio/" + std::string(name) + ".wav or .ogg";
      return nullptr;
    }
  }
  SoundFileInfo info;
  std::string why;
  if (!ReadSoundFileInfo(file, info, why)) {
    error = "audio clip '" + std::string(name) + "': " + why;
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  clip->file = file.string();
  clip->length = info.length;
  clip->frequency = info.frequency;
  clip->channels = info.channels;
  return clip;
}

}  // namespace engine
