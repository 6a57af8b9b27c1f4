#include "desktop/sdl_painter/draw_list_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace desktop {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Color ToSdl(engine::Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

// The textures kept for screens not on show, at most (a full-screen picture is 3.5 MB).
constexpr std::size_t kKeepTextureBytes = 24u << 20;

// A quad that is a rectangle (any turn, size and mirroring, but no shear) is copied as a turned
// rectangle: the software renderer blits those many times faster than it fills triangles.
bool Rectangle(const engine::Vec2 (&c)[4], SDL_FRect& dst, double& angle, SDL_RendererFlip& flip) {
  const engine::Vec2 across = c[1] - c[0], down = c[3] - c[0];
  const float w = across.length(), h = down.length();
  if (w < 1e-3f || h < 1e-3f) return false;
  // The fourth corner closes the parallelogram, and its sides meet at right angles.
  if ((c[2] - (c[1] + down)).length() > 0.05f) return false;
  const float dot = across.x * down.x + across.y * down.y;
  if (std::fabs(dot) > 1e-3f * w * h) return false;
  // Screen y points down: an unmirrored picture has `down` a quarter turn clockwise of `across`.
  const float cross = across.x * down.y - across.y * down.x;
  flip = cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  angle = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
  // Nearly upright pictures are drawn upright (no resampling, sharper).
  if (std::fabs(angle) < 0.01) angle = 0;
  if (std::fabs(std::fabs(angle) - 180) < 0.01 && flip == SDL_FLIP_NONE) {
    angle = 0;
    flip = static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
  }
  const engine::Vec2 centre = (c[0] + c[2]) * 0.5f;
  dst = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  return true;
}

// True when the item's quad, with a little room for smoothed edges and for letters standing out
// of their box, lies wholly outside the clip.
bool Outside(const engine::DrawItem& item, float scale, const SDL_Rect& clip) {
  const engine::QuadBox box = engine::BoxOf(item);
  const float room = 2 + (item.kind == engine::DrawItem::Kind::Text ? item.fontSize + item.outline : 0);
  return (box.right + room) * scale < clip.x || (box.left - room) * scale > clip.x + clip.w ||
         (box.bottom + room) * scale < clip.y || (box.top - room) * scale > clip.y + clip.h;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, float svgScale)
    : renderer_(renderer), textures_(renderer, svgScale), texts_(renderer, fonts_) {}

void DrawListRenderer::Draw(const engine::DrawList& list, float scale) {
  const SDL_Color clear = ToSdl(list.clear);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  // Fills the viewport only, so a window's letterbox bars stay as they are.
  SDL_RenderFillRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Items wholly outside the clip (a patch of a kept frame) are not drawn at all: the software
  // renderer would otherwise still scale and blend them before throwing the pixels away.
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  // Room for a new screen's pictures, keeping those of this frame; then the pictures it shows are
  // decoded together before its first frame is drawn.
  std::vector<std::shared_ptr<const engine::Sprite>> listed, shown;
  for (const engine::DrawItem& item : list.items) {
    if (item.kind != engine::DrawItem::Kind::Sprite || !item.sprite) continue;
    listed.push_back(item.sprite);
    if (item.color.a > 0 && !(clipped && Outside(item, scale, clip))) shown.push_back(item.sprite);
  }
  textures_.KeepWithin(kKeepTextureBytes, listed);
  textures_.Preload(shown);
  for (const engine::DrawItem& item : list.items) {
    if (clipped && Outside(item, scale, clip)) continue;
    switch (item.kind) {
      case engine::DrawItem::Kind::Sprite:
        DrawSprite(item, scale);
        break;
      case engine::DrawItem::Kind::Rect:
        DrawRect(item, scale);
        break;
      case engine::DrawItem::Kind::Text:
        DrawText(item, scale);
        break;
    }
  }
  texts_.EndFrame();
  if (++frames_ % 60 == 0) textures_.Trim();
}

void DrawListRenderer::DrawSprite(const engine::DrawItem& item, float scale) {
  const SDL_Color color = ToSdl(item.color);
  if (color.a == 0 || !item.sprite) return;
  engine::Vec2 c[4];
  for (int i = 0; i < 4; ++i) c[i] = item.corners[i] * scale;
  // Screen pixels per picture pixel, along the longer side of the quad.
  const engine::Sprite& s = *item.sprite;
  const float picW = std::fabs(item.uv1.x - item.uv0.x) * s.pictureSize.x;
  const float picH = std::fabs(item.uv1.y - item.uv0.y) * s.pictureSize.y;
  const float drawn =
      std::max(picW > 0 ? (c[1] - c[0]).length() / picW : 1, picH > 0 ? (c[3] - c[0]).length() / picH : 1);
  SDL_Texture* texture = textures_.Get(item.sprite, drawn);
  if (!texture) return;

  SDL_FRect dst;
  SDL_RendererFlip flip;
  double angle = 0;
  if (item.uv0.x <= item.uv1.x && item.uv0.y <= item.uv1.y && Rectangle(c, dst, angle, flip)) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{static_cast<int>(std::lround(item.uv0.x * tw)), static_cast<int>(std::lround(item.uv0.y * th)),
                       static_cast<int>(std::lround((item.uv1.x - item.uv0.x) * tw)),
                       static_cast<int>(std::lround((item.uv1.y - item.uv0.y) * th))};
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (flip == SDL_FLIP_NONE && angle == 0)
      SDL_RenderCopyF(renderer_, texture, &src, &dst);
    else
      SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, flip);
    return;
  }
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const engine::Vec2 uv[4] = {item.uv0, {item.uv1.x, item.uv0.y}, item.uv1, {item.uv0.x, item.uv1.y}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{c[i].x, c[i].y}, color, {uv[i].x, uv[i].y}};
  SDL_RenderGeometry(renderer_, texture, v, 4, kQuad, 6);
}

void DrawListRenderer::DrawRect(const engine::DrawItem& item, float scale) {
  const SDL_Color color = ToSdl(item.color);
  if (color.a == 0) return;
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{item.corners[i].x * scale, item.corners[i].y * scale}, color, {0, 0}};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuad, 6);
}

void DrawListRenderer::DrawText(const engine::DrawItem& item, float scale) {
  const SDL_Color color = ToSdl(item.color);
  if (color.a == 0 || item.text.empty()) return;
  // Drawn at the size it shows on screen, so letters stay crisp when the window is large.
  const TextTexture t = texts_.Get(item.text, TextPixelSize(item, scale), item.bold, TextWrapWidth(item, scale),
                                   item.align, TextOutline(item, scale));
  if (!t.texture) return;
  engine::Vec2 q[4];
  PlaceText(item, scale, t.width, t.height, q);
  const engine::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{q[i].x, q[i].y}, color, {uv[i].x, uv[i].y}};
  SDL_RenderGeometry(renderer_, t.texture, v, 4, kQuad, 6);
}

bool ReadPixels(SDL_Renderer* renderer, int width, int height, engine::Picture& out, std::string& error) {
  out.width = width;
  out.height = height;
  out.rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, out.rgb.data(), width * 3) != 0) {
    error = std::string("cannot read the screen back: ") + SDL_GetError();
    out = {};
    return false;
  }
  return true;
}

}  // namespace desktop
