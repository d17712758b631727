#pragma once
// A form of the logic shown as a dialog. The dialog is built once from the form's controls,
// each widget at its designed rectangle, and shows the model again after every handler: the
// user's actions go to the form (UserSetText, UserClickRadio, UserClickButton, UserCloseBox),
// the handlers change the model, the dialog shows it.

#include <QDialog>
#include <string>
#include <vector>

#include "platform/Form.h"

namespace gui {

class FormDialog : public QDialog {
  Q_OBJECT

 public:
  FormDialog(platform::Form& form, QWidget* parent);

  platform::Form& Model() const { return form_; }
  // The widget of one of the form's controls, or null.
  QWidget* Widget(const platform::Control& control) const;

  // Shows the model: caption, texts, checks. An edit whose text is the model's keeps its
  // cursor and selection.
  void ShowModel();

  // The client area of a form of the given designed outer size.
  static QSize ClientSize(const platform::Form& form);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape: presses the Cancel button; a form without one stays open.
  void reject() override;

 private:
  struct Binding {
    platform::Control* Control;
    QWidget* Widget;
  };

  void Build();
  QWidget* CreateWidget(platform::Control& control, QWidget* parent);
  void ShowControl(const Binding& binding);
  // After a handler: show the model, and close when the form says so.
  void AfterHandler();
  void CloseByModel();

  platform::Form& form_;
  QFont font_;
  std::vector<Binding> bindings_;
  platform::Button* cancelButton_ = nullptr;
  bool closingByModel_ = false;
};

}  // namespace gui
