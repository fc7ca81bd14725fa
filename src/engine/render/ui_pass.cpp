// The UI part of the renderer: every canvas in sortOrder, laid out for this frame, its elements
// drawn in tree order with their panel groups' alpha multiplied down.
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace twinhand {
namespace {

// Where the text's box sits in the rect, per alignment: 0 low, 0.5 centre, 1 high.
Vec2 AlignmentFactor(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1 - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

void Renderer::DrawUi(int width, int height) {
    std::sort(canvasList_.begin(), canvasList_.end(),
              [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (Canvas* canvas : canvasList_) {
        canvas->Layout();
        const Vec2 size = canvas->Size();
        batch_.Begin(glm::ortho(0.0f, size.x, 0.0f, size.y, -10000.0f, 10000.0f));
        const float pixelsPerCanvas = std::min(static_cast<float>(width) / size.x, static_cast<float>(height) / size.y);
        DrawUiTree(canvas->GetTransform(), canvas->Rect(), 1, pixelsPerCanvas);
        batch_.End();
        stats_.drawCalls += batch_.DrawCalls();
    }
}

void Renderer::DrawUiTree(const Transform& t, const UiRect& rect, float alpha, float pixelsPerCanvas) {
    const GameObject& o = t.Object();
    if (!o.ActiveInHierarchy()) return;
    if (const CanvasGroup* group = o.GetComponent<CanvasGroup>(); group && group->Enabled())
        alpha *= Clamp01(group->alpha);
    const Mat4& toCanvas = t.LocalToWorld();
    auto emit = [&](GLuint texture, const Vec4& color) {
        vertexScratch_.clear();
        for (const UiVertex& v : uiScratch_)
            vertexScratch_.push_back({Vec3(toCanvas * Vec4(v.position, 0, 1)), {v.uv.x, 1 - v.uv.y}, color});
        batch_.Add(texture, vertexScratch_.data(), vertexScratch_.size());
    };

    if (alpha > 0) {
        if (const Image* image = o.GetComponent<Image>(); image && image->Enabled()) {
            Color c = image->color;
            if (const Button* button = o.GetComponent<Button>(); button && button->Enabled()) {
                const Color tint = button->Tint();
                c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            }
            const SpriteTexture& sprite = sprites_.Get(image->sprite.name);
            uiScratch_.clear();
            if (sprite.border > 0 && image->fillMethod == FillMethod::None)
                SlicedTriangles(rect, sprite.border, sprite.border / static_cast<float>(sprite.texture.Width()),
                                uiScratch_);
            else
                FillTriangles(rect, image->fillMethod, image->FillAmount(), image->fillOrigin, image->fillClockwise,
                              uiScratch_);
            emit(sprite.texture.Id(), {c.r, c.g, c.b, c.a * alpha});
        }
        if (const Text* text = o.GetComponent<Text>(); text && text->Enabled() && text->fontSize > 0) {
            const int pixels = static_cast<int>(text->fontSize * pixelsPerCanvas + 0.5f);
            if (const Texture* tex = text_.Get(text, text->text, pixels, text->bold)) {
                const float perCanvas = static_cast<float>(pixels) / text->fontSize;
                Vec2 size = Vec2(static_cast<float>(tex->Width()), static_cast<float>(tex->Height())) / perCanvas;
                if (text->bestFit && size.x > rect.size.x && rect.size.x > 0) size *= rect.size.x / size.x;
                const Vec2 at = rect.min + (rect.size - size) * AlignmentFactor(text->alignment);
                uiScratch_.clear();
                FillTriangles(UiRect{at, size}, FillMethod::None, 1, 0, true, uiScratch_);
                emit(tex->Id(), {text->color.r, text->color.g, text->color.b, text->color.a * alpha});
            }
        }
    }
    for (const Transform* child : t.Children())
        DrawUiTree(*child, ElementRect(child->Object(), rect), alpha, pixelsPerCanvas);
}

}  // namespace twinhand
