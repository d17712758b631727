#pragma once
// The MDI frame: menu, tool bar, status bar and the two child windows, each entry routed to
// its handler of the main form.

#include <QKeySequence>
#include <QMainWindow>
#include <array>
#include <functional>

#include "app/MainForm.h"
#include "platform/Ui.h"
#include "qt/Pictures.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QToolButton;

namespace gui {

class ChildSubWindow;
class ChildWindow;
class QtUi;
class ProfileTool;
class StatisticsWindow;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The tool bar's buttons, left to right.
  struct ToolButtons {
    QToolButton* OpenImage = nullptr;
    QToolButton* OpenDem = nullptr;
    QToolButton* SaveExtractedImage = nullptr;
    QToolButton* SaveDem = nullptr;
    QToolButton* Transfer = nullptr;
    QToolButton* Zoom = nullptr;  // a toggle
    QToolButton* ExtractZone = nullptr;
    QToolButton* Exit = nullptr;
  };
  // The items of the Window menu.
  struct WindowMenuItems {
    QAction* Cascade = nullptr;
    QAction* Tile = nullptr;
    QAction* Previous = nullptr;
    QAction* Next = nullptr;
    QAction* Fit = nullptr;
    QAction* ActualSize = nullptr;
    QAction* ZoomToZone = nullptr;
    QAction* ZoomIn = nullptr;
    QAction* ZoomOut = nullptr;
  };

  MainWindow(TMainForm& form, QtUi& ui);
  ~MainWindow() override;

  // Shows the frame: designed size, centred on the screen, then maximised to the work area.
  void Start();

  void SetStatusText(int panel, const QString& text);
  void RunWindowCommand(platform::WindowCommand command);

  // Runs a command of the main form from a menu item or a tool button, unless a command is
  // running: none starts inside another (a click that reaches the frame in the middle of
  // work does nothing).
  void RunCommand(const std::function<void()>& command);
  // The same for a handler of the main form.
  void RunHandler(void (TMainForm::*handler)());
  // False when a command runs already; otherwise the command that starts must be ended.
  bool StartCommand();
  void EndCommand();
  bool CommandRunning() const { return commandRunning_; }
  // Closes the frame now, or once the command that runs has ended.
  void CloseWhenIdle();
  // Opens a file as the Open tool buttons do with that file chosen (a file dropped on the
  // frame, or named on the command line), unless a command is running.
  void OpenFile(const QString& path);

  TMainForm& Form() const { return form_; }
  QMdiArea* MdiArea() const { return mdiArea_; }
  QToolBar* ToolBar() const { return toolBar_; }
  const ToolButtons& Buttons() const { return buttons_; }
  const WindowMenuItems& WindowItems() const { return windowItems_; }
  ChildWindow* ImageView() const { return imageView_; }
  ChildWindow* ResultView() const { return resultView_; }
  QMdiSubWindow* ImageFrame() const;
  QMdiSubWindow* ResultFrame() const;
  StatisticsWindow* Statistics() const { return statistics_; }
  ProfileTool* Profiles() const { return profileTool_; }

 protected:
  // The frame does not close while a command runs.
  void closeEvent(QCloseEvent* event) override;
  // One local file dropped on the frame opens.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // A click on the frame behind a modal dialog gives the keyboard back to the dialog.
  void changeEvent(QEvent* event) override;

 private:
  void CreateMenus();
  // The relief dialog's item.
  void AddReliefItem(QMenu* menu);
  void CreateFilesMenu();
  void CreateToolsMenu();
  void CreateWindowMenu();
  void CreateAboutMenu();
  // The statistics of a raster, its profile along a line.
  void CreateAnalysisMenu();
  void ShowStatistics();
  void CreateViewMenu();  // qt/ViewMenu.cpp
  // Files ▸ Recent, from the list kept between runs.
  void FillRecentMenu();
  void CreateToolBar();
  void CreateStatusBar();
  void CreateChildWindows();
  QAction* AddMenuItem(QMenu* menu, const char* name, const char* text,
                       void (TMainForm::*handler)(), const QKeySequence& shortcut = {});
  // The magnifier down or up, from its tool button or its menu item.
  void SetMagnifier(bool down);
  QToolButton* AddToolButton(const char* name, Glyph glyph, const char* toolTip);
  QToolButton* AddToolButton(const char* name, Glyph glyph, const char* toolTip,
                             void (TMainForm::*handler)());
  void AddToolSeparator(int width);
  void TileOneAboveTheOther();
  void CascadeActiveInFront();
  // A zoom command of the Window menu on the active child window.
  void ZoomActiveWindow(platform::WindowCommand command);

  TMainForm& form_;
  QtUi& ui_;
  QMdiArea* mdiArea_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  ToolButtons buttons_;
  WindowMenuItems windowItems_;
  QAction* magnifierItem_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  std::array<QLabel*, 6> panels_{};
  ChildWindow* resultView_ = nullptr;
  ChildWindow* imageView_ = nullptr;
  ChildSubWindow* resultFrame_ = nullptr;
  ChildSubWindow* imageFrame_ = nullptr;
  StatisticsWindow* statistics_ = nullptr;
  ProfileTool* profileTool_ = nullptr;
  bool commandRunning_ = false;
  bool closeAfterCommand_ = false;
};

}  // namespace gui
