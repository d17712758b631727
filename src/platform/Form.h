#pragma once
// Forms and controls as plain data plus handlers. A handler changes the model (texts, checks,
// form fields, application state); the front end then shows the model again. Positions are
// the designed pixel rectangles; a control inside a group box is placed relative to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct Rect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

enum class ModalResult { None, Ok, Cancel };

class Form;
class GroupBox;

class Control {
 public:
  enum class Type { Label, Edit, RadioButton, Button, GroupBox, Memo, HistogramChart };
  Control(Type type, std::string name, Rect bounds) : ControlType(type), Name(std::move(name)), Bounds(bounds) {}
  virtual ~Control() = default;

  const Type ControlType;
  const std::string Name;
  Rect Bounds;
  // The group box that holds the control; null for the form itself.
  const GroupBox* Parent = nullptr;
  // A control that is not enabled is shown greyed and takes no clicks or typing.
  bool Enabled = true;

  // The form the control belongs to.
  Form& Owner() const { return *owner_; }

 private:
  friend class Form;
  Form* owner_ = nullptr;
};

class Label : public Control {
 public:
  Label(std::string name, Rect bounds, std::string caption)
      : Control(Type::Label, std::move(name), bounds), Caption(std::move(caption)) {}
  std::string Caption;
  bool Bold = false;
  int FontPixelHeight = 0;  // 0: the form's font
};

class Edit : public Control {
 public:
  Edit(std::string name, Rect bounds) : Control(Type::Edit, std::move(name), bounds) {}
  std::string Text;
  // Runs at every change of Text made by the user: each key, paste and deletion.
  std::function<void()> OnChange;
};

class RadioButton : public Control {
 public:
  RadioButton(std::string name, Rect bounds, std::string caption)
      : Control(Type::RadioButton, std::move(name), bounds), Caption(std::move(caption)) {}
  std::string Caption;
  bool Checked = false;
  // Runs when the user clicks the button; the handler sets the checks it wants.
  std::function<void()> OnClick;
};

class Button : public Control {
 public:
  enum class Kind { Ok, Cancel, Plain };
  Button(std::string name, Rect bounds, std::string caption, Kind kind)
      : Control(Type::Button, std::move(name), bounds), Caption(std::move(caption)), ButtonKind(kind) {}
  std::string Caption;
  Kind ButtonKind;
  // OK buttons close the form with the OK result and are pressed by Enter; Cancel buttons
  // close it with the Cancel result and are pressed by Escape. The click handler runs first
  // and may set the form's Result back to None to keep the form open.
  std::function<void()> OnClick;
};

class GroupBox : public Control {
 public:
  GroupBox(std::string name, Rect bounds, std::string caption)
      : Control(Type::GroupBox, std::move(name), bounds), Caption(std::move(caption)) {}
  std::string Caption;
};

class Memo : public Control {
 public:
  Memo(std::string name, Rect bounds) : Control(Type::Memo, std::move(name), bounds) {}
  std::vector<std::string> Lines;
  bool WordWrap = true;
  bool ReadOnly = false;
};

// A histogram drawn as bars: the counts of bins of equal width from Lower to Upper, and a
// range that may be marked on it, what lies outside shaded.
class HistogramChart : public Control {
 public:
  HistogramChart(std::string name, Rect bounds) : Control(Type::HistogramChart, std::move(name), bounds) {}
  std::vector<std::int64_t> Counts;
  double Lower = 0;
  double Upper = 0;
  std::optional<std::pair<double, double>> Marked;
};

class Form {
 public:
  Form(std::string className, std::string caption, int width, int height)
      : ClassName(std::move(className)), Caption(std::move(caption)), Width(width), Height(height) {}
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string ClassName;
  std::string Caption;
  int Width;   // designed outer size, frame and caption bar included
  int Height;
  bool CenterOnMainForm = true;
  // Escape closes the form as its close box does (a form with a Cancel button presses it).
  bool EscapeCloses = false;
  // Set by the button that closes the form; None while it is shown.
  ModalResult Result = ModalResult::None;
  // Runs each time the form is about to be shown.
  std::function<void()> OnShow;

  // Controls in tab order. The form owns them.
  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    control->owner_ = this;
    T& ref = *control;
    controls_.push_back(std::move(control));
    return ref;
  }
  template <typename T, typename... Args>
  T& AddIn(const GroupBox& group, Args&&... args) {
    T& control = Add<T>(std::forward<Args>(args)...);
    control.Parent = &group;
    return control;
  }
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  // Checks the radio button and unchecks the other radio buttons of its parent.
  void CheckRadio(RadioButton& radio);

  // What a front end does when the user acts on the form.
  void UserClickButton(Button& button);
  void UserClickRadio(RadioButton& radio);
  void UserSetText(Edit& edit, std::string text);
  // The close box closes the form with the Cancel result.
  void UserCloseBox() { Result = ModalResult::Cancel; }
  bool Closed() const { return Result != ModalResult::None; }

 private:
  std::vector<std::unique_ptr<Control>> controls_;
};

}  // namespace platform
