// Object: a node of the scene graph with a transform and components.
//
//   Object* shelf = world.CreateObject("Shelf");
//   Object* book = world.CreateObject("Book", shelf);     // child, last sibling
//   book->SetLocalPosition({1, 0, 0});
//   auto* c = book->AddComponent<BoxCollider>();
//   Ref<Object> keep = book;                              // weak; empty once destroyed
//
// Created by World::CreateObject (or a prefab) and owned by the World; destroy with
// World::Destroy, which takes effect at the end of the frame. Raw Object* are fine for
// the duration of a call; hold a Ref<Object> across frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class World;

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    World& world() const { return *world_; }
    Handle handle() const { return handle_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    int sceneId() const;
    bool destroyed() const { return destroyPending_; }

    // Activity: an object is active in the hierarchy when it and every ancestor is active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy. Sibling order is the order of children(); it is also the UI draw order.
    Object* parent() const { return parent_; }
    void SetParent(Object* parent, bool worldPositionStays = true);
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Child by name, or a path "a/b/c" of names below this object.
    Object* Find(const std::string& path) const;
    bool IsChildOf(const Object* ancestor) const;

    // Transform.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { localRotation_ = q; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), detail::kHasOwnUpdate<T>, detail::kHasOwnLateUpdate<T>);
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (T* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Object* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Component;
    Object(World& world, std::string name);
    void Attach(std::unique_ptr<Component> component, bool updates, bool lateUpdates);
    void PropagateActive(bool nowActive);
    // Kept up to date by SetActive and SetParent, and with it each component's
    // isActiveAndEnabled and the World's lists of what the frame calls.
    void RefreshActiveInHierarchy();
    std::vector<Object*>& Siblings();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Object* child : children_) child->CollectInChildren(out, includeInactive);
    }

    World* world_;
    Handle handle_;
    std::string name_;
    int layer_ = 0;
    int sceneId_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool released_ = false;  // destroyed and out of the hierarchy; freed when the flush ends
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
