#pragma once
// Dresses a straight road piece once its level becomes active: striped kerb blocks along both
// edges, dashes down the centre line, and the level theme's props scattered beside it. The piece
// is its object: centred on its position, running along its forward axis for its z scale in units,
// halfWidth to each side. Kerbs and dashes are left out where another road piece of the same level
// covers them, so pieces that meet at a corner or a junction join into one surface with kerbs only
// around its outside; props keep clear of every road of the level, and further still from other
// pieces than from their own, so none stands where the camera swings round a corner. Placement is
// fixed by the pieces' positions (no game random numbers are drawn), and the pieces made carry no
// colliders: the game plays the same with or without them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/template_ref.h"

namespace twinhand {

class Roadside : public Component {
public:
    float halfWidth = 3.5f;    // half the road's width
    TemplateRef kerb;          // one kerb block 1 unit long (z); its z scale becomes the block length
    float kerbLength = 2;      // blocks alternate the theme's Kerb and KerbStripe paint
    float kerbOffset = 3.65f;  // the kerbs' distance from the centre line
    TemplateRef dash;          // one centre-line dash
    float dashSpacing = 6;     // from one dash to the next

    void Start() override;

    // A road piece seen from above: centre, unit direction of travel, half length and half width.
    struct Piece {
        Vec2 centre;
        Vec2 along;
        float halfLength;
        float halfWidth;
        [[nodiscard]] bool Covers(Vec2 p, float margin) const;
        // The part [t0, t1] of the segment a..b (t from 0 to 1) inside the piece shrunk by inset,
        // or false when none of it is.
        bool Clip(Vec2 a, Vec2 b, float inset, float& t0, float& t1) const;
    };
    [[nodiscard]] Piece Footprint() const;
    // The stretches of [0, length] left when the spans (each [t0, t1] scaled to length) are taken out.
    static void Remaining(float length, std::vector<Vec2>& spans, std::vector<Vec2>& out);

private:
    void BuildKerbs(const std::vector<Piece>& others);
    void BuildDashes(const std::vector<Piece>& others);
    void BuildProps(const std::vector<Piece>& others);
};

}  // namespace twinhand
