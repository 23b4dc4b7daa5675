// The best star count of every stage, kept as one text in the preference store: one digit
// per stage index ("3021" means stage 0 three stars, stage 1 none, ...). One key keeps a
// clear's stars in the same commit as its coins and stage advance.
//
//   int best = progress::StageStars::Best(prefs, 4);
//   progress::StageStars::Record(prefs, 4, 3);   // never lowers a stored count
#pragma once

#include <string>

#include "engine/core/ports.h"

namespace progress {

class StageStars {
  public:
    static int Best(const engine::PrefStore& prefs, int stage);
    // True when `stars` beats the stored count (which then becomes `stars`); nothing is saved.
    static bool Record(engine::PrefStore& prefs, int stage, int stars);
    static int Total(const engine::PrefStore& prefs);

    // The digits as stored; characters other than 0-3 read as 0.
    static int DigitAt(const std::string& text, int stage);
};

}  // namespace progress
