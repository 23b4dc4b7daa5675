/*
 * Runs one shop row on two saved preferences: ITEM_BUY holds the owned ids and ITEM_EQUIP the name
 * of the equipped item. Initialize reads both to set the row's first look. Click_Button then
 * equips an owned item or buys one that is not; buying does not equip, so that takes a second
 * click. The id, the name label and ownedFromStart must be filled in before Initialize, because
 * its checks read them.
 */
#include "game/ui/Item.h"

#include <cstdlib>

#include "engine/core/events.h"
#include "engine/core/world.h"
#include "game/flow/PrefKeys.h"
#include "game/flow/StatusManager.h"
#include "game/ui/ItemOwnership.h"
#include "game/ui/ItemShop.h"

namespace {
template <class C>
void ShowOf(const engine::Ref<C>& c, bool on) {
    if (auto* p = c.get()) p->object().SetActive(on);
}
}  // namespace

std::string Item::NameText() const {
    return itemName ? itemName->text : std::string();
}

bool Item::Check_AlreadyBuy() const {
    return ownedFromStart ||
           item_ownership::IsOwned(world().prefs().GetString(common::PrefKeys::ITEM_BUY, ""), id);
}

bool Item::Check_AlreadyEquip() const {
    return world().prefs().GetString(common::PrefKeys::ITEM_EQUIP, "") == NameText();
}

void Item::ShowEquipped(bool on) {
    ShowOf(checkImage, on);
    ShowOf(backImage, on);
}

void Item::Initialize() {
    if (!Check_AlreadyBuy()) return;
    if (Check_AlreadyEquip()) ShowEquipped(true);
    if (auto* p = panel.get()) p->SetActive(false);
    ShowOf(selectText, true);
}

void Item::Click_Button() {
    // The cost comes from the label, so the label must hold plain digits: "250" gives 250, but
    // "1,200" would give 1.
    int cost = price ? std::atoi(price->text.c_str()) : 0;
    auto& prefs = world().prefs();
    const std::string name = NameText();
    if (Check_AlreadyBuy()) {
        if (Check_AlreadyEquip()) return;
        prefs.SetString(common::PrefKeys::ITEM_EQUIP, name);
        prefs.Save();
        // ItemShop answers this event by clearing the marks of its rows, this one included, so the
        // row shows its own mark afterwards.
        world().events().Emit("EQUIP_ITEM", name);
        ShowEquipped(true);
        return;
    }
    common::StatusManager* status = common::StatusManager::instance();
    if (cost < 0 || status->coin < cost) return;
    std::vector<int> catalogue;
    if (auto* shop = object().GetComponentInParent<ItemShop>())
        for (auto& record : shop->itemData) catalogue.push_back(record.id);
    prefs.SetString(
        common::PrefKeys::ITEM_BUY,
        item_ownership::WithPurchase(prefs.GetString(common::PrefKeys::ITEM_BUY, ""), id, catalogue));
    status->SpendCoins(cost);  // flushes the item with the balance
    world().events().Emit("BUY_ITEM", name);
    if (auto* p = panel.get()) p->SetActive(false);
    ShowOf(selectText, true);
}
