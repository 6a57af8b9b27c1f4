#include "desktop/window_painter.h"

#include <string_view>
#include <system_error>

#include "desktop/sdl_painter/sdl_painter.h"
#include "desktop/surface_painter/surface_painter.h"
#include "engine/platform/log.h"

namespace desktop {
namespace {

// Whether the renderer's OpenGL is a software rasteriser (Mesa's llvmpipe or softpipe on virtual
// and remote displays, Windows' GDI Generic).
bool OpenGlInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const unsigned char* name = getString(kGlRenderer);
  if (!name) return false;
  const std::string_view n(reinterpret_cast<const char*>(name));
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("GDI Generic") != n.npos;
}

}  // namespace

bool WindowPainter::GraphicsDeviceIn(const std::filesystem::path& devices) {
#if defined(__linux__) && !defined(__ANDROID__)
  namespace fs = std::filesystem;
  std::error_code ec;
  // The kernel's graphics drivers (Mesa's hardware drivers, virtual machines' virtio and VMware
  // drivers) all draw through /dev/dri; NVIDIA's own driver through /dev/nvidia*, WSL's through
  // /dev/dxg. A folder that cannot be read counts as having one: OpenGL is then tried as before.
  if (fs::exists(devices / "dri", ec) || ec) return true;
  if (fs::exists(devices / "dxg", ec) || ec) return true;
  fs::directory_iterator it(devices, ec);
  if (ec) return true;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return true;
    if (it->path().filename().string().starts_with("nvidia")) return true;
  }
  return false;
#else
  (void)devices;
  return true;
#endif
}

std::unique_ptr<WindowPainter> WindowPainter::ForWindow(SDL_Window* window, float svgScale, std::string& error) {
  const bool driverChosen = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
  SDL_Renderer* renderer = nullptr;
  if (!driverChosen && !GraphicsDeviceIn("/dev")) {
    engine::Log::Info("window: no graphics device here, so OpenGL would be drawn in software");
  } else {
    renderer = SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  }
  if (renderer && !driverChosen && OpenGlInSoftware(renderer)) {
    // OpenGL drawn by the processor costs far more than our own renderer drawing straight into
    // the window's pixels, so that one draws instead (a player's choice of driver is kept).
    engine::Log::Info("window: OpenGL is drawn in software here");
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  if (!renderer && !driverChosen) {
    std::string why;
    if (std::unique_ptr<SurfacePainter> surface = SurfacePainter::Open(window, svgScale, why)) {
      engine::Log::Info("window: drawing with our own renderer into the window's pixels");
      return surface;
    }
    engine::Log::Warning("window: " + why);
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  auto painter = std::make_unique<SdlPainter>(renderer, svgScale);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0)
    engine::Log::Info(std::string("window: drawing with the ") + info.name + " renderer");
  return painter;
}

}  // namespace desktop
