#pragma once
// A quiet front end for the benchmarks: every file dialog is answered with one path and
// filter, the dynamic-scale dialog with one unit (when one is given), any other form is
// closed as shown, and every message box is counted.

#include <string>

#include "platform/Ui.h"

class BenchUi : public platform::Ui {
 public:
  std::string Path;
  int FilterIndex = 1;
  std::string UnitRadio;  // e.g. "RadioButton3" (centimeters); empty: no unit is clicked
  int Messages = 0;

  bool RunFileDialog(platform::FileDialog& dialog) override {
    dialog.FileName = Path;
    dialog.FilterIndex = FilterIndex;
    return true;
  }
  platform::ModalResult ShowModal(platform::Form& form) override {
    form.Result = platform::ModalResult::None;
    if (form.OnShow) form.OnShow();
    if (form.ClassName == "TDynamicScaleForm" && !UnitRadio.empty()) {
      form.UserClickRadio(static_cast<platform::RadioButton&>(*form.Find(UnitRadio)));
      form.UserClickButton(static_cast<platform::Button&>(*form.Find("BitBtn1")));
    }
    if (!form.Closed()) form.UserCloseBox();
    return form.Result;
  }
  void ShowMessage(const std::string&, platform::MessageSeverity, platform::MessageIcon,
                   bool) override {
    ++Messages;
  }
  void RegisterCursor(int, const platform::CursorImage&) override {}
  void SetCursor(int) override {}
  void SetStatusText(int, const std::string&) override {}
  void RunWindowCommand(platform::WindowCommand) override {}
  void CloseMainWindow() override {}
};
