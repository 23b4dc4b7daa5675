// book: the component on every book object, a copy of the book template
// ("Prefabs/Book"). Its parts are the template's; its state is set by the board builder
// and the drag.
//
// The template's pivot is the book's left edge at shelf height: a book at x covers
// [x, x + width], so its centre is x + width / 2.
#pragma once

#include "engine/core/component.h"
#include "engine/core/drawables.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

class book : public engine::Component {
  public:
    // Parts of the template.
    engine::Ref<engine::TextMesh> textMesh;  // number label, 1-based
    engine::Ref<engine::Object> bookModel;
    engine::Ref<engine::MeshRenderer> bookCoverFront;
    engine::Ref<engine::MeshRenderer> bookCoverLeft;
    engine::Ref<engine::MeshRenderer> bookCoverRight;
    engine::Ref<engine::MeshRenderer> bookCoverTop;
    engine::Ref<engine::MeshRenderer> bookCoverBottom;
    engine::Ref<engine::MeshRenderer> bookCoverCenter;
    // Both name the one title label, which runs down the spine whichever layout a group
    // names; it shows only where it reads (spine_titles).
    engine::Ref<engine::TextMesh> tmpTextColumn;
    engine::Ref<engine::TextMesh> tmpTextwidth;
    engine::Ref<engine::SpriteRenderer> sprites;       // cover picture
    engine::Ref<engine::Object> slelectGroupObj;       // run highlight on a run's first book
    engine::Ref<engine::Object> fxObj;                 // run effect, stretched to the run
    engine::Ref<engine::SpriteRenderer> outLineLight;  // the group-complete flash
    engine::Ref<engine::ParticleSystem> fxStar;
    engine::Ref<engine::Object> fxLight_LT;
    engine::Ref<engine::Object> fxLight_RT;
    engine::Ref<engine::Object> fxLight_LD;
    engine::Ref<engine::Object> fxLight_RD;
    engine::Ref<engine::SpriteRenderer> planeSelectSprite;  // frame under the run highlight

    // State.
    int originIdx = 0;  // identity: position in the group + 100 x the group's idx
    int idx = 0;        // slot at build time
    bool isSelect = false;
    engine::Vec3 originPos;  // world position of the slot the book belongs to
    float width = 0;
    int lineIdx = 0;
    int groupId = 0;
    int bookDataIdx = 0;
    int isGroup = 0;  // length of the run last shown starting at this book
};
