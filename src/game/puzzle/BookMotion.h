// BookMotion: how a book moves for the eye, on top of where the puzzle puts it. The puzzle
// sets the book's own position (in its slot, or in the drag plane under the finger); this
// component eases what is drawn: the lift off the shelf with a slight scale-up, the settle
// with a small bounce when the run is dropped, the glide of a book making room, the shadow
// growing and softening as the book rises, and the flash and sparkle of a completed group.
//
//   motion->Lift(slot, offset);       // pressed: the model rises from its slot by offset
//   motion->Settle();                 // dropped: from where it shows back into its slot
//   motion->GlideTo(target, 0.1f);    // making room; a glide already under way is kept
//
// Everything runs as tweens and particles on the game's clock, so it stands still while
// the game is paused, and nothing is left running once a motion has ended.
#pragma once

#include "engine/core/component.h"
#include "engine/core/drawables.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"

class BookMotion : public engine::Component {
  public:
    static constexpr float kLiftSeconds = 0.12f;
    static constexpr float kSettleSeconds = 0.3f;
    static constexpr float kFlashSeconds = 0.45f;
    // Grown by this share when fully lifted, on top of what the nearer depth adds; small, so
    // a held run keeps within its row's case.
    static constexpr float kLiftScale = 0.01f;

    // Parts of the template.
    engine::Ref<engine::Object> liftPivot;  // parent of everything drawn on the book
    engine::Vec3 footing;                   // local point the book stands on: scaling keeps it still
    engine::Ref<engine::SpriteRenderer> shadowBack;
    engine::Ref<engine::SpriteRenderer> shadowFloor;
    engine::Ref<engine::SpriteRenderer> flash;  // a pale sheet over the spine
    engine::Ref<engine::ParticleSystem> sparkle;

    // `slot` is where the book stands in the row, `offset` where it shows from there when up.
    void Lift(engine::Vec3 slot, engine::Vec3 offset);
    void Settle();
    void Rest();  // at once, no motion: play stopped with the book in the hand
    void GlideTo(engine::Vec3 target, float seconds);
    void Flash();

    float height() const { return height_; }  // 0 in the slot .. 1 fully lifted

  private:
    struct ShadowRest {
        engine::Vec3 position;
        engine::Vec2 size;
        float alpha = 0;
    };
    void Pose(float height, float scale, engine::Vec2 squash);
    void KeepRest();
    static void PoseShadow(engine::SpriteRenderer* shadow, const ShadowRest& rest, float height, float backZ,
                           float drop);

    float slotZ_ = 0;
    float liftedZ_ = 0;
    float rise_ = 0;  // world units above the slot when fully lifted
    float height_ = 0;
    bool rested_ = false;
    ShadowRest backRest_, floorRest_;
    engine::Vec3 glideTarget_;
    engine::TweenHandle glide_;
};

// A book's glide to `target`: through its motion where it has one, else a plain move (a book
// built without its motion, as a bare fixture builds them).
void GlideBook(engine::Object& bookObject, engine::Vec3 target, float seconds);
