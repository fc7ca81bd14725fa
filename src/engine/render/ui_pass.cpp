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
    // Relies on the enum running left to right in rows of three from the top: 0 gives (0, 1), 4
    // gives (0.5, 0.5) and 8 gives (1, 0).
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1 - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

// Compares two opposite corners after the transform; taking min and max keeps this right when a
// negative scale swaps them. The slack lets rounding in the layout pass.
bool Renderer::CoversCanvas(const Mat4& toCanvas, const UiRect& rect) const {
    constexpr float kSlack = 0.5f;  // canvas pixels
    const Vec2 low = Vec2(toCanvas * Vec4(rect.min, 0, 1)), high = Vec2(toCanvas * Vec4(rect.Max(), 0, 1));
    return std::min(low.x, high.x) <= canvasRect_.min.x + kSlack &&
           std::min(low.y, high.y) <= canvasRect_.min.y + kSlack &&
           std::max(low.x, high.x) >= canvasRect_.Max().x - kSlack &&
           std::max(low.y, high.y) >= canvasRect_.Max().y - kSlack;
}

void Renderer::DrawUi(int width, int height) {
    std::sort(canvasList_.begin(), canvasList_.end(),
              [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    // With no depth test, drawing order alone decides what lies on top; with no culling, mirrored
    // elements still show.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (Canvas* canvas : canvasList_) {
        canvas->Layout();
        // The projection covers the whole window, the canvas filling its frame inside it.
        const UiRect screen = canvas->ScreenRect();
        batch_.Begin(glm::ortho(screen.min.x, screen.Max().x, screen.min.y, screen.Max().y, -10000.0f, 10000.0f));
        // Window pixels per canvas unit, used to render text at its real size: a 1920 x 1080
        // window over a 1280 x 720 screen rect gives 1.5.
        const float pixelsPerCanvas =
            std::min(static_cast<float>(width) / screen.size.x, static_cast<float>(height) / screen.size.y);
        // Both rects are read during the tree walk for the backdrop test, so they must be set for
        // each canvas before it starts.
        canvasRect_ = UiRect{Vec2(0), canvas->Size()};
        screenRect_ = screen;
        DrawUiTree(canvas->GetTransform(), canvas->Rect(), 1, pixelsPerCanvas);
        batch_.End();
        stats_.drawCalls += batch_.DrawCalls();
    }
}

void Renderer::DrawUiTree(const Transform& t, const UiRect& rect, float alpha, float pixelsPerCanvas) {
    const GameObject& o = t.Object();
    if (!o.ActiveInHierarchy()) return;
    // alpha is this call's own copy, so a group dims its subtree and not its siblings: 0.5 inside
    // 0.5 draws at 0.25.
    if (const CanvasGroup* group = o.GetComponent<CanvasGroup>(); group && group->Enabled())
        alpha *= Clamp01(group->alpha);
    const Mat4& toCanvas = t.LocalToWorld();
    auto emitWith = [&](const Mat4& placement, GLuint texture, const Vec4& color) {
        vertexScratch_.clear();
        for (const UiVertex& v : uiScratch_)
            vertexScratch_.push_back({Vec3(placement * Vec4(v.position, 0, 1)), {v.uv.x, 1 - v.uv.y}, color});
        batch_.Add(texture, vertexScratch_.data(), vertexScratch_.size());
    };
    auto emit = [&](GLuint texture, const Vec4& color) { emitWith(toCanvas, texture, color); };

    // At 0 the children are still walked, but they inherit the 0 and draw nothing.
    if (alpha > 0) {
        if (const Image* image = o.GetComponent<Image>(); image && image->Enabled()) {
            Color c = image->color;
            if (const Button* button = o.GetComponent<Button>(); button && button->Enabled()) {
                const Color tint = button->Tint();
                c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            }
            const SpriteTexture& sprite = sprites_.Get(image->sprite.name);
            const Vec4 drawn{c.r, c.g, c.b, c.a * alpha};
            uiScratch_.clear();
            if (sprite.border <= 0 && image->fillMethod == FillMethod::None && CoversCanvas(toCanvas, rect)) {
                // A backdrop over the whole canvas (a fade, a dim, a flash) covers the whole
                // window: under the notch and beside the UI frame of a screen held sideways too.
                FillTriangles(screenRect_, FillMethod::None, 1, 0, true, uiScratch_);
                // screenRect_ is already in canvas coordinates, so the element's own transform
                // must not be applied again.
                emitWith(Mat4(1), sprite.texture.Id(), drawn);
            } else {
                // The corners take the border as canvas units and as a fraction of the texture:
                // for the rounded shape, 36 units and 36 / 96 = 0.375. A partly filled image is
                // not sliced.
                if (sprite.border > 0 && image->fillMethod == FillMethod::None)
                    SlicedTriangles(rect, sprite.border, sprite.border / static_cast<float>(sprite.texture.Width()),
                                    uiScratch_);
                else
                    FillTriangles(rect, image->fillMethod, image->FillAmount(), image->fillOrigin, image->fillClockwise,
                                  uiScratch_);
                emit(sprite.texture.Id(), drawn);
            }
        }
        if (const Text* text = o.GetComponent<Text>(); text && text->Enabled() && text->fontSize > 0) {
            // Rounded to whole pixels, then undone by the same rounded number: font size 30 at
            // 1.55 gives 47 pixels, and a texture 94 wide becomes 60 canvas units.
            const int pixels = static_cast<int>(text->fontSize * pixelsPerCanvas + 0.5f);
            if (const Texture* tex = text_.Get(text, text->text, pixels, text->bold)) {
                const float perCanvas = static_cast<float>(pixels) / text->fontSize;
                Vec2 size = Vec2(static_cast<float>(tex->Width()), static_cast<float>(tex->Height())) / perCanvas;
                // Best fit just shrinks, both axes alike: text 200 wide in a rect of 150 is scaled
                // by 0.75.
                if (text->bestFit && size.x > rect.size.x && rect.size.x > 0) size *= rect.size.x / size.x;
                // The spare space is shared out by the factor: 60 wide in 200, centred, starts 70
                // in. Text larger than its rect makes this negative and spills over both sides
                // when centred.
                const Vec2 at = rect.min + (rect.size - size) * AlignmentFactor(text->alignment);
                uiScratch_.clear();
                FillTriangles(UiRect{at, size}, FillMethod::None, 1, 0, true, uiScratch_);
                emit(tex->Id(), {text->color.r, text->color.g, text->color.b, text->color.a * alpha});
            }
        }
    }
    // Children come after their parent and so cover it. The scratch vectors are shared by the
    // whole recursion, which works because each element has emitted its triangles before this
    // point.
    for (const Transform* child : t.Children())
        DrawUiTree(*child, ElementRect(child->Object(), rect), alpha, pixelsPerCanvas);
}

}  // namespace twinhand
