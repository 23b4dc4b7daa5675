// The picture sets. Each writes its files under Output::root.
#pragma once

#include "tools/picturegen/canvas.h"

namespace picturegen {

// Book covers: "Tex/<n>.png" (one picture per group) and "Tex/<n>_<h>.png" (one per book).
void DrawCovers(Output& out);
// Shop items: "Sprites/Hands/<imageName>.png".
void DrawHands(Output& out);
// Interface sprites "UI/*.png" and the app icons "App/icon_<size>.png".
void DrawInterface(Output& out);
// The controls' frames, switch and icons: "UI/*.png" (see style.cpp).
void DrawStyle(Output& out);
// The room, the shelf's wood, page edges and shadows: "Scene/*.png".
void DrawScenery(Output& out);

inline constexpr int kCoverSize = 128;
inline constexpr int kSingleCovers = 20;      // Tex/1 .. Tex/20
inline constexpr int kFirstSeriesCover = 21;  // Tex/21_0 .. Tex/26_9
inline constexpr int kSeriesCount = 6;
inline constexpr int kSeriesLength = 10;
inline constexpr int kHandSize = 128;

}  // namespace picturegen
