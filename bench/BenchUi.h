#pragma once
// A quiet front end for the benchmarks: every file dialog is answered with one path and
// filter, the dynamic-scale dialog with centimeters (when asked to), any other form is
// closed as shown, and every message box is counted.

#include <string>

#include "dialogs/DynamicScaleForm.h"
#include "platform/Ui.h"

class BenchUi : public platform::Ui {
 public:
  std::string Path;
  int FilterIndex = 1;
  bool Centimeters = false;  // the unit clicked in the dynamic-scale dialog; none otherwise
  int Messages = 0;

  bool RunFileDialog(platform::FileDialog& dialog) override {
    dialog.FileName = Path;
    dialog.FilterIndex = FilterIndex;
    return true;
  }
  platform::ModalResult ShowModal(platform::Form& form) override {
    form.Result = platform::ModalResult::None;
    if (form.OnShow) form.OnShow();
    if (auto* scale = dynamic_cast<TDynamicScaleForm*>(&form); scale && Centimeters) {
      form.UserClickRadio(scale->Centimeters);
      form.UserClickButton(scale->Ok);
    }
    if (!form.Closed()) form.UserCloseBox();
    return form.Result;
  }
  void ShowMessage(const std::string&, platform::MessageSeverity, platform::MessageIcon) override {
    ++Messages;
  }
  void RegisterCursor(int, const platform::CursorImage&) override {}
  void SetCursor(int) override {}
  void SetStatusText(int, const std::string&) override {}
  void RunWindowCommand(platform::WindowCommand) override {}
  void CloseMainWindow() override {}
};
