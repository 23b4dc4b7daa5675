// One row of the item shop: buys its item when the player can pay, equips it when it is
// already owned.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphics.h"

class Item : public engine::Component {
  public:
    int id = 0;
    // A free item (the Basic Hand) is the player's from the start: nothing to buy.
    bool ownedFromStart = false;
    engine::Ref<engine::ui::Text> itemName;
    engine::Ref<engine::ui::Text> price;
    engine::Ref<engine::ui::Image> itemImage;
    engine::Ref<engine::ui::Text> selectText;
    engine::Ref<engine::ui::Image> checkImage;
    engine::Ref<engine::ui::Image> backImage;
    engine::Ref<engine::Object> panel;

    void Initialize();
    bool Check_AlreadyBuy() const;
    bool Check_AlreadyEquip() const;
    void Click_Button();
    void ShowEquipped(bool on);

  private:
    std::string NameText() const;
};
