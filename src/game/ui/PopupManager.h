// PopupManager: the single owner of the open popups and their shared dimmer.
//
//   auto* fail = PopupManager::Instance()->PopupCreate<PopupFail>();
//   if (fail) fail->init();
//   PopupManager::Instance()->PopupDestroy("PopupFail");
//
// Popups are copies of templates (registered prefabs) found by the popup class's
// PopupImportant name and created as the last children of PopupRootPos, which also holds
// the dimmer; the dimmer always stands directly beneath the newest open popup and is
// shown exactly while one is open. At most one popup per name: asking for an open one
// returns it; a name with no template logs an error and returns nullptr.
// Instance() is nullptr until the popup layer has been created (GameUI::CreateInGameUI).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

class PopupManager : public engine::Component {
  public:
    struct Template {
        std::string name;        // the template's object name
        std::string prefabPath;  // registered prefab that builds it
    };

    static PopupManager* Instance();

    engine::Ref<engine::Object> PopupRootPos;
    engine::Ref<engine::Object> Dimmed;
    std::vector<Template> Popup_Templates;
    std::string CurrentPopupState;
    std::map<std::string, engine::Ref<engine::Object>> OpenPopups;
    const Template* MatchedTemplate = nullptr;

    template <class T>
    T* PopupCreate() {
        engine::Object* o = OpenByName(T::Important().name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void PopupDestroy(const std::string& _popup);
    template <class T>
    void PopupDestroy() {
        PopupDestroy(T::Important().name);
    }

    engine::Object* OpenByName(const std::string& name);
    bool IsOpen(const std::string& name) const;
    int OpenCount() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    void PlaceDimmer();
    std::vector<std::string> openOrder_;  // oldest first
    bool registered_ = false;
};
