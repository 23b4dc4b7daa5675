// The colours a group's books are drawn in: as authored, or, with the high-contrast
// option on (setting "highContrast"), from a palette of strongly different covers with
// dark text, so that neighbouring groups never differ by a shade alone.
//
//   BookData shown = progress::Palette::Shown(group, row);   // colours only; the rest as authored
//
// High-contrast covers go by the group's place on its row of the current stage, so the
// groups of one row never share a cover.
#pragma once

#include "game/puzzle/BookData.h"

namespace progress {

class Palette {
  public:
    static bool HighContrast();
    static void SetHighContrast(bool on);  // stored and flushed
    static BookData Shown(const BookData& group, int row);
    // The high-contrast cover of the group at `place` (0 = first) on row `row`.
    static engine::Color ContrastCover(int row, int place);
};

}  // namespace progress
