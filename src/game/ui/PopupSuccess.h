// Minimal body: the screens work completes this class.
#pragma once

#include "game/ui/Popup.h"

class PopupSuccess : public Popup {
public:
    static PopupImportant Important() { return {"PopupSuccess", "Prefabs/Popup/PopupSuccess"}; }
    void init() {}
};
