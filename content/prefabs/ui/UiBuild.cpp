/*
 * Creates UI objects for the templates and sets their layout, art and handlers. Rect is the base:
 * the image, text and button helpers place an object with it and add their component, and larger
 * pieces stack on those, so MakeIconButton goes through MakeButton to Rect, AddImage and Label.
 * Most helpers return the component, from which the caller reaches the object. Nothing is kept
 * between calls, and children created later lie over earlier ones.
 */
#include "content/prefabs/ui/UiBuild.h"

#include <algorithm>

#include "game/ui/SafeAreaBand.h"

namespace ui_build {

using engine::Object;
using engine::Vec2;

Object* Rect(engine::World& w, Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object* o = w.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::ui::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

Object* TopBand(engine::World& w, Object* parent, const std::string& name) {
    // With the anchors spread across the parent's width, sizeDelta.x is added to that width, so 0
    // means exactly as wide as the parent.
    Object* band = Rect(w, parent, name, {0, 0}, {0, hud_layout::kTopBarHeight});
    auto* rt = band->GetComponent<engine::ui::RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    // The pivot on the top edge makes the band hang down from the parent's top instead of
    // straddling it.
    rt->pivot = {0.5f, 1};
    band->AddComponent<SafeAreaBand>();
    return band;
}

Object* Full(engine::World& w, Object* parent, const std::string& name) {
    Object* o = w.CreateObject(name, parent);
    o->AddComponent<engine::ui::RectTransform>()->Stretch();
    return o;
}

engine::ui::Image* AddImage(Object* o, const std::string& sprite, engine::Color color, bool raycast) {
    auto* img = o->AddComponent<engine::ui::Image>();
    img->sprite = sprite;
    img->color = color;
    img->raycastTarget = raycast;
    // Only these frames are sliced, so their corners keep their shape at any size. A new
    // nine-slice frame must be added to this list, or it will be drawn with the default image
    // type.
    for (const char* frame : {kPanel, kButton, kButtonAlt, kBadge})
        if (sprite == frame) img->type = engine::ui::Image::Type::Sliced;
    return img;
}

engine::ui::Image* Picture(engine::World& w, Object* parent, const std::string& name,
                           const std::string& sprite, Vec2 pos, Vec2 size, engine::Color color) {
    // Pictures are decoration and take no raycasts, so a tap on one goes to the control beneath
    // it.
    return AddImage(Rect(w, parent, name, pos, size), sprite, color, false);
}

engine::ui::Text* Label(engine::World& w, Object* parent, const std::string& name, const std::string& text,
                        int fontSize, Vec2 pos, Vec2 size, engine::Color color) {
    auto* t = Rect(w, parent, name, pos, size)->AddComponent<engine::ui::Text>();
    t->text = text;
    t->fontSize = fontSize;
    // Automatic resizing is capped at the requested size, so it cannot make the text larger than
    // asked.
    t->resizeTextMaxSize = fontSize;
    t->color = color;
    return t;
}

engine::ui::Button* MakeButton(engine::World& w, Object* parent, const std::string& name,
                               const std::string& caption, Vec2 pos, Vec2 size, std::function<void()> onClick,
                               const std::string& sprite) {
    Object* o = Rect(w, parent, name, pos, size);
    AddImage(o, sprite);
    auto* b = o->AddComponent<engine::ui::Button>();
    if (onClick) b->AddListener(std::move(onClick));
    // Buttons at least 150 units high get the larger caption: a kMinTouch button, 140 high, gets
    // 48. An empty caption creates no child at all.
    if (!caption.empty()) Label(w, o, "Text", caption, size.y >= 150 ? 64 : 48, {0, 0}, size, kPaper);
    return b;
}

engine::ui::Button* MakeIconButton(engine::World& w, Object* parent, const std::string& name,
                                   const std::string& icon, Vec2 pos, Vec2 size,
                                   std::function<void()> onClick, const std::string& frame) {
    engine::ui::Button* b = MakeButton(w, parent, name, "", pos, size, std::move(onClick), frame);
    // The icon takes 60% of the shorter side, so a 150 x 150 button shows a 90 x 90 icon.
    const float side = std::min(size.x, size.y) * 0.6f;
    Picture(w, &b->object(), "Icon", icon, {0, 4}, {side, side});
    return b;
}

namespace {
// One look of the switch: its track, its mark on the side away from the knob, the knob.
void SwitchFace(engine::World& w, Object* face, engine::Color track, const char* mark, float knobSide) {
    // knobSide is -1 for left and 1 for right; -1 puts the knob at x = -48 and the mark at 48.
    AddImage(face, kSwitchTrack, track, false);
    Picture(w, face, "Mark", mark, {-knobSide * 48, 0}, {56, 56});
    Picture(w, face, "Knob", kSwitchKnob, {knobSide * 48, 0}, {84, 84});
}
}  // namespace

engine::ui::Toggle* MakeToggle(engine::World& w, Object* parent, const std::string& name,
                               const std::string& caption, Vec2 pos) {
    Object* o = Rect(w, parent, name, pos, {640, kMinTouch});
    AddImage(o, "", engine::Color{1, 1, 1, 0.01f});  // the whole row takes the tap
    Object* box = Rect(w, o, "Box", {215, 0}, {190, 96});
    SwitchFace(w, box, kSwitchOff, kMarkOff, -1);
    // The on look has the same size and centre as the off look, so showing it covers the other and
    // nothing has to be switched off beneath.
    SwitchFace(w, Rect(w, box, "Check", {0, 0}, {190, 96}), kSwitchOn, kMarkOn, 1);
    Label(w, o, "Caption", caption, 52, {-90, 0}, {460, 110})->alignment = engine::ui::TextAnchor::MiddleLeft;
    auto* t = o->AddComponent<engine::ui::Toggle>();
    t->SetIsOnWithoutNotify(false);
    // graphic is not set yet, so the on look is hidden by hand to match the off state.
    CheckOf(t)->SetActive(false);
    return t;
}

Object* CheckOf(engine::ui::Toggle* toggle) {
    // The path depends on the child names given in MakeToggle; renaming either breaks this lookup.
    return toggle->object().Find("Box/Check");
}

Object* Template(engine::World& w, Object* parent, const std::string& name,
                 const std::function<void(Object* root)>& build) {
    Object* root = w.CreateObject(name, parent);
    root->SetActive(false);
    root->AddComponent<engine::ui::RectTransform>()->Stretch();
    build(root);
    root->SetActive(true);
    return root;
}

}  // namespace ui_build
