#include "game/puzzle/BookMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace {

constexpr float kPi = 3.14159265f;
// Share of the settle spent coming back to the slot; the rest is the bounce.
constexpr float kSettleReturn = 0.4f;
constexpr float kBounceSquash = 0.05f;  // of the height, at the bounce's deepest
constexpr float kFlashAlpha = 0.6f;
// The lifted book's shadow: grown by, faded by and dropped by (local units) when fully up.
constexpr float kShadowGrowth = 0.5f;
constexpr float kShadowFade = 0.5f;
constexpr float kShadowDrop = 0.25f;

float OutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

}  // namespace

void BookMotion::KeepRest() {
    if (rested_) return;
    rested_ = true;
    auto keep = [](const engine::SpriteRenderer* s, ShadowRest& rest) {
        if (!s) return;
        rest = {s->object().localPosition(), s->size, s->color.a};
    };
    keep(shadowBack.get(), backRest_);
    keep(shadowFloor.get(), floorRest_);
}

// The book drawn `height` of the way from its slot to its lifted place, whatever depth the
// puzzle has put the book itself at (its height is the row's); grown by `scale` and
// squashed by `squash` about its footing. Its shadows stay on the shelf, larger and fainter the higher it is.
void BookMotion::Pose(float height, float scale, engine::Vec2 squash) {
    KeepRest();
    height_ = height;
    const engine::Object& self = object();
    const float depthScale = std::fabs(self.lossyScale().z) > 1e-6f ? self.lossyScale().z : 1.0f;
    const float heightScale = std::fabs(self.lossyScale().y) > 1e-6f ? self.lossyScale().y : 1.0f;
    const float bookZ = self.position().z;
    if (engine::Object* pivot = liftPivot.get()) {
        const float shownZ = slotZ_ + (liftedZ_ - slotZ_) * height;
        const engine::Vec3 s{scale * squash.x, scale * squash.y, scale};
        pivot->SetLocalScale(s);
        pivot->SetLocalPosition({footing.x * (1 - s.x), footing.y * (1 - s.y) + rise_ * height / heightScale,
                                 footing.z * (1 - s.z) + (shownZ - bookZ) / depthScale});
    }
    const float backToSlot = (slotZ_ - bookZ) / depthScale;
    PoseShadow(shadowBack.get(), backRest_, height, backToSlot, kShadowDrop);
    PoseShadow(shadowFloor.get(), floorRest_, height, backToSlot, 0);
}

void BookMotion::PoseShadow(engine::SpriteRenderer* shadow, const ShadowRest& rest, float height, float backZ,
                            float drop) {
    if (!shadow) return;
    shadow->object().SetLocalPosition(rest.position + engine::Vec3{0, -drop * height, backZ});
    shadow->size = rest.size * (1 + kShadowGrowth * height);
    shadow->color.a = rest.alpha * (1 - kShadowFade * height);
}

void BookMotion::Lift(engine::Vec3 slot, engine::Vec3 offset) {
    engine::Object* pivot = liftPivot.get();
    if (!pivot) return;
    world().tweens().Kill(pivot);
    slotZ_ = slot.z;
    liftedZ_ = slot.z + offset.z;
    rise_ = offset.y;
    const float from = height_;
    engine::Ref<BookMotion> self = this;
    world()
        .tweens()
        .To(pivot, kLiftSeconds,
            [self, from](float p) {
                if (BookMotion* m = self.get()) {
                    const float h = from + (1 - from) * p;
                    m->Pose(h, 1 + kLiftScale * h, {1, 1});
                }
            })
        .SetEase(engine::Ease::OutCubic);
}

void BookMotion::Settle() {
    engine::Object* pivot = liftPivot.get();
    if (!pivot) return;
    world().tweens().Kill(pivot);
    const float from = height_;
    // The book has just been put back in its slot: show it where it was until the settle runs.
    Pose(from, 1 + kLiftScale * from, {1, 1});
    engine::Ref<BookMotion> self = this;
    world()
        .tweens()
        .To(pivot, kSettleSeconds,
            [self, from](float t) {
                BookMotion* m = self.get();
                if (!m) return;
                const float h = from * (1 - OutQuad(std::min(1.0f, t / kSettleReturn)));
                const float u = std::clamp((t - kSettleReturn) / (1 - kSettleReturn), 0.0f, 1.0f);
                // Squashed as it lands, then a smaller stretch, dying out.
                const float wobble = t < 1 ? kBounceSquash * std::sin(2 * kPi * u) * (1 - u) : 0.0f;
                m->Pose(h, 1 + kLiftScale * h, {1 + wobble * 0.5f, 1 - wobble});
            })
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (BookMotion* m = self.get()) m->Pose(0, 1, {1, 1});
        });
}

void BookMotion::Rest() {
    if (engine::Object* pivot = liftPivot.get()) world().tweens().Kill(pivot);
    Pose(0, 1, {1, 1});
}

void BookMotion::GlideTo(engine::Vec3 target, float seconds) {
    if (glide_.active() && glideTarget_ == target) return;
    engine::Object& self = object();
    world().tweens().Kill(&self);
    glideTarget_ = target;
    glide_ = {};
    if (self.position() == target) return;
    glide_ = world().tweens().Move(&self, target, seconds).SetEase(engine::Ease::InOutQuad);
}

void BookMotion::Flash() {
    if (engine::SpriteRenderer* sheet = flash.get()) {
        engine::Object& o = sheet->object();
        world().tweens().Kill(&o);
        sheet->color.a = 0;
        o.SetActive(true);
        engine::Ref<engine::SpriteRenderer> ref = sheet;
        world()
            .tweens()
            .To(&o, kFlashSeconds,
                [ref](float p) {
                    // A quick rise and a longer fade.
                    if (auto* s = ref.get())
                        s->color.a = kFlashAlpha * (p < 0.2f ? p / 0.2f : (1 - p) / 0.8f);
                })
            .SetEase(engine::Ease::Linear)
            .OnComplete([ref] {
                if (auto* s = ref.get()) s->object().SetActive(false);
            });
    }
    if (engine::ParticleSystem* ps = sparkle.get()) ps->Play();
}

void GlideBook(engine::Object& bookObject, engine::Vec3 target, float seconds) {
    if (BookMotion* m = bookObject.GetComponent<BookMotion>()) {
        m->GlideTo(target, seconds);
        return;
    }
    bookObject.world().tweens().Kill(&bookObject);
    bookObject.world().tweens().Move(&bookObject, target, seconds);
}
