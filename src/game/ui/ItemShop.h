// The shop list: one Item row per record, built when the list is created, and the
// content height sized to the rows.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ItemData.h"

class Item;

class ItemShop : public engine::Component {
  public:
    static constexpr const char* kPictureFolder = "Sprites/Hands/";

    engine::Ref<engine::ui::RectTransform> viewport;
    engine::Ref<engine::Object> content;  // holds a GridLayoutGroup
    std::vector<common::ItemData> itemData;
    std::string itemTemplate = "Prefabs/UI/ItemRow";
    std::vector<engine::Ref<Item>> itemList;

    void Awake() override;
    void Equip_Item(const std::string& data);
};
