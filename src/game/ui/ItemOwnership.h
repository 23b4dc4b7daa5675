// The stored list of bought items ("item_buy").
//
// Ids are stored each followed by a comma ("3,1,"), so id 12 is owned only when 12 was
// bought. A stored text with no comma is the earlier form (ids run together, "31"), in
// which an id counts as owned when its text occurs anywhere: that reading is kept so
// that nothing bought before is lost, and the first new purchase rewrites the text in
// the comma form with every catalogue id the earlier reading owned.
#pragma once

#include <string>
#include <vector>

namespace item_ownership {

bool IsOwned(const std::string& stored, int id);
std::string WithPurchase(const std::string& stored, int id, const std::vector<int>& catalogueIds);

}  // namespace item_ownership
