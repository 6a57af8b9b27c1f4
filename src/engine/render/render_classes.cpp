/*
 * Enters the render components in the class registry by pairing strings with members. One function
 * does it all: the sprite loader first, then the two enums, then a chain of fields for each class.
 * The strings stand apart from the C++ names, so renaming a member leaves its registered name as
 * it was.
 */
#include "engine/render/render_classes.h"

#include "engine/meta/class_builder.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"

namespace engine {

void RegisterRenderClasses() {
  // The initialiser of a local static runs on the first call only; concurrent callers wait for it,
  // and if it throws, the next call starts it again from the top.
  static const bool done = [] {
    RegisterSpriteLoader();
    Enum<RenderMode>()
        .value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .value("WorldSpace", RenderMode::WorldSpace);
    // Registered ahead of Text, whose alignment field has this type.
    Enum<TextAlign>()
        .value("Left", TextAlign::Left)
        .value("Center", TextAlign::Center)
        .value("Right", TextAlign::Right);
    Class<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
    Class<Canvas>("Canvas")
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("renderMode", &Canvas::renderMode)
        .field("overrideSorting", &Canvas::overrideSorting);
    Class<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("size", &Image::size)
        .field("pivot", &Image::pivot)
        .method("SetNativeSize", &Image::SetNativeSize);
    Class<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .field("outline", &Text::outline)
        .field("outlineColor", &Text::outlineColor)
        .field("size", &Text::size)
        .field("pivot", &Text::pivot);
    Class<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor);
    return true;
  }();
  (void)done;
}

}  // namespace engine
