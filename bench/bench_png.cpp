// Encoding a full-screen photo: our PNG encoder next to libpng at its default settings, and our
// JPEG writer next to stb's, whose bytes it writes.
#include <benchmark/benchmark.h>
#include <png.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/image/jpeg_writer.h"
#include "engine/image/picture.h"
#include "engine/image/png.h"
#include "engine/platform/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace {

// A deterministic stand-in for a game screen: a sky gradient, flat panels with borders, round
// sprites and a shaded photo area whose pixels carry noise of +-noise/2 per channel.
engine::Picture ScreenLikePicture(int width, int height, int noise) {
  engine::Picture picture;
  picture.width = width;
  picture.height = height;
  // Three bytes a pixel, rows packed without padding; the cast makes the product a size_t before
  // it can overflow an int.
  picture.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  // The fixed seed gives the same noise each run. It must not be 0, from which these shifts and
  // xors would never leave.
  std::uint32_t state = 12345;
  auto grain = [&state, noise] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Noise 16 gives state % 17 - 8, so -8 to 8.
    return noise == 0 ? 0 : static_cast<int>(state % static_cast<std::uint32_t>(noise + 1)) - noise / 2;
  };
  // Clamps the colours but not the position: the panels below reach x = 1859 and y = 1019, so the
  // picture must be at least 1860 x 1020.
  auto put = [&](int x, int y, int r, int g, int b) {
    std::uint8_t* p = &picture.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    p[0] = static_cast<std::uint8_t>(std::clamp(r, 0, 255));
    p[1] = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
    p[2] = static_cast<std::uint8_t>(std::clamp(b, 0, 255));
  };
  // Covers every pixel, so it has to come first; whatever follows paints over it. Halfway down a
  // height of 1080, red is 90 + 540 * 120 / 1080 = 150.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) put(x, y, 90 + y * 120 / height, 150 + x * 60 / width, 230 - y * 40 / height);
  }
  struct Panel {
    int x, y, w, h, r, g, b;
  };
  const Panel panels[] = {{60, 60, 400, 960, 250, 220, 235},
                          {1460, 60, 400, 960, 250, 220, 235},
                          {560, 820, 800, 200, 255, 255, 255},
                          {80, 80, 360, 120, 240, 90, 150},
                          {1480, 900, 360, 100, 120, 200, 90}};
  // Painted in array order: the fourth panel lies inside the first and the fifth inside the
  // second, so they would vanish if drawn earlier.
  for (const Panel& p : panels) {
    for (int y = p.y; y < p.y + p.h; ++y) {
      for (int x = p.x; x < p.x + p.w; ++x) {
        const bool border = x < p.x + 6 || y < p.y + 6 || x >= p.x + p.w - 6 || y >= p.y + p.h - 6;
        if (border) {
          put(x, y, 120, 60, 90);
        } else {
          put(x, y, p.r, p.g, p.b);
        }
      }
    }
  }
  // Round sprites.
  for (int i = 0; i < 24; ++i) {
    // Six columns and four rows, all within the first panel: i = 13 is column 1, row 2, centred at
    // (180, 620).
    const int cx = 120 + (i % 6) * 60, cy = 280 + (i / 6) * 170, radius = 24;
    for (int y = cy - radius - 2; y <= cy + radius + 2; ++y) {
      for (int x = cx - radius - 2; x <= cx + radius + 2; ++x) {
        const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        // Squared distances avoid a root and leave a hard edge. Blue runs from 72 at the left rim
        // to 168 at the right.
        if (d2 <= radius * radius) put(x, y, 200 - i * 5, 80 + i * 6, 120 + (x - cx) * 2);
      }
    }
  }
  // The photo in the middle: a shaded figure with sensor-like noise.
  for (int y = 120; y < 780; ++y) {
    for (int x = 620; x < 1300; ++x) {
      // Zero at (960, 450) and growing with the squared distance: the corner (620, 120) gets
      // 224500 / 900 = 249, which takes red below zero, where put clamps it.
      const int shade = ((x - 960) * (x - 960) + (y - 450) * (y - 450)) / 900;
      // A separate grain for each channel, so the noise is coloured and not just lighter or
      // darker.
      put(x, y, 230 - shade + grain(), 190 - shade + grain(), 170 - shade / 2 + grain());
    }
  }
  return picture;
}

const engine::Picture& Screen(int noise) {
  static std::map<int, engine::Picture> pictures;
  // Builds the picture only when the noise is new. References handed out earlier stay valid,
  // because a std::map does not move its entries when it grows.
  auto [at, added] = pictures.try_emplace(noise);
  if (added) at->second = ScreenLikePicture(1920, 1080, noise);
  return at->second;
}

std::vector<std::uint8_t> EncodeWithLibpng(const engine::Picture& picture) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handler passed above, libpng reports a failure by jumping back here; the result
  // is then empty.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  // A lambda without captures can serve as the C callback, so the output vector travels as
  // libpng's io pointer.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        bytes->insert(bytes->end(), data, data + size);
      },
      nullptr);
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One pass from top to bottom is enough because the header says no interlacing.
  for (int y = 0; y < picture.height; ++y) {
    png_write_row(png, picture.rgb.data() + static_cast<std::size_t>(y) * picture.width * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::size_t LibpngSize(int noise) {
  static std::map<int, std::size_t> sizes;
  auto [at, added] = sizes.try_emplace(noise);
  // Encoded once per noise level and remembered, as the caller asks for the size twice in each
  // report.
  if (added) at->second = EncodeWithLibpng(Screen(noise)).size();
  return at->second;
}

// libpng's time for the picture, the best of three runs.
double LibpngSeconds(int noise) {
  static std::map<int, double> seconds;
  auto [at, added] = seconds.try_emplace(noise);
  if (added) {
    // Larger than any real run, so the first one replaces it.
    at->second = 1e9;
    for (int run = 0; run < 3; ++run) {
      const auto start = std::chrono::steady_clock::now();
      // The caller has already fetched this picture through Screen, so drawing it does not count
      // in the time.
      benchmark::DoNotOptimize(EncodeWithLibpng(Screen(noise)).data());
      at->second =
          std::min(at->second, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  return at->second;
}

// Arguments: the noise in the photo area, from a clean cartoon screen to a grainy photograph; and
// the threads (0: as many as the machine has).
void BM_EncodePNG_Ours(benchmark::State& state) {
  const int noise = static_cast<int>(state.range(0));
  const engine::Picture& picture = Screen(noise);
  const engine::PNGOptions options{static_cast<int>(state.range(1))};
  std::size_t size = 0;
  // The fastest iteration is timed by hand, as the library's own figure is an average and could
  // not be set against LibpngSeconds' best.
  double best = 1e9;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto bytes = engine::EncodePNG(picture, options);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.counters["libpng_bytes"] = static_cast<double>(LibpngSize(noise));
  // Below 1 means our file is the smaller one.
  state.counters["size_vs_libpng"] = static_cast<double>(size) / static_cast<double>(LibpngSize(noise));
  state.counters["times_faster"] = LibpngSeconds(noise) / best;  // best against best
  cpu_set_t set;
  // Counts the processors this process may run on, which can be fewer than the machine has; 0 if
  // the query fails.
  state.counters["processors"] = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
  // Throughput in raw pixel bytes, not encoded ones: 1920 x 1080 x 3 = 6,220,800 an iteration.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * picture.rgb.size());
}
// Eight runs, every noise with both thread settings. Real time is used because the main thread's
// processor time would miss the work of other threads.
BENCHMARK(BM_EncodePNG_Ours)
    ->ArgsProduct({{0, 4, 16, 32}, {0, 1}})
    ->ArgNames({"noise", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_EncodePNG_LibpngDefault(benchmark::State& state) {
  const int noise = static_cast<int>(state.range(0));
  const engine::Picture& picture = Screen(noise);
  std::size_t size = 0;
  for (auto _ : state) {
    // The output vector starts empty each time, so its growth is part of libpng's measured time.
    auto bytes = EncodeWithLibpng(picture);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * picture.rgb.size());
}
BENCHMARK(BM_EncodePNG_LibpngDefault)
    ->ArgName("noise")
    ->Arg(0)
    ->Arg(4)
    ->Arg(16)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond);

// The gallery's photo: the screen-like picture brought down to 1280 x 720 (nearest pixel).
const engine::Picture& GalleryPhoto(int noise) {
  static std::map<int, engine::Picture> pictures;
  auto [at, added] = pictures.try_emplace(noise);
  if (added) {
    const engine::Picture& screen = Screen(noise);
    engine::Picture& photo = at->second;
    photo.width = 1280;
    photo.height = 720;
    photo.rgb.resize(1280 * 720 * 3);
    for (int y = 0; y < 720; ++y) {
      for (int x = 0; x < 1280; ++x) {
        // 1920 / 1280 = 3 / 2, so x = 0, 1, 2, 3 read columns 0, 1, 3, 4 and every third one is
        // skipped. The last pixel (1279, 719) reads (1918, 1078), still inside; the factor holds
        // only for Screen's size.
        const std::uint8_t* from = &screen.rgb[(static_cast<std::size_t>(y * 3 / 2) * screen.width + x * 3 / 2) * 3];
        std::copy(from, from + 3, &photo.rgb[(static_cast<std::size_t>(y) * 1280 + x) * 3]);
      }
    }
  }
  return at->second;
}

std::vector<std::uint8_t> EncodeJPEGWithStb(const engine::Picture& picture, int quality) {
  std::vector<std::uint8_t> out;
  // An eighth of the raw size, 345,600 bytes for the gallery photo, saves most regrowing; a longer
  // file still fits, as the vector grows.
  out.reserve(picture.rgb.size() / 8);
  // stb delivers the file in pieces, so each is added behind the last.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
  };
  stbi_write_jpg_to_func(append, &out, picture.width, picture.height, 3, picture.rgb.data(), quality);
  return out;
}

// Arguments: the noise in the photo area and the quality (92 the gallery's; 90 halves the colour).
// times_faster is stb's best of three against ours; same_bytes 1 when the files are equal.
void BM_EncodeJPEG_Ours(benchmark::State& state) {
  const engine::Picture& picture = GalleryPhoto(static_cast<int>(state.range(0)));
  const int quality = static_cast<int>(state.range(1));
  std::vector<std::uint8_t> bytes;
  double best = 1e9;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Kept outside the loop so that the last result can be compared with stb's below.
    bytes = engine::EncodeJPEG(picture, quality);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(bytes.data());
  }
  double stbBest = 1e9;
  std::vector<std::uint8_t> stbBytes;
  // Runs after the measured loop, so stb's time does not enter our figure.
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    stbBytes = EncodeJPEGWithStb(picture, quality);
    stbBest = std::min(stbBest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  // Compares length and content, so a single differing byte gives 0.
  state.counters["same_bytes"] = bytes == stbBytes ? 1 : 0;
  state.counters["stb_ms"] = stbBest * 1e3;
  state.counters["times_faster"] = stbBest / best;  // best against best
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * picture.rgb.size());
}
BENCHMARK(BM_EncodeJPEG_Ours)
    ->ArgsProduct({{0, 16}, {92, 90}})
    ->ArgNames({"noise", "quality"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
