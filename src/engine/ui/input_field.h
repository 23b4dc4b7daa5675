// InputField: an editable one-line text box. A tap focuses it and opens the world's
// on-screen keyboard (engine/ui/on_screen_keyboard.h), which types into it until Done.
//
//   auto* field = o->AddComponent<engine::ui::InputField>();
//   field->textComponent = label;           // the Text that shows the value
//   field->SetTextWithoutNotify("sample");
//   field->AddListener([](const std::string& v) { ... });   // after every change
//
// Without a keyboard in the world a tap does nothing: the value can still be set in code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"

namespace engine::ui {

class InputField : public Selectable {
  public:
    Ref<Text> textComponent;
    std::string placeholder;
    size_t characterLimit = 0;  // 0: no limit

    const std::string& text() const { return text_; }
    // Runs the change handlers only when the value really changes.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    void AddListener(std::function<void(const std::string&)> fn) { onValueChanged_.push_back(std::move(fn)); }

    // Typing: appends one UTF-8 character (or a few), removes the last character.
    void Type(const std::string& characters);
    void Backspace();

    bool focused() const { return focused_; }
    void SetFocused(bool focused);
    void OnPointerClick() override;
    void Start() override { Show(); }

  private:
    void Show();
    std::string text_;
    bool focused_ = false;
    std::vector<std::function<void(const std::string&)>> onValueChanged_;
};

}  // namespace engine::ui
