/*
 * Turns the window size and safe-area insets into a frame, a scale and a canvas size, lays out the
 * element tree in that space and routes the pointer to buttons. The conversions recompute from
 * ScreenFrame at each call. Update lays out first because hit testing reads the rectangles that
 * layout leaves; a press carries over between frames in pressed_ and held_.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/landscape_rect.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace twinhand {
namespace {

// Walks from the top down because a child is laid out against its parent's finished rectangle. An
// object without a RectTransform is not laid out, but its children are.
void LayoutTree(const Transform& parent, const UiRect& parentRect, bool landscape) {
    for (Transform* child : parent.Children()) {
        GameObject& o = child->Object();
        if (!o.ActiveInHierarchy()) continue;
        if (RectTransform* rt = o.GetComponent<RectTransform>()) {
            // Laid out upright first, so that an element placed by its creator knows its upright offset.
            rt->Layout(parentRect);
            if (LandscapeRect* turn = o.GetComponent<LandscapeRect>(); turn && turn->Turn(*rt, landscape))
                rt->Layout(parentRect);
        }
        LayoutTree(*child, ElementRect(o, parentRect), landscape);
    }
}

bool TakesPresses(const GameObject& o) {
    if (const Image* image = o.GetComponent<Image>(); image && image->raycastTarget && image->IsLive()) return true;
    const Text* text = o.GetComponent<Text>();
    return text && text->raycastTarget && text->IsLive();
}

// Topmost first: later children before earlier ones, children before their parent.
GameObject* HitTree(const Transform& t, const UiRect& rect, Vec2 point) {
    GameObject& o = t.Object();
    if (!o.ActiveInHierarchy()) return nullptr;
    const auto& children = t.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = HitTree(**it, ElementRect((*it)->Object(), rect), point)) return hit;
    // The point is in world space, which equals canvas pixels once Place has run, while rect is
    // local to this object; hence the inverse transform.
    if (TakesPresses(o) && rect.Contains(Vec2(t.InverseTransformPoint({point, 0})))) return &o;
    return nullptr;
}

}  // namespace

Vec2 ScreenSize(const World& world) {
    const Screen* s = world.Find<Screen>();
    return s ? s->size : kDefaultScreenSize;
}

ScreenInsets SafeAreaInsets(const World& world) {
    const Screen* s = world.Find<Screen>();
    return s ? s->insets : ScreenInsets{};
}

UiRect UiFrame(Vec2 screen, const ScreenInsets& insets) {
    const float column = Camera::PlayColumnWidth(screen);
    // An inset narrows the centred column only where it reaches into it: with a column of 1000 on
    // a screen 2000 wide, left stays 500 for an inset of 100 and becomes 600 for one of 600.
    const float left = std::max((screen.x - column) * 0.5f, insets.left);
    const float right = std::min((screen.x + column) * 0.5f, screen.x - insets.right);
    const float bottom = insets.bottom, top = screen.y - insets.top;
    // Insets that leave nothing (a bad report) are ignored rather than hiding the UI.
    if (!(right > left) || !(top > bottom)) return UiRect{Vec2(0), screen};
    return UiRect{{left, bottom}, {right - left, top - bottom}};
}

UiRect LandscapeUiFrame(Vec2 screen, const ScreenInsets& insets) {
    // The larger side inset is taken off both sides to keep the frame centred: insets of 100 and 0
    // on a width of 2000 leave 1800, starting at 100.
    const float side = std::max(insets.left, insets.right);
    const float width = screen.x - 2 * side, height = screen.y - insets.bottom - insets.top;
    if (!(width > 0) || !(height > 0)) return UiRect{Vec2(0), screen};
    return UiRect{{side, insets.bottom}, {width, height}};
}

float ReferencePixelsPerScreenPixel(const World& world) {
    const float width = Camera::PlayColumnWidth(ScreenSize(world));
    return width > 0 ? kReferenceCanvasSize.x / width : 1;
}

UiRect ElementRect(const GameObject& object, const UiRect& parentRect) {
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->Rect();
    return UiRect{parentRect.min - Vec2(object.transform.LocalPosition()), parentRect.size};
}

bool Canvas::Landscape() const {
    const Vec2 screen = ScreenSize(GetWorld());
    return landscapeLayout && screen.x >= screen.y * kLandscapeLayoutAspect;
}

UiRect Canvas::ScreenFrame() const {
    const World& world = GetWorld();
    const Vec2 screen = ScreenSize(world);
    const ScreenInsets insets = SafeAreaInsets(world);
    return Landscape() ? LandscapeUiFrame(screen, insets) : UiFrame(screen, insets);
}

float Canvas::Scale() const {
    const Vec2 frame = ScreenFrame().size;
    const Vec2 reference = Landscape() ? landscapeReferenceSize : referenceSize;
    // A 1080 x 2400 frame against a 1080 x 1920 reference gives ratios 1 and 1.25, so the scale is
    // 1 and Size is 1080 x 2400. The fallback below keeps divisions by Scale valid for an empty
    // frame.
    const float s = std::min(frame.x / reference.x, frame.y / reference.y);
    return s > 0 ? s : 1;
}

Vec2 Canvas::Size() const { return ScreenFrame().size / Scale(); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return (screen - ScreenFrame().min) / Scale(); }

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return canvas * Scale() + ScreenFrame().min; }

UiRect Canvas::ScreenRect() const {
    const float scale = Scale();
    return UiRect{-ScreenFrame().min / scale, ScreenSize(GetWorld()) / scale};
}

void Canvas::Place() {
    Transform& t = GetTransform();
    // Rect is centred on the transform, so half the size puts its bottom left corner at the
    // origin.
    const Vec3 centre(Size() * 0.5f, 0);
    if (t.LocalPosition() != centre) t.SetLocalPosition(centre);
}

void Canvas::Layout() {
    Place();
    LayoutTree(GetTransform(), Rect(), Landscape());
}

void Canvas::Update() {
    Layout();
    HandlePointer(GetWorld().pointer);
}

void Canvas::OnDisable() {
    // Ends the press without onRelease or onClick, so a release that comes after the canvas is
    // enabled again clicks nothing.
    if (Button* b = pressed_.Get()) b->held_ = false;
    pressed_ = nullptr;
}

GameObject* Canvas::Hit(Vec2 canvasPoint) const { return HitTree(GetTransform(), Rect(), canvasPoint); }

Button* Canvas::ButtonAt(Vec2 canvasPoint) const {
    GameObject* hit = Hit(canvasPoint);
    return hit ? hit->GetComponentInParent<Button>() : nullptr;
}

void Canvas::HandlePointer(const PointerState& pointer) {
    if (!pointer.pressed && !pointer.released && !pressed_) return;
    Button* over = ButtonAt(ScreenToCanvas(pointer.position));
    if (pointer.pressed) {
        if (Button* old = pressed_.Get()) old->held_ = false;
        pressed_ = nullptr;
        if (over && over->Usable()) {
            pressed_ = over;
            over->held_ = true;
            over->Fire(over->onPress);
        }
    }
    // Read again because onPress bindings may have ended the press. A press and release in the
    // same update both get handled here, firing onPress, onRelease and onClick in one call.
    Button* b = pressed_.Get();
    if (!b) return;
    // Sliding off clears held_ but keeps pressed_, so sliding back restores the pressed tint.
    b->held_ = pointer.held && over == b;
    if (!pointer.released) return;
    b->held_ = false;
    pressed_ = nullptr;
    if (!b->Usable()) return;
    b->Fire(b->onRelease);
    // An onRelease binding may have made the button unusable, hence the second check.
    if (over == b && b->Usable()) b->Fire(b->onClick);
}

}  // namespace twinhand
