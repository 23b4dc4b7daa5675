// The item shop's row template and the short loading overlay.
#include "content/prefabs/ui/UiBuild.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/ui/Item.h"
#include "game/ui/LoadingShort.h"

namespace {

using engine::Object;
using engine::World;
using namespace ui_build;

// Builds one shop row. The root stays inactive until the Item's references and the click handler
// are set, so the component wakes with everything in place.
Object* BuildItemRow(World& w, Object* parent) {
    Object* root = w.CreateObject("ItemRow", parent);
    root->SetActive(false);
    auto* rt = root->AddComponent<engine::ui::RectTransform>();
    rt->sizeDelta = {880, kMinTouch};
    auto* item = root->AddComponent<Item>();
    item->backImage =
        Picture(w, root, "BackImage", kPanel, {0, 0}, {880, kMinTouch}, engine::Color{1, 0.93f, 0.6f, 1});
    AddImage(root, kPanel);
    item->itemImage = Picture(w, root, "ItemImage", "", {-370, 0}, {100, 100});
    item->itemName = Label(w, root, "ItemName", "", 46, {-90, 0}, {420, 100});
    item->itemName->alignment = engine::ui::TextAnchor::MiddleLeft;
    // The price panel and SelectText share the centre (300, 0), so only one of them should be
    // visible at a time.
    Object* panel = Rect(w, root, "Panel", {300, 0}, {230, 90});
    AddImage(panel, kButton, engine::Color::White(), false);
    Picture(w, panel, "Coin", kCoin, {-75, 0}, {56, 56});
    item->price = Label(w, panel, "Price", "0", 42, {30, 0}, {150, 80}, kPaper);
    item->panel = panel;
    item->selectText = Label(w, root, "SelectText", "Owned", 42, {300, 0}, {230, 90});
    item->checkImage = Picture(w, root, "CheckImage", kCheck, {405, 30}, {56, 56});
    // The row starts in its plain look, with the price showing and the highlight, owned label and
    // check mark off.
    for (Object* o : {&item->backImage->object(), &item->selectText->object(), &item->checkImage->object()})
        o->SetActive(false);
    auto* button = root->AddComponent<engine::ui::Button>();
    // The handler keeps a Ref rather than a plain pointer and tests it on each click, so a click
    // after the Item is gone does nothing.
    engine::Ref<Item> self = item;
    button->AddListener([self] {
        if (Item* i = self.get()) i->Click_Button();
    });
    // The back image stands behind the row's own panel art.
    item->backImage->object().SetAsFirstSibling();
    root->SetActive(true);
    return root;
}

// Builds the overlay on a canvas of its own, whose order of 1000 puts it above canvases with lower
// orders. Unlike the item row, it is returned inactive, so it stays unseen until switched on.
Object* BuildLoadingShort(World& w, Object* parent) {
    Object* root = w.CreateObject("LoadingShort", parent);
    root->SetActive(false);
    root->AddComponent<engine::ui::Canvas>()->sortingOrder = 1000;
    root->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* ls = root->AddComponent<common::LoadingShort>();
    ls->dimmed = AddImage(root, "", common::LoadingShort::SHOW_DIMMED_COLOR);
    Label(w, root, "LoadingText", "Loading...", 72, {0, 0}, {800, 160}, kPaper);
    return root;
}

// The comma operator runs both registrations while this constant is initialised and then yields
// true; the constant exists only to trigger them at program start.
const bool kRegistered = (World::RegisterPrefab("Prefabs/UI/ItemRow", &BuildItemRow),
                          World::RegisterPrefab(common::LoadingShort::kPrefab, &BuildLoadingShort), true);

}  // namespace
