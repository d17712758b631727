#pragma once
// The one interface the logic calls to reach the user: file dialogs, modal forms, message
// boxes, the application cursor, the status bar, and the child windows' host operations.
// Implemented by the Qt front end, the batch front end and the tests' scripted user.

#include <array>
#include <cstdint>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Form.h"

namespace platform {

struct FileDialog {
  enum class Kind { Open, Save };
  Kind DialogKind = Kind::Open;
  std::string Title;
  // "description|pattern|description|pattern…"; entries are numbered from 1.
  std::string Filter;
  std::string InitialDir;
  bool FileMustExist = false;
  bool PathMustExist = false;
  bool PicturePreview = false;
  // The filter shown first, 1-based; a dialog opens again on the filter last chosen.
  int FilterIndex = 1;
  // What comes back when the user confirms: the name as typed or chosen (no extension is
  // added) and FilterIndex set to the chosen filter.
  std::string FileName;
};

// Cursor numbers: the two standard cursors, and the numbers registered by the program.
constexpr int CursorArrow = 0;
constexpr int CursorHourGlass = -11;

// A one-bit cursor picture: 32 rows of 32 pixels, bit 31 the leftmost. Shape bits are drawn
// black, Mask bits white; pixels in neither are transparent.
struct CursorImage {
  std::array<std::uint32_t, 32> Shape{};
  std::array<std::uint32_t, 32> Mask{};
  int HotX = 0;
  int HotY = 0;
};

// How grave a message box is. An error ends what the user asked for; a caution tells of
// something the user should know while the work goes on (or is asked again).
enum class MessageSeverity { Error, Caution };

// The caption of a box of that severity.
constexpr const char* MessageCaption(MessageSeverity severity) {
  switch (severity) {
    case MessageSeverity::Error: return "ERROR";
    case MessageSeverity::Caution: return "CAUTION";
  }
  return "";
}

// The icon beside the text of a box.
enum class MessageIcon { None, Warning };

// What the active child window does: Fit zooms to show its whole raster, ActualSize to 1:1,
// ZoomIn and ZoomOut one step of the zoom table, ZoomToZone to show the zone drawn in it
// (its whole raster when none is drawn); each keeps the point at the centre of the view (the
// point under the pointer for a step) where it is.
enum class WindowCommand {
  Cascade, Tile, Previous, Next, Fit, ActualSize, ZoomIn, ZoomOut, ZoomToZone
};

// What a child window (the image window, the result window) asks of its host.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual std::string Caption() const = 0;
  virtual void BringToFront() = 0;
  // Scroll bars of the window itself: range and position in paint-box pixels. A position is
  // kept between 0 and the range less the visible extent.
  virtual void SetScrollRanges(int horizontal, int vertical) = 0;
  virtual void SetScrollPositions(int horizontal, int vertical) = 0;
  virtual int HorizontalScrollPosition() const = 0;
  virtual int VerticalScrollPosition() const = 0;
  virtual Rect ClientRect() const = 0;   // Left and Top are 0
  // The client area as it is with no scroll bar shown: the room a whole raster may take.
  virtual Rect ClientRectWithoutScrollBars() const = 0;
  virtual Rect OuterRect() const = 0;    // frame and caption bar included
  // The area being repainted, in client coordinates; the whole client area otherwise.
  virtual Rect ClipRect() const = 0;
  // Black diagonal cross-hatch over the client rectangle, on the background colour.
  virtual void FillHatched(const Rect& clientRect) = 0;
  // Draws the bitmap stretched into the destination, given in paint-box coordinates
  // (the client point plus the scroll positions).
  virtual void StretchDraw(const Rect& paintBoxDestination, const Bitmap& bitmap) = 0;
  // The window's background colour, shown where no raster pixel lies.
  virtual Color BackgroundColor() const = 0;
  // Asks the platform to repaint the whole client area soon, as after uncovering it.
  virtual void Repaint() = 0;
  // The outline of a zone around the paint-box rectangle, over what is drawn there, with
  // `label` beside it when not empty; drawn only on the area being repainted.
  virtual void DrawZoneOutline(const Rect& paintBoxRect, const std::string& label) = 0;
  // A scale bar of `pixels` screen pixels with its `label`, at the lower left of the client
  // area, over what is drawn there; it stays there as the view scrolls.
  virtual void DrawScaleBar(int pixels, const std::string& label) = 0;
};

class Ui {
 public:
  virtual ~Ui() = default;
  // Shows the dialog; true when the user confirmed it (FileName and FilterIndex then set).
  virtual bool RunFileDialog(FileDialog& dialog) = 0;
  // Shows the form modally and returns once it is closed; Result tells how.
  virtual ModalResult ShowModal(Form& form) = 0;
  // Returns when the user dismisses the box, captioned by its severity. The box is modal to the
  // window that asks (the form shown last, else the main window) and comes in front of it.
  virtual void ShowMessage(const std::string& text, MessageSeverity severity,
                           MessageIcon icon) = 0;
  // Asks before a save replaces files that exist; true to replace them. A front end that no
  // one answers (the batch, the benchmarks) replaces them without asking.
  virtual bool AskToReplace(const std::string& /*question*/) { return true; }
  virtual void RegisterCursor(int number, const CursorImage& image) = 0;
  // The application-wide cursor: CursorArrow, CursorHourGlass or a registered number.
  virtual void SetCursor(int number) = 0;
  virtual void SetStatusText(int panel, const std::string& text) = 0;
  // The MDI frame: arrange or activate the child windows; close the main window (which ends
  // the program).
  virtual void RunWindowCommand(WindowCommand command) = 0;
  virtual void CloseMainWindow() = 0;
  // Whether forms and windows are shown to a person. A front end that answers them unseen (the
  // batch) says no, and what only a person would look at is not made for it.
  virtual bool ShowsForms() const { return true; }
  // Long work tells how far it is, from 0 to 1, and what it does to which file; front ends may
  // show it or not. False when the user has asked to stop that work: it then ends at once and
  // changes nothing.
  virtual bool Progress(const std::string& /*what*/, double /*fraction*/) { return true; }
};

}  // namespace platform
