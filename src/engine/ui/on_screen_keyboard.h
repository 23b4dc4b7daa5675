// OnScreenKeyboard: a plain keyboard of UI buttons at the bottom of the screen that types
// into the focused InputField. It works the same on every platform (a phone's browser, a
// desktop window, a headless test), because its keys are ordinary controls.
//
//   engine::ui::OnScreenKeyboard::Create(world, canvas);   // hidden until a field is tapped
//   // tapping an InputField opens it; "Done" closes it.
//
// Keys: digits, letters (Shift for capitals), the punctuation sample values need, Space,
// Del, Done. The top line shows the value being typed, since the keyboard covers the
// bottom of the screen.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/input_field.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace engine::ui {

class Text;

class OnScreenKeyboard : public Component {
  public:
    static constexpr float kHeight = 688;
    static constexpr const char* kShift = "Shift";
    static constexpr const char* kSpace = "Space";
    static constexpr const char* kDelete = "Del";
    static constexpr const char* kDone = "Done";

    // A hidden keyboard across the bottom of `canvas`, drawn over its other children.
    static OnScreenKeyboard* Create(World& world, Object* canvas);

    void Open(InputField& field);
    void Close();
    bool isOpen() const;
    InputField* target() const { return target_.get(); }
    bool shifted() const { return shifted_; }

    // What a tap on the key with this caption does.
    void Press(const std::string& key);

  private:
    void Build();
    void AddKey(Object* row, const std::string& caption, float x, float width);
    void ShowPreview();
    void ShowCase();

    Ref<InputField> target_;
    Ref<Text> preview_;
    bool shifted_ = false;
};

}  // namespace engine::ui
