#pragma once
// The batch front end's answer to every dialog: file dialogs and forms are answered from the
// options of the action now running, exactly as a person would answer them in the window.
// Message boxes go to standard error.
//
// The first dialog that the options cannot answer, the first ERROR (or, with --strict, the
// first CAUTION) and an open dialog shown again after a refused file end the run at once:
// what standard output holds is flushed, the reason goes to standard error, the temporary
// files of a save in progress are removed, and the process exits with the run's code.

#include <optional>
#include <ostream>
#include <string>

#include "batch/BatchCommandLine.h"
#include "platform/Ui.h"
#include "raster/ZoneFrame.h"

class BatchUi : public platform::Ui {
 public:
  // Messages and progress go to `err`; progress only when the process's standard error is a
  // terminal. `out` is what info prints to, flushed before the run ends early.
  BatchUi(bool quiet, bool strict, std::ostream& out, std::ostream& err);

  // What the next dialogs are answered with: the action's options, and the path and filter
  // index that answer one open dialog and one save dialog.
  void Begin(const BatchAction& action);
  void AnswerOpen(std::string path, int filterIndex);
  void AnswerSave(std::string base, int filterIndex);
  // The frame that answers the extraction dialog, in place of the action's operand.
  void AnswerFrame(const ZoneFrame& frame);

  bool RunFileDialog(platform::FileDialog& dialog) override;
  platform::ModalResult ShowModal(platform::Form& form) override;
  void ShowMessage(const std::string& text, platform::MessageSeverity severity,
                   platform::MessageIcon icon) override;
  // Scripts replace the files they name, as they always have.
  bool AskToReplace(const std::string&) override { return true; }
  void RegisterCursor(int, const platform::CursorImage&) override {}
  void SetCursor(int) override {}
  void SetStatusText(int, const std::string&) override {}
  void RunWindowCommand(platform::WindowCommand) override {}
  void CloseMainWindow() override {}
  // No one sees the dialogs and windows of the batch.
  bool ShowsForms() const override { return false; }
  // On a terminal, unless quiet: one line per long read or write, its percentage rewritten
  // in place, ended once it reaches 100% or before anything else is written. The work always
  // goes on: an interrupt (Ctrl-C) ends the whole run instead, removing the files in progress.
  bool Progress(const std::string& what, double fraction) override;
  // Ends a progress line left open (by a read or write that stopped short).
  void EndProgressLine();

 private:
  // Ends the process with `code` after telling `message`.
  [[noreturn]] void EndRun(int code, const std::string& message);
  // Code 2: the options do not say what `what` asks for.
  [[noreturn]] void Missing(const std::string& what);
  void Answer(platform::Form& form);

  std::ostream& out_;
  std::ostream& err_;
  bool strict_;
  bool showProgress_;
  const BatchAction* action_ = nullptr;
  std::optional<std::pair<std::string, int>> open_;
  std::optional<std::pair<std::string, int>> save_;
  std::optional<ZoneFrame> frame_;
  bool openAsked_ = false;
  std::string progressWhat_;  // what the last progress line told, and how far
  int lastPercent_ = -1;
  bool progressLineOpen_ = false;
};
