// quarrix_window_open: opens a raw "_m4" DEM in the window as a user does, through the Open DEM
// tool button: the file dialog answered with the DEM, the dynamic-scale dialog with a unit and a
// pixel size typed in. The window's logic runs without a toolkit, driven by the tests' scripted
// user, with an image window of 1024 x 768 pixels.
//
//   quarrix_window_open DEM [--unit m|dm|cm|mm] [--pixel-size METERS] [--extract yes|N]
//                                                       (cm, 10 and no by default)
//
// With --extract yes the whole DEM is then extracted into the result window, as a zone typed
// in the extraction dialog; with --extract N, the zone N lines and columns in from each edge.
//
// Prints one line of seconds from the click on the tool button (the dialogs answered at once),
// and of memory:
//   dialog_s=  the dynamic-scale dialog shown
//   picture_s= the first picture drawn in the image window
//   open_s=    the open command done
//   extract_s= with --extract, the extraction, from the end of the open
//   anon_mb=   the peak anonymous memory of the process (RssAnon, sampled every 2 ms)
//   anon_b_per_cell= that peak over the cells of the DEM
// When the open ends with a message instead, prints it and ends with exit code 1.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "AnonymousMemory.h"
#include "app/MainForm.h"
#include "formats/DescriptiveFile.h"
#include "support/ScriptedUser.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double>(end - start).count();
}

// The scripted user, noting when the program shows its first modal form.
class TimedUser : public ScriptedUser {
 public:
  std::optional<Clock::time_point> FirstForm;
  platform::ModalResult ShowModal(platform::Form& form) override {
    if (!FirstForm) FirstForm = Clock::now();
    return ScriptedUser::ShowModal(form);
  }
};

// The image window's host: it notes when a picture is first drawn, and paints a repaint asked
// for at once, where a toolkit paints it at its next pass through the events.
class TimingHost : public platform::WindowHost {
 public:
  explicit TimingHost(ImageWindow& window) : window_(window) {}
  std::optional<Clock::time_point> FirstPicture;

  void SetCaption(const std::string& caption) override { caption_ = caption; }
  std::string Caption() const override { return caption_; }
  void BringToFront() override {}
  void SetScrollRanges(int, int) override {}
  void SetScrollPositions(int, int) override {}
  int HorizontalScrollPosition() const override { return 0; }
  int VerticalScrollPosition() const override { return 0; }
  platform::Rect ClientRect() const override { return client_; }
  platform::Rect ClientRectWithoutScrollBars() const override { return client_; }
  platform::Rect OuterRect() const override { return {0, 0, client_.Width + 8, client_.Height + 30}; }
  platform::Rect ClipRect() const override { return client_; }
  void FillHatched(const platform::Rect&) override {}
  void StretchDraw(const platform::Rect&, const platform::Bitmap&) override {
    if (!FirstPicture) FirstPicture = Clock::now();
  }
  platform::Color BackgroundColor() const override { return platform::RgbColor(240, 240, 240); }
  void Repaint() override {
    if (painting_) return;
    painting_ = true;
    window_.FormPaint();
    painting_ = false;
  }
  void DrawZoneOutline(const platform::Rect&, const std::string&) override {}
  void DrawScaleBar(int, const std::string&) override {}

 private:
  ImageWindow& window_;
  const platform::Rect client_{0, 0, 1024, 768};
  std::string caption_;
  bool painting_ = false;
};

platform::RadioButton* UnitRadio(TDynamicScaleForm& form, const std::string& unit) {
  if (unit == "m") return &form.Meters;
  if (unit == "dm") return &form.Decimeters;
  if (unit == "cm") return &form.Centimeters;
  if (unit == "mm") return &form.Millimeters;
  return nullptr;
}

int Usage() {
  std::fprintf(stderr, "usage: quarrix_window_open DEM [--unit m|dm|cm|mm] [--pixel-size METERS] "
                       "[--extract yes|N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) return Usage();
  const std::string path = argv[1];
  std::string unit = "cm";
  std::string pixelSize = "10";
  bool extract = false;  // then a zone is extracted into the result window,
  int margin = 0;        // this many lines and columns in from each edge
  for (int at = 2; at + 1 < argc; at += 2) {
    const std::string option = argv[at];
    if (option == "--unit")
      unit = argv[at + 1];
    else if (option == "--pixel-size")
      pixelSize = argv[at + 1];
    else if (option == "--extract" && std::string(argv[at + 1]) == "yes")
      extract = true;
    else if (option == "--extract" && (margin = std::atoi(argv[at + 1])) > 0)
      extract = true;
    else
      return Usage();
  }
  const DescriptiveFileRead description = ReadDescriptiveFile(DescriptiveFilePath(path));
  if (description.State != DescriptiveFileRead::Status::Ok) {
    std::fprintf(stderr, "quarrix_window_open: no descriptive file beside %s\n", path.c_str());
    return 2;
  }

  AnonymousMemoryPeak peak;
  TimedUser user;
  TMainForm main{user};
  TimingHost host(main.ImageForm);
  main.ImageForm.SetHost(&host);
  TDynamicScaleForm& scale = main.DynamicScaleForm;
  platform::RadioButton* unitRadio = UnitRadio(scale, unit);
  if (!unitRadio) return Usage();
  user.AnswerFile("OPEN DEM", path, 2).Clear(scale.PixelSizeEdit).Type(scale.PixelSizeEdit, pixelSize);
  user.Click(*unitRadio).Click(scale.Ok);

  const Clock::time_point start = Clock::now();
  std::string stopped;
  try {
    main.LeaveTransferModeAndOpenDem();
  } catch (const std::exception&) {
    // A message box the script does not answer: the open stopped there.
  }
  const Clock::time_point end = Clock::now();
  Clock::time_point extracted = end;
  if (extract) {
    TExtractForm& form = main.ExtractForm;
    for (platform::Edit* edit :
         {&form.FirstLineEdit, &form.FirstColumnEdit, &form.LastLineEdit, &form.LastColumnEdit})
      user.Clear(*edit);
    user.Type(form.FirstLineEdit, std::to_string(margin))
        .Type(form.FirstColumnEdit, std::to_string(margin))
        .Type(form.LastLineEdit, std::to_string(description.Size.Lines - 1 - margin))
        .Type(form.LastColumnEdit, std::to_string(description.Size.Columns - 1 - margin))
        .Click(form.Ok);
    main.ExtractZone();
    extracted = Clock::now();
  }
  const double anonMegabytes = static_cast<double>(peak.Stop()) / 1024;
  user.ExpectDone();
  if (!user.Messages.empty())
    stopped = user.Messages.back().Text;
  else if (testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed())
    stopped = "the program did not ask what the script answers";
  else if (!user.FirstForm)
    stopped = "the dynamic-scale dialog was not shown";
  else if (!host.FirstPicture)
    stopped = "no picture was drawn";
  if (!stopped.empty()) {
    std::printf("not opened after %.2f s: %s\n", SecondsSince(start, end), stopped.c_str());
    return 1;
  }
  const double cells = static_cast<double>(description.Size.Cells());
  std::printf("dialog_s=%.3f picture_s=%.3f open_s=%.3f", SecondsSince(start, *user.FirstForm),
              SecondsSince(start, *host.FirstPicture), SecondsSince(start, end));
  if (extract) std::printf(" extract_s=%.3f", SecondsSince(end, extracted));
  std::printf(" anon_mb=%.0f anon_b_per_cell=%.2f\n", anonMegabytes, anonMegabytes * 1048576 / cells);
  return 0;
}
