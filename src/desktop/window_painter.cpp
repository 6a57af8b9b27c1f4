#include "desktop/window_painter.h"

#include <string_view>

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

std::unique_ptr<WindowPainter> WindowPainter::ForWindow(SDL_Window* window, float svgScale, std::string& error) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  const bool driverChosen = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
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
