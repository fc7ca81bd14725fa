// The table of components made from the registration: values, defaults, rules, records, enums,
// references, lists and operations, as docs/content.md shows them.
#include "engine/content/component_table.h"

#include <gtest/gtest.h>

#include "engine/content/field_rules.h"

namespace twinhand {
namespace {

// The order must match the names given to Enum below: the default Square is the second value and
// prints as the second name.
enum class Shape { Round, Square };

struct Slot {
    std::string label = "a";
    int size = 0;
};

// The initialisers are part of the test: the table prints them in brackets as the defaults, so
// changing one means changing the expected text.
class Gadget : public Component {
public:
    float speed = 2.5f;
    int count = 3;
    bool on = true;
    Vec3 offset{0, 1, 0};
    // Half of 255 is 127.5, which no two hex digits can hold exactly, so this colour is listed as
    // four numbers.
    Color tint{1, 0.5f, 0, 1};
    // Here each channel is a whole number of 255ths (0.2 * 255 = 51 = 0x33), so the table shows
    // "#ff0033", with the full alpha left out.
    Color paint{1, 0, 0.2f, 1};
    Shape shape = Shape::Square;
    // References start out empty and are listed without a default. The type held decides the
    // wording: @object for a GameObject, @Gadget for a component.
    Weak<GameObject> target;
    Weak<Gadget> twin;
    std::vector<Slot> slots;
    TemplateRef prefab;
    void Fire() {}
    void Aim(float) {}
};

class Empty : public Component {};

TEST(ComponentTableTest, ListsEveryTypeWithItsValuesDefaultsAndOperations) {
    TypeRegistry r;
    r.Enum<Shape>({"Round", "Square"});
    // A rule replaces the plain type in the text: label has none and reads "string", while size
    // reads "integer 0..9".
    r.Record<Slot>("Slot").Field("label", &Slot::label).Field("size", &Slot::size, IntegerIn(0, 9));
    r.Component<Gadget>("Gadget")
        .Field("speed", &Gadget::speed, NumberAbove(0))
        .Field("count", &Gadget::count)
        .Field("on", &Gadget::on)
        .Field("offset", &Gadget::offset)
        .Field("tint", &Gadget::tint)
        .Field("paint", &Gadget::paint)
        .Field("shape", &Gadget::shape)
        .Field("target", &Gadget::target)
        .Field("twin", &Gadget::twin)
        .Field("slots", &Gadget::slots)
        .Field("prefab", &Gadget::prefab)
        .Operation("Fire", &Gadget::Fire)
        .Operation("Aim", &Gadget::Aim);
    r.Component<Empty>("Empty");
    // The whole table is compared as one string, so row order counts as well. The enum has no row;
    // its names stand in the field that uses it, with the bar escaped because a bare one would end
    // the table cell.
    EXPECT_EQ(ComponentTable(r),
              "| type | fields: content value (default) | operations |\n"
              "|---|---|---|\n"
              "| `Slot` (record) | `label` string (\"a\"); `size` integer 0..9 (0) |  |\n"
              "| `Gadget` | `speed` number above 0 (2.5); `count` integer (3); `on` bool (true); `offset` [x, y, z] "
              "([0, 1, 0]); `tint` colour ([1, 0.5, 0, 1]); `paint` colour (\"#ff0033\"); `shape` Round \\| Square "
              "(Square); `target` @object; `twin` "
              "@Gadget; `slots` list of Slot; `prefab` template | Fire, Aim |\n"
              "| `Empty` | none |  |\n");
}

}  // namespace
}  // namespace twinhand
