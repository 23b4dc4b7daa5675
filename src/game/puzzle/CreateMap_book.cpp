// Building one book from the template and its group record.
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/progress/Palette.h"
#include "game/puzzle/BookMotion.h"
#include "game/puzzle/CreateMap.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/PuzzleEnums.h"

namespace {

// Every book holds its own materials, so one group's colours never show on another's.
std::shared_ptr<engine::Material> OwnCopy(const engine::MeshRenderer& r, engine::Color colour) {
    auto m = std::make_shared<engine::Material>(*r.material);
    m->color = colour;
    return m;
}

const CreateMap::Picture* FindPicture(const std::vector<CreateMap::Picture>& pictures,
                                      const std::string& name) {
    for (const auto& p : pictures)
        if (p.name == name) return &p;
    return nullptr;
}

void SetPicture(book& b, const BookData& g, int h, const std::vector<CreateMap::Picture>& pictures) {
    engine::SpriteRenderer* picture = b.sprites.get();
    if (!picture) return;
    const CreateMap::Picture* found = nullptr;
    if (g.textureId != 0 && g.textureType == ETEXTURE_TYPE::EACH) {
        found = FindPicture(pictures, std::to_string(g.textureId));
    } else if (g.textureId != 0 && g.textureType == ETEXTURE_TYPE::GROUP) {
        found = FindPicture(pictures, std::to_string(g.textureId) + "_" + std::to_string(h));
        picture->size = {CreateMap::kSeriesPictureWidth, CreateMap::kSeriesPictureHeight};
    }
    if (found) picture->sprite = found->path;
    // A book without a cover shows no picture at all, rather than a blank card.
    picture->SetEnabled(found != nullptr);
}

void SetColours(book& b, const BookData& g) {
    if (engine::MeshRenderer* front = b.bookCoverFront.get()) {
        front->material = OwnCopy(*front, g.bookColor);
        for (auto* side : {b.bookCoverLeft.get(), b.bookCoverRight.get()})
            if (side) side->material = std::make_shared<engine::Material>(*front->material);
    }
    const std::pair<engine::MeshRenderer*, engine::Color> parts[] = {{b.bookCoverTop.get(), g.topColor},
                                                                     {b.bookCoverBottom.get(), g.bottomColor},
                                                                     {b.bookCoverCenter.get(), g.bodyColor}};
    for (const auto& [part, colour] : parts)
        if (part) part->material = OwnCopy(*part, colour);
}

void Raise(engine::Object& o, float dy) {
    const engine::Vec3 p = o.localPosition();
    o.SetLocalPosition({p.x, p.y + dy, p.z});
}

// The book is scaled about its pivot, which sits above its foot: a taller book would sink
// through the shelf and a shorter one float. Its box, its footing and everything drawn on it
// move by the height that puts the foot back on the shelf; the lift pivot itself stays, as
// its motion places it. Returns that height (in the book's own frame).
float StandOnTheShelf(book& b, float heightFactor) {
    auto* motion = b.object().GetComponent<BookMotion>();
    if (!motion || heightFactor <= 0) return 0;
    const float stand = motion->footing.y * (1 / heightFactor - 1);
    motion->footing.y += stand;
    const engine::Object* lift = motion->liftPivot.get();
    for (engine::Object* child : b.object().children()) {
        if (child != lift) {
            Raise(*child, stand);
            continue;
        }
        for (engine::Object* drawn : child->children()) Raise(*drawn, stand);
    }
    if (auto* box = b.object().GetComponent<engine::BoxCollider>()) box->center.y += stand;
    return stand;
}

// The run mark belongs to the shelf's edge, not to the book: a shorter or taller book
// must not lift it off the edge or stretch it.
void KeepOnTheShelfEdge(book& b, float heightFactor, float stand) {
    engine::SpriteRenderer* mark = b.planeSelectSprite.get();
    if (!mark || heightFactor <= 0) return;
    const engine::Vec3 p = mark->object().localPosition();
    mark->object().SetLocalPosition({p.x, p.y / heightFactor - stand, p.z});
    mark->size.y /= heightFactor;
}

// The number keeps one height above the shelf and one size on every book, whatever its
// height: numbers that step up and down along a row read as a pattern that is not there.
// The flash's lower edge keeps its place above the number with it.
void KeepTheNumberLevel(book& b, float heightFactor) {
    const auto* motion = b.object().GetComponent<BookMotion>();
    if (!motion || heightFactor <= 0) return;
    const float foot = motion->footing.y;
    const auto level = [foot, heightFactor](float y) { return foot + (y - foot) / heightFactor; };
    if (engine::TextMesh* number = b.textMesh.get()) {
        engine::Object& o = number->object();
        const engine::Vec3 p = o.localPosition();
        o.SetLocalPosition({p.x, level(p.y), p.z});
        const engine::Vec3 s = o.localScale();
        o.SetLocalScale({s.x, s.y / heightFactor, s.z});
    }
    if (engine::SpriteRenderer* flash = b.outLineLight.get()) {
        engine::Object& o = flash->object();
        const engine::Vec3 p = o.localPosition();
        const float top = p.y + flash->size.y / 2;
        const float bottom = level(p.y - flash->size.y / 2);
        o.SetLocalPosition({p.x, (top + bottom) / 2, p.z});
        flash->size.y = top - bottom;
    }
}

// One title along the spine serves both layouts a group may name.
void SetTitle(book& b, const BookData& g) {
    if (g.textType != ETEXT_TYPE::WIDTH && g.textType != ETEXT_TYPE::COLUMN) return;
    if (engine::TextMesh* t = b.tmpTextwidth.get()) {
        t->color = g.textColor;
        t->text = g.text;
    }
}

}  // namespace

book* CreateMap::BuildBook(BookData& g, int h, int row, int runningIndex) {
    engine::Object* o = world().Instantiate(bookObj, &object());
    book* b = o ? o->GetComponent<book>() : nullptr;
    if (!b) return nullptr;
    b->idx = runningIndex;
    b->originIdx = h + g.idx * 100;
    b->width = bookWidth;
    g.textNumColor.a = 1;
    g.textColor.a = 1;
    const BookData shown = progress::Palette::Shown(g, row);
    if (engine::TextMesh* label = b->textMesh.get()) {
        label->color = shown.textNumColor;
        label->text = std::to_string(h + 1);
        label->object().SetActive(!g.textNumOff);
    }
    b->lineIdx = row;
    o->SetName(std::to_string(b->originIdx));
    b->groupId = g.groupId;
    b->bookDataIdx = g.idx;
    if (auto factor = puzzle_enums::HeightFactor(g.bookType)) {
        o->SetLocalScale({bookWidth, *factor, 1});
        KeepOnTheShelfEdge(*b, *factor, StandOnTheShelf(*b, *factor));
        KeepTheNumberLevel(*b, *factor);
    }
    SetColours(*b, shown);
    SetPicture(*b, g, h, sprites);
    SetTitle(*b, shown);
    return b;
}
