/*
 * Recolours a figure's meshes from the current Wardrobe look, or puts back the colours that Awake
 * recorded. Both passes go through EachPart, so a mesh finds its recorded colour by position
 * alone.
 */
#include "game/ui/outfit.h"

#include "engine/render/mesh_renderer.h"
#include "game/ui/wardrobe.h"

namespace twinhand {
namespace {

template <class F>
void EachPart(Outfit& outfit, F&& f) {
    for (auto* parts : {&outfit.body, &outfit.trim, &outfit.head})
        for (Weak<MeshRenderer>& part : *parts) f(part, parts);
}

}  // namespace

void Outfit::Awake() {
    authored_.clear();
    EachPart(*this, [&](Weak<MeshRenderer>& part, auto*) { authored_.push_back(part ? part->color : Color{}); });
}

void Outfit::Dress() {
    const Look* look = Wardrobe::Current(GetWorld());
    size_t i = 0;
    EachPart(*this, [&](Weak<MeshRenderer>& part, auto* parts) {
        const Color authored = i < authored_.size() ? authored_[i] : Color{};
        // Counted before the null check, so that a lost mesh does not shift the colours of those
        // after it.
        ++i;
        MeshRenderer* mesh = part.Get();
        if (!mesh) return;
        if (!look) {
            mesh->color = authored;
            return;
        }
        Color c = parts == &body ? look->body : parts == &trim ? look->trim : look->head;
        // A look changes the tint only; the authored transparency stays.
        c.a = authored.a;
        mesh->color = c;
    });
}

}  // namespace twinhand
