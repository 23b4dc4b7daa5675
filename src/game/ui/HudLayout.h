// The screen's bands on the reference canvas: the play face's controls live in a strip
// along the top, the banner ad in a strip along the bottom, and the board is fitted into
// what lies between (inside the device's safe area). The title face frames the board
// tighter, between its logo and its row of controls. One source for the screen template
// and for the board's camera fit.
#pragma once

namespace hud_layout {

// Canvas units from the top of the safe area down to the lowest edge of the play face's
// controls (timer, pause, add-time, star bar with its stage badge).
inline constexpr float kTopBarHeight = 360;
// Canvas units kept free above the bottom of the safe area for the banner ad (50 dp on a
// 360 dp wide phone) and a little air.
inline constexpr float kBannerStripHeight = 170;
// Canvas units between the board and the bands and the screen's sides.
inline constexpr float kBoardMargin = 16;

// The title face: the logo hangs under the top band's row of controls, and START (with
// STAGES and SHOP beside it) stands on the banner strip, so no control and no letter of
// the logo lies over a book.
// Canvas units from the top of the safe area down to the logo's lower edge.
inline constexpr float kTitleLogoBottom = 400;
// Canvas units from the bottom of the safe area up to START's upper edge (the tallest
// control of the row), the banner strip included.
inline constexpr float kTitleControlsTop = kBannerStripHeight + 270;

}  // namespace hud_layout
