// SpineTitles: a group's title is drawn on its spines only where a player can read it.
//
// A title's capitals must stand at least kMinCssPx tall on a phone 360 CSS px wide, measured
// through the fitted camera on the screen's own shape. The rule is the board's, all titles or
// none (one em serves every title, so the smallest decides): a board whose books are too
// narrow leaves its spines to the number and the picture.
//
//   spine_titles::ShowWhereTheyRead(*manager, world.app().screenWidth);   // after each fit
#pragma once

#include "engine/core/camera.h"

class book;
class InGameManager;

namespace spine_titles {

inline constexpr float kMinCssPx = 9;
inline constexpr float kPhoneCssWidth = 360;
// The display face's capitals stand 0.714 em (its digits come from another face).
inline constexpr float kCapHeightEm = 0.714f;

// Screen height of the book's title capitals in CSS px of a 360 px wide phone; 0 for a book
// without a title.
float CapCssPx(const engine::Camera& camera, const book& b, int screenWidth);

// Shows every title of the board when each reads, hides them all otherwise; returns whether
// they show.
bool ShowWhereTheyRead(const InGameManager& manager, int screenWidth);

}  // namespace spine_titles
