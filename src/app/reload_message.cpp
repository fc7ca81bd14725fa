/*
 * Shows a text message over the game on a canvas of its own. Show builds the canvas, panel and
 * label when none exist, and otherwise only replaces the words; Hide destroys them. The label is
 * not stored but looked up from root_ each time, by Show and Shown alike.
 */
#include "app/reload_message.h"

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace twinhand {

namespace {
constexpr int kOverGameCanvases = 1000;  // sort order: above every canvas of the game
constexpr size_t kLineWidth = 56;        // characters of a line at the message's font size

Text* TextOf(const GameObject* root) { return root ? root->GetComponentInChildren<Text>(true) : nullptr; }
}  // namespace

// Keeps the text's own line breaks and splits longer lines at the last space that fits. With width
// 5, "hello world" has its space at index 5 and becomes "hello" and "world". The width must be at
// least 1, or a cut could take nothing off the line and the loop would not end.
std::string ReloadMessage::Wrap(const std::string& text, size_t width) {
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (line.size() > width) {
            size_t cut = line.rfind(' ', width);
            // A space at index 0 is no use as a break, since it would only put out an empty line.
            if (cut == std::string::npos || cut == 0) cut = width;  // one long word: cut it
            out += line.substr(0, cut) + "\n";
            // The space at the break is dropped, as the new line replaces it; a cut inside a word
            // loses no character.
            line = line.substr(line[cut] == ' ' ? cut + 1 : cut);
        }
        out += line;
        if (end < text.size()) out += "\n";
        start = end + 1;
    }
    return out;
}

void ReloadMessage::Show(World& world, const std::string& text) {
    if (!root_) {
        GameObject& root = world.CreateObject("Content reload message");
        root.AddComponent<Canvas>().sortOrder = kOverGameCanvases;
        world.DontDestroyOnLoad(root);

        GameObject& panel = world.CreateObject("Panel", &root.transform);
        auto& panelRect = panel.AddComponent<RectTransform>();
        panelRect.anchorMin = {0, 0.45f};
        panelRect.anchorMax = {1, 1};
        panelRect.sizeDelta = {-40, -80};
        auto& shade = panel.AddComponent<Image>();
        shade.color = Color{0.12f, 0.04f, 0.05f, 0.88f};
        shade.raycastTarget = false;  // the game under it still takes the pointer

        GameObject& label = world.CreateObject("Text", &panel.transform);
        auto& labelRect = label.AddComponent<RectTransform>();
        labelRect.anchorMin = {0, 0};
        labelRect.anchorMax = {1, 1};
        labelRect.sizeDelta = {-60, -60};
        auto& words = label.AddComponent<Text>();
        words.fontSize = 34;
        words.alignment = TextAnchor::UpperLeft;
        root_ = &root;
    }
    TextOf(root_.Get())->text = Wrap(text, kLineWidth);
}

// Clearing root_ makes the next Show build the objects anew.
void ReloadMessage::Hide(World& world) {
    if (GameObject* root = root_.Get()) world.Destroy(*root);
    root_ = nullptr;
}

// Gives the text as wrapped, with the added line breaks, or an empty string when no message is up.
std::string ReloadMessage::Shown() const {
    const Text* text = TextOf(root_.Get());
    return text ? text->text : "";
}

}  // namespace twinhand
