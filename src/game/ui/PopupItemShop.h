// The item shop popup: the coin label, the shop list and a control that grants coins.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/graphics.h"
#include "game/ui/Popup.h"

class CoinInfo;

class PopupItemShop : public Popup {
  public:
    static PopupImportant Important() { return {"PopupItemShop", "Prefabs/Popup/PopupItemShop"}; }

    engine::Ref<CoinInfo> coinInfo;
    int coinGrant = 100;  // coins one tap of the grant control gives: configured on the control

    void Awake() override;
    void init();
    void Buy_Item();
    void Watch_GetCoinAD(int coin);
};

// A second popup with the same coin display; nothing in the game opens it.
class PopupInventory : public Popup {
  public:
    static PopupImportant Important() { return {"PopupInventory", "Prefabs/Popup/PopupInventory"}; }

    engine::Ref<CoinInfo> coinInfo;
    engine::Ref<engine::ui::Text> adCoinText;  // never written

    void Awake() override;
    void init();
    void Buy_Item();
};
