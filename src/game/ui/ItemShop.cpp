/*
 * Builds the shop's rows from itemData, which must be filled before Awake, and clears their
 * equipped marks on each EQUIP_ITEM event. The row that sent the event then puts its own mark
 * back.
 */
#include "game/ui/ItemShop.h"

#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/ui/Item.h"

void ItemShop::Awake() {
    world().events().AddListener("EQUIP_ITEM", this, [this](const std::string& data) { Equip_Item(data); });
    engine::Object* parent = content.get();
    for (const common::ItemData& record : itemData) {
        engine::Object* row = world().Instantiate(itemTemplate, parent);
        Item* item = row ? row->GetComponent<Item>() : nullptr;
        if (!item) continue;
        row->SetLocalScale({1, 1, 1});
        item->id = record.id;
        // Set before Initialize, which reads it to decide whether the row starts as owned.
        item->ownedFromStart = record.price == 0;
        if (auto* t = item->itemName.get()) t->text = record.itemName;
        if (auto* t = item->price.get()) t->text = std::to_string(record.price);
        if (auto* img = item->itemImage.get()) img->sprite = kPictureFolder + record.imageName;
        item->Initialize();
        itemList.push_back(item);
    }
    engine::Log::Info("itemData.Length : " + std::to_string(itemData.size()));
    auto* grid = parent ? parent->GetComponent<engine::ui::GridLayoutGroup>() : nullptr;
    auto* rect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
    // One record per grid line is assumed. With cells 100 high, spacing 10, 8 records and a
    // viewport of 500, the result is 110 * 8 - 500 = 380.
    if (grid && rect && viewport)
        rect->sizeDelta.y =
            (grid->cellSize.y + grid->spacing.y) * static_cast<float>(itemData.size()) - viewport->size().y;
}

void ItemShop::Equip_Item(const std::string& /*data*/) {
    for (auto& ref : itemList)
        if (Item* item = ref.get()) item->ShowEquipped(false);
}
