#include "qt/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "qt/Application.h"
#include "qt/ChildWindow.h"
#include "qt/QtUi.h"
#include "qt/ProfileTool.h"
#include "qt/ProfileWindow.h"
#include "qt/ProgramSettings.h"
#include "qt/StatisticsWindow.h"
#include "views/PointerInfo.h"

namespace gui {

namespace {

constexpr int ToolBarHeight = 34;
constexpr int ToolButtonSize = 32;
// The first three panels of the readout; the size panel and the map position's share what is
// left up to the transfer mode's, which shows at the right end of the bar only while it has a
// text.
constexpr std::array<int, 3> StatusPanelWidths{250, 150, 200};
const char* const ChildCaption = "Image (1:1)";
constexpr int WindowManagerDelayMs = 400;

// The tool bar places its buttons edge to edge, without margins or spacing of its own; the
// separators are widgets of the designed widths.
class ToolBarStyle : public QProxyStyle {
 public:
  // Over the application's own style (a proxy without a base would take the desktop's).
  ToolBarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_ToolBarItemSpacing:
      case PM_ToolBarItemMargin:
      case PM_ToolBarFrameWidth: return 0;
      default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

// The one local file of a drag, or "".
QString DraggedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().front();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

// A gap between tool buttons, with an etched line down its middle.
class ToolSeparator : public QWidget {
 public:
  ToolSeparator(int width, QWidget* parent) : QWidget(parent) {
    setObjectName("Separator");
    setFixedSize(width, ToolButtonSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.rect = QRect(width() / 2 - 3, 2, 6, height() - 4);
    option.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, this);
  }
};

}  // namespace

MainWindow::MainWindow(TMainForm& form, QtUi& ui) : form_(form), ui_(ui) {
  setObjectName("MainForm");
  setWindowTitle(QString::fromStdString(form_.Caption));
  setWindowIcon(ApplicationIcon());
  // No menu for showing and hiding the tool bar.
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(true);
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName("MdiArea");
  setCentralWidget(mdiArea_);
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
  CreateChildWindows();
  ui_.SetMainWindow(this);
}

MainWindow::~MainWindow() {
  // Program end: the windows release their pictures and forget their hosts, which go now.
  for (ImageWindow* window : {static_cast<ImageWindow*>(&form_.ImageForm),
                              static_cast<ImageWindow*>(&form_.ResultImageForm)}) {
    Guarded([window] { window->FormDestroy(); });
    window->SetHost(nullptr);
  }
  ui_.SetMainWindow(nullptr);
}

QMdiSubWindow* MainWindow::ImageFrame() const { return imageFrame_; }
QMdiSubWindow* MainWindow::ResultFrame() const { return resultFrame_; }

void MainWindow::Start() {
  const QSize designed(TMainForm::DesignWidth, TMainForm::DesignHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect work = screen->availableGeometry();
    move(work.center() - QPoint(designed.width() / 2, designed.height() / 2));
    // Child windows start at a size of the kind the platform gives a new child window.
    const QSize child(std::max(320, work.width() * 3 / 5), std::max(240, work.height() * 3 / 5));
    resultFrame_->setGeometry(QRect(QPoint(0, 0), child));
    imageFrame_->setGeometry(QRect(QPoint(24, 24), child));
  }
  resize(designed);
  showMaximized();
  mdiArea_->setActiveSubWindow(imageFrame_);
  // Without a window manager (a bare X server) nothing maximises the window: once a window
  // manager would have done it, fill the work area instead.
  QTimer::singleShot(WindowManagerDelayMs, this, [this] {
    const QScreen* screen = this->screen();
    if (!screen || isMinimized()) return;
    const QRect work = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    if (size.width() >= work.width() - 16 && size.height() >= work.height() - 16) return;
    setGeometry(work);
  });
}

QAction* MainWindow::AddMenuItem(QMenu* menu, const char* name, const char* text,
                                 void (TMainForm::*handler)(), const QKeySequence& shortcut) {
  QAction* action = menu->addAction(QString::fromUtf8(text));
  action->setObjectName(name);
  action->setShortcut(shortcut);
  connect(action, &QAction::triggered, this,
          [this, handler] { RunHandler(handler); });
  return action;
}

// The menus, left to right; in each, the items as they always stood first, then below a
// separator those that give every tool button and view command a menu item and a key.
void MainWindow::CreateMenus() {
  CreateFilesMenu();
  CreateToolsMenu();
  CreateAnalysisMenu();
  CreateWindowMenu();
  CreateViewMenu();
  CreateAboutMenu();
}

void MainWindow::CreateFilesMenu() {
  QMenu* files = menuBar()->addMenu("Files");
  files->setObjectName("FilesMenu");
  AddMenuItem(files, "Open", "Open Gray Tone  Image", &TMainForm::OpenGrayToneImage,
              QKeySequence::Open);
  AddMenuItem(files, "OpenDigitalElevationModel", "Open Digital Elevation Model",
              &TMainForm::OpenDem, QKeySequence(Qt::CTRL | Qt::Key_D));
  files->addSeparator();
  AddMenuItem(files, "Exit", "Exit", &TMainForm::Exit, QKeySequence(Qt::CTRL | Qt::Key_Q));
  files->addSeparator();
  AddMenuItem(files, "SaveExtractedImage", "Save Extracted Image\u2026",
              &TMainForm::SaveExtractedImage, QKeySequence::Save);
  AddMenuItem(files, "SaveDem", "Save DEM\u2026", &TMainForm::SaveDem,
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  AddMenuItem(files, "Transfer", "Transfer\u2026", &TMainForm::Transfer,
              QKeySequence(Qt::CTRL | Qt::Key_T));
  files->addSeparator();
  recentMenu_ = files->addMenu("Recent");
  recentMenu_->setObjectName("RecentMenu");
  recentMenu_->menuAction()->setObjectName("Recent");
  form_.FileOpened = [](const std::string& path, RasterKind kind, int filterIndex) {
    RecentFiles().Add({QString::fromStdString(path), kind, filterIndex});
  };
  // Filled as the Files menu opens: the list may have changed since (another run of the
  // program, an open), and an item is never taken away while it is being triggered.
  connect(files, &QMenu::aboutToShow, this, &MainWindow::FillRecentMenu);
  FillRecentMenu();
}

void MainWindow::FillRecentMenu() {
  // The items go once the event that shows the menu has been handled.
  for (QAction* item : recentMenu_->actions()) {
    recentMenu_->removeAction(item);
    item->deleteLater();
  }
  const std::vector<RecentFile> files = RecentFiles().Load();
  recentMenu_->setEnabled(!files.empty());
  int number = 0;
  for (const RecentFile& file : files) {
    ++number;
    // Numbered 1 to 9 then 0, each number the item's key in the menu; an & of the path is shown
    // as it is.
    const QString key = number < 10 ? QString::number(number) : QString("0");
    QString path = QDir::toNativeSeparators(file.Path);
    path.replace(QChar('&'), QString("&&"));
    QAction* item = recentMenu_->addAction(QString("&%1 %2").arg(key, path));
    item->setObjectName(QString("Recent%1").arg(number));
    connect(item, &QAction::triggered, this, [this, file] {
      RunCommand([&] {
        if (!form_.OpenRecentFile(file.Path.toStdString(), file.Kind, file.FilterIndex))
          RecentFiles().Remove(file.Path);
      });
    });
  }
}

void MainWindow::CreateToolsMenu() {
  QMenu* tools = menuBar()->addMenu("Tools");
  tools->setObjectName("ToolsMenu");
  AddMenuItem(tools, "NumericalExtraction", "Numerical Extraction\u2026", &TMainForm::ExtractZone,
              QKeySequence(Qt::CTRL | Qt::Key_E));
  AddReliefItem(tools);
  AddMenuItem(tools, "Colours", "Colours\u2026", &TMainForm::ChooseColours,
              QKeySequence(Qt::CTRL | Qt::Key_L));
  // The magnifier, down and up with the Zoom tool button.
  magnifierItem_ = tools->addAction("Magnifier");
  magnifierItem_->setObjectName("Magnifier");
  magnifierItem_->setCheckable(true);
  magnifierItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  connect(magnifierItem_, &QAction::triggered, this, &MainWindow::SetMagnifier);
}

void MainWindow::CreateWindowMenu() {
  QMenu* window = menuBar()->addMenu("Window");
  window->setObjectName("WindowMenu");
  windowItems_.Cascade = AddMenuItem(window, "Cascade", "Cascade", &TMainForm::CascadeWindows);
  windowItems_.Tile = AddMenuItem(window, "Tile", "Tile", &TMainForm::TileWindows);
  windowItems_.Previous =
      AddMenuItem(window, "Previous", "Previous", &TMainForm::ActivatePreviousWindow);
  windowItems_.Next = AddMenuItem(window, "Next", "Next", &TMainForm::ActivateNextWindow);
  window->addSeparator();
  windowItems_.Fit = AddMenuItem(window, "Fit", "Fit", &TMainForm::FitActiveWindow,
                                 QKeySequence(Qt::Key_0));
  window->addSeparator();
  windowItems_.ActualSize = AddMenuItem(window, "ActualSize", "1:1",
                                        &TMainForm::ZoomActiveWindowToActualSize,
                                        QKeySequence(Qt::Key_1));
  windowItems_.ZoomToZone = AddMenuItem(window, "ZoomToZone", "Zoom to zone",
                                        &TMainForm::ZoomActiveWindowToZone,
                                        QKeySequence(Qt::Key_Z));
  windowItems_.ZoomIn = AddMenuItem(window, "ZoomIn", "Zoom In", &TMainForm::ZoomActiveWindowIn,
                                    QKeySequence(Qt::Key_Plus));
  windowItems_.ZoomIn->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
  windowItems_.ZoomOut = AddMenuItem(window, "ZoomOut", "Zoom Out",
                                     &TMainForm::ZoomActiveWindowOut, QKeySequence(Qt::Key_Minus));
  windowItems_.ZoomOut->setShortcuts(
      {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::Key_Underscore)});
}

void MainWindow::CreateAboutMenu() {
  QMenu* about = menuBar()->addMenu("About");
  about->setObjectName("AboutMenu");
  AddMenuItem(about, "Author", "Author", &TMainForm::ShowAuthor, QKeySequence::HelpContents);
  AddMenuItem(about, "Copyright", "Copyright", &TMainForm::ShowCopyright);
  QMenu* infos = about->addMenu("Infos");
  infos->setObjectName("Infos");
  infos->menuAction()->setObjectName("InfosItem");
  AddMenuItem(infos, "English", "English", &TMainForm::ShowEnglishInfo);
  AddMenuItem(infos, "French", "French", &TMainForm::ShowFrenchInfo);
  AddMenuItem(infos, "Spanish", "Spanish", &TMainForm::ShowSpanishInfo);
}

void MainWindow::SetMagnifier(bool down) {
  RunCommand([this, down] {
    form_.ZoomButtonDown = down;
    form_.SetZoomCursor();
  });
  // A change refused in the middle of a command leaves the button and the item as they were.
  buttons_.Zoom->setChecked(form_.ZoomButtonDown);
  magnifierItem_->setChecked(form_.ZoomButtonDown);
}

void MainWindow::CreateAnalysisMenu() {
  QMenu* analysis = menuBar()->addMenu("Analysis");
  analysis->setObjectName("AnalysisMenu");
  statistics_ = new StatisticsWindow(form_, this);
  QAction* statistics = analysis->addAction("Statistics");
  statistics->setObjectName("Statistics");
  connect(statistics, &QAction::triggered, this, [this] { ShowStatistics(); });
  QAction* profile = analysis->addAction("Profile");
  profile->setObjectName("Profile");
  connect(profile, &QAction::triggered, this, [this] { RunCommand([this] { profileTool_->Begin(); }); });
  QAction* clear = analysis->addAction("Clear Profile");
  clear->setObjectName("ClearProfile");
  connect(clear, &QAction::triggered, this, [this] { profileTool_->Clear(); });
}

void MainWindow::ShowStatistics() {
  // Of the zone when the result window is the active one.
  const bool zone = mdiArea_->activeSubWindow() == resultFrame_;
  RunCommand([&] { statistics_->ShowFor(zone); });
}

void MainWindow::AddReliefItem(QMenu* menu) {
  AddMenuItem(menu, "Relief", "Relief\u2026", &TMainForm::ShowReliefDialog, QKeySequence("Ctrl+R"));
}

QToolButton* MainWindow::AddToolButton(const char* name, Glyph glyph, const char* toolTip) {
  auto* button = new QToolButton(toolBar_);
  button->setObjectName(name);
  button->setIcon(QIcon(ToolGlyph(glyph)));
  button->setIconSize(QSize(ToolButtonSize, ToolButtonSize));
  button->setFixedSize(ToolButtonSize, ToolButtonSize);
  button->setFocusPolicy(Qt::NoFocus);
  if (toolTip) button->setToolTip(QString::fromUtf8(toolTip));
  toolBar_->addWidget(button);
  return button;
}

QToolButton* MainWindow::AddToolButton(const char* name, Glyph glyph, const char* toolTip,
                                       void (TMainForm::*handler)()) {
  QToolButton* button = AddToolButton(name, glyph, toolTip);
  connect(button, &QToolButton::clicked, this,
          [this, handler] { RunHandler(handler); });
  return button;
}

void MainWindow::AddToolSeparator(int width) {
  toolBar_->addWidget(new ToolSeparator(width, toolBar_));
}

void MainWindow::CreateToolBar() {
  toolBar_ = new QToolBar("ToolBar", this);
  toolBar_->setObjectName("ToolBar");
  auto* style = new ToolBarStyle;
  style->setParent(toolBar_);
  toolBar_->setStyle(style);
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  // The buttons sit edge to edge from the left, one pixel below the top of the bar.
  const int rim = (ToolBarHeight - ToolButtonSize) / 2;
  toolBar_->setContentsMargins(0, rim, 0, ToolBarHeight - ToolButtonSize - rim);
  toolBar_->setFixedHeight(ToolBarHeight);
  toolBar_->setIconSize(QSize(ToolButtonSize, ToolButtonSize));
  addToolBar(Qt::TopToolBarArea, toolBar_);

  buttons_.OpenImage = AddToolButton("OpenImageButton", Glyph::OpenImage, "Open Gray Tone File",
                                     &TMainForm::LeaveTransferModeAndOpenGrayToneImage);
  AddToolSeparator(8);
  buttons_.OpenDem = AddToolButton("OpenDemButton", Glyph::OpenDem, "Open DEM",
                                   &TMainForm::LeaveTransferModeAndOpenDem);
  AddToolSeparator(16);
  buttons_.SaveExtractedImage =
      AddToolButton("SaveExtractedImageButton", Glyph::SaveImage, "Save Extracted Image",
                    &TMainForm::SaveExtractedImage);
  AddToolSeparator(8);
  buttons_.SaveDem =
      AddToolButton("SaveDemButton", Glyph::SaveDem, "Save DEM", &TMainForm::SaveDem);
  AddToolSeparator(16);
  buttons_.Transfer =
      AddToolButton("TransferButton", Glyph::Transfer, nullptr, &TMainForm::Transfer);
  AddToolSeparator(16);
  // The magnifier is a toggle: down after one click, up after the next. The main form reads
  // its state in ZoomButtonDown.
  buttons_.Zoom = AddToolButton("ZoomButton", Glyph::Zoom, "Zoom");
  buttons_.Zoom->setCheckable(true);
  connect(buttons_.Zoom, &QToolButton::clicked, this, &MainWindow::SetMagnifier);
  AddToolSeparator(8);
  buttons_.ExtractZone = AddToolButton("ExtractZoneButton", Glyph::Extraction,
                                       "Numerical Extraction", &TMainForm::ExtractZone);
  AddToolSeparator(16);
  buttons_.Exit = AddToolButton("ExitButton", Glyph::Exit, "Exit", &TMainForm::Exit);
}

void MainWindow::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(QString("StatusPanel%1").arg(i));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setTextFormat(Qt::PlainText);
    if (i < StatusPanelWidths.size()) {
      panel->setFixedWidth(StatusPanelWidths[i]);
      bar->addWidget(panel);
    } else if (i != status_panel::TransferMode) {
      // A text longer than the room left is cut off rather than pushing the panels before it
      // over one another.
      panel->setMinimumWidth(1);
      bar->addWidget(panel, 1);
    } else {
      panel->hide();
      bar->addPermanentWidget(panel);
    }
    panels_[i] = panel;
  }
}

void MainWindow::CreateChildWindows() {
  // The result window first, then the image window, which so comes in front.
  struct Child {
    ImageWindow& Logic;
    const char* Name;
    ChildWindow*& View;
    ChildSubWindow*& Frame;
  };
  for (const Child& child :
       {Child{form_.ResultImageForm, "ResultImageForm", resultView_, resultFrame_},
        Child{form_.ImageForm, "ImageForm", imageView_, imageFrame_}}) {
    ChildWindowEvents events = EventsOf(child.Logic);
    // Zooming by wheel and keys is a command like a menu item's.
    events.ZoomStep = [this, step = events.ZoomStep](ZoomDirection direction, int x, int y) {
      RunCommand([&] { step(direction, x, y); });
    };
    auto onClose = events.Close;
    child.View = new ChildWindow(std::move(events));
    child.View->setObjectName(QString(child.Name) + "View");
    child.Frame = new ChildSubWindow(child.View, std::move(onClose));
    child.Frame->setObjectName(child.Name);
    child.Frame->setWindowTitle(ChildCaption);
    mdiArea_->addSubWindow(child.Frame);
    child.Logic.SetHost(child.View);
    child.Frame->show();
  }
  profileTool_ = new ProfileTool(form_, imageView_, new ProfileWindow(form_, this));
  // The extraction that a zone drawn with the mouse starts is a command too.
  form_.ImageForm.ZoneDrawn = [this, extract = form_.ImageForm.ZoneDrawn](const ZoneFrame& zone) {
    RunCommand([&] { extract(zone); });
  };
}

void MainWindow::RunCommand(const std::function<void()>& command) {
  if (!StartCommand()) return;
  Guarded(command);
  EndCommand();
}

void MainWindow::RunHandler(void (TMainForm::*handler)()) {
  if (!StartCommand()) return;
  // The form itself is captured: GCC 12 with the sanitizers misreads a `this` captured beside a
  // member-function pointer.
  TMainForm& form = form_;
  Guarded([&form, handler] { (form.*handler)(); });
  EndCommand();
}

bool MainWindow::StartCommand() {
  if (commandRunning_) return false;
  commandRunning_ = true;
  return true;
}

void MainWindow::EndCommand() {
  commandRunning_ = false;
  if (closeAfterCommand_) {
    closeAfterCommand_ = false;
    close();
  }
}

void MainWindow::OpenFile(const QString& path) {
  RunCommand([&] { form_.OpenNamedFile(path.toStdString()); });
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!commandRunning_ && !DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = DraggedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // The drop ends before the open asks anything: the program that the file came from waits
  // for the drop's end.
  QTimer::singleShot(0, this, [this, path] { OpenFile(path); });
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == this) return;
  QTimer::singleShot(0, modal, [modal] {
    modal->raise();
    modal->activateWindow();
  });
}

void MainWindow::CloseWhenIdle() {
  if (commandRunning_) {
    closeAfterCommand_ = true;
    return;
  }
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (commandRunning_) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void MainWindow::SetStatusText(int panel, const QString& text) {
  if (panel < 0 || panel >= static_cast<int>(panels_.size())) return;
  QLabel* label = panels_[static_cast<std::size_t>(panel)];
  label->setText(text);
  if (panel == status_panel::TransferMode) label->setVisible(!text.isEmpty());
}

void MainWindow::RunWindowCommand(platform::WindowCommand command) {
  switch (command) {
    case platform::WindowCommand::Cascade: CascadeActiveInFront(); break;
    case platform::WindowCommand::Tile: TileOneAboveTheOther(); break;
    case platform::WindowCommand::Previous: mdiArea_->activatePreviousSubWindow(); break;
    case platform::WindowCommand::Next: mdiArea_->activateNextSubWindow(); break;
    case platform::WindowCommand::Fit:
    case platform::WindowCommand::ActualSize:
    case platform::WindowCommand::ZoomIn:
    case platform::WindowCommand::ZoomOut:
    case platform::WindowCommand::ZoomToZone: ZoomActiveWindow(command); break;
  }
}

void MainWindow::ZoomActiveWindow(platform::WindowCommand command) {
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  const bool isImage = active == imageFrame_;
  if (!isImage && active != resultFrame_) return;
  ImageWindow& window = isImage ? static_cast<ImageWindow&>(form_.ImageForm)
                                : static_cast<ImageWindow&>(form_.ResultImageForm);
  ChildWindow& view = isImage ? *imageView_ : *resultView_;
  if (active->isMinimized()) active->showNormal();
  switch (command) {
    case platform::WindowCommand::Fit:
      if (active->isMaximized()) active->showNormal();
      window.ZoomToFit();
      break;
    case platform::WindowCommand::ActualSize: window.ZoomToActualSize(); break;
    case platform::WindowCommand::ZoomToZone: window.ZoomToDrawnZone(); break;
    case platform::WindowCommand::ZoomIn:
    case platform::WindowCommand::ZoomOut: {
      const QPoint at = view.ZoomPoint();
      window.ZoomStep(command == platform::WindowCommand::ZoomIn ? ZoomDirection::In
                                                                 : ZoomDirection::Out,
                      at.x(), at.y());
      break;
    }
    default: break;
  }
}

void MainWindow::TileOneAboveTheOther() {
  // Each window as wide as the frame's client area, one above the other, the front one at
  // the top; minimised windows stay as they are.
  QList<QMdiSubWindow*> windows;
  const QList<QMdiSubWindow*> stacking = mdiArea_->subWindowList(QMdiArea::StackingOrder);
  for (auto it = stacking.rbegin(); it != stacking.rend(); ++it)
    if ((*it)->isVisible() && !(*it)->isMinimized()) windows.push_back(*it);
  // When every window is minimised, they all come back to be tiled.
  if (windows.isEmpty())
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it)
      if ((*it)->isMinimized()) {
        (*it)->showNormal();
        windows.push_back(*it);
      }
  if (windows.isEmpty()) return;
  const QRect area = mdiArea_->viewport()->rect();
  int top = area.top();
  for (qsizetype i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* window = windows[i];
    if (window->isMaximized()) window->showNormal();
    const int height = (area.bottom() + 1 - top) / static_cast<int>(windows.size() - i);
    window->setGeometry(area.left(), top, area.width(), height);
    top += height;
  }
}

void MainWindow::CascadeActiveInFront() {
  // Each window two thirds of the frame's client area, one caption height right of and below
  // the one behind it, in their stacking order with the active window in front; minimised
  // windows stay as they are.
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  auto arranged = [](const QMdiSubWindow* window) {
    return window && window->isVisible() && !window->isMinimized();
  };
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::StackingOrder))
    if (window != active && arranged(window)) windows.push_back(window);
  if (arranged(active)) windows.push_back(active);
  if (windows.isEmpty()) return;
  QStyleOptionTitleBar caption;
  caption.initFrom(windows.front());
  const int step = std::max(
      1, windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &caption, windows.front()));
  const QRect area = mdiArea_->viewport()->rect();
  // The front window still lies inside the client area.
  const int reach = step * static_cast<int>(windows.size() - 1);
  const QSize size(std::min(area.width() * 2 / 3, area.width() - reach),
                   std::min(area.height() * 2 / 3, area.height() - reach));
  QPoint corner = area.topLeft();
  for (QMdiSubWindow* window : windows) {
    if (window->isMaximized()) window->showNormal();
    window->setGeometry(QRect(corner, size));
    window->raise();
    corner += QPoint(step, step);
  }
  if (active) mdiArea_->setActiveSubWindow(active);
}

}  // namespace gui
