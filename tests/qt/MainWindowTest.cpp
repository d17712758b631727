/*
 * Checks the main window as it stands right after start: caption and icon, menus, tool bar, status
 * bar and the two child windows. Each test builds a fresh qttest::Frame and compares the live Qt
 * widgets with a table of expected texts, positions or sizes written into the test. The menus go
 * through ExpectMenu, which calls itself for submenus; the other tests find widgets by object name
 * or through the window's accessors. A changed label, key or width therefore has to be changed in
 * these tables as well.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "QtTestSupport.h"
#include "qt/ChildWindow.h"

namespace {

// One expected menu item. Submenu holds the same type, so a table can nest as deep as the menu
// does.
struct Entry {
  QString Text;  // empty for a separator
  QString Name;
  QString Shortcut;  // in portable text, "" for none
  std::vector<Entry> Submenu;
  // Stands last with a default, so that only rows for disabled items need to give it.
  bool Enabled = true;
};

// Compares a menu with its table item by item, in order.
void ExpectMenu(const QMenu* menu, const std::vector<Entry>& expected) {
  const QList<QAction*> actions = menu->actions();
  // Ends this call if the counts differ, since the loop uses one index for both lists. In a
  // submenu it ends only the check of that submenu.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size())) << menu->title().toStdString();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const QAction* action = actions[static_cast<qsizetype>(i)];
    SCOPED_TRACE(expected[i].Text.toStdString());
    if (expected[i].Text.isEmpty()) {
      EXPECT_TRUE(action->isSeparator());
      // A separator has no text, key or name worth comparing.
      continue;
    }
    EXPECT_EQ(action->text(), expected[i].Text);
    // Portable text reads the same on each platform and in each language, such as Ctrl+O.
    EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), expected[i].Shortcut);
    EXPECT_EQ(action->isEnabled(), expected[i].Enabled);
    // An item that opens a submenu is checked by what it contains and not by its object name, so
    // its row may leave the name empty, as the one for Infos does.
    if (!expected[i].Submenu.empty()) {
      ASSERT_NE(action->menu(), nullptr);
      ExpectMenu(action->menu(), expected[i].Submenu);
    } else {
      EXPECT_EQ(action->objectName(), expected[i].Name);
    }
  }
}

}  // namespace

TEST(MainWindow, HasTheDesignedCaptionTitleAndIcon) {
  qttest::Frame frame;
  // The leading space belongs to the caption.
  EXPECT_EQ(frame.Window.windowTitle(), " Quarrix");
  EXPECT_EQ(QApplication::applicationName(), "QUARRIX");
  EXPECT_EQ(QApplication::applicationDisplayName(), "QUARRIX");
  EXPECT_TRUE(frame.Window.isMaximized());
  const QRect work = frame.Window.screen()->availableGeometry();
  // Compared with the available area, which leaves out task bars and the like, because the window
  // is maximised.
  EXPECT_EQ(frame.Window.frameGeometry().size(), work.size());
  const QPixmap icon = frame.Window.windowIcon().pixmap(32, 32);
  EXPECT_EQ(icon.size(), QSize(32, 32));
}

// The items that always stood in the menus come first with their texts; every tool button
// and view command follows below a separator, each with its key.
TEST(MainWindow, MenusHaveTheExactTextsAndKeysInOrder) {
  qttest::Frame frame;
  const QList<QAction*> titles = frame.Window.menuBar()->actions();
  ASSERT_EQ(titles.size(), 6);
  EXPECT_EQ(titles[0]->text(), "Files");
  EXPECT_EQ(titles[1]->text(), "Tools");
  EXPECT_EQ(titles[2]->text(), "Analysis");
  EXPECT_EQ(titles[3]->text(), "Window");
  EXPECT_EQ(titles[4]->text(), "View");
  EXPECT_EQ(titles[5]->text(), "About");
  ExpectMenu(titles[0]->menu(),
             {{"Open Gray Tone  Image", "Open", "Ctrl+O", {}},
              {"Open Digital Elevation Model", "OpenDigitalElevationModel", "Ctrl+D", {}},
              {"", "", "", {}},
              {"Exit", "Exit", "Ctrl+Q", {}},
              {"", "", "", {}},
              {"Save Extracted Image\u2026", "SaveExtractedImage", "Ctrl+S", {}},
              {"Save DEM\u2026", "SaveDem", "Ctrl+Shift+S", {}},
              {"Transfer\u2026", "Transfer", "Ctrl+T", {}},
              {"", "", "", {}},
              // Empty in a first run.
              {"Recent", "Recent", "", {}, false}});
  ExpectMenu(titles[1]->menu(),
             {{"Numerical Extraction\u2026", "NumericalExtraction", "Ctrl+E", {}},
              {"Relief\u2026", "Relief", "Ctrl+R", {}},
              {"Colours\u2026", "Colours", "Ctrl+L", {}},
              {"Magnifier", "Magnifier", "Ctrl+M", {}}});
  ExpectMenu(titles[2]->menu(), {{"Statistics", "Statistics", "", {}},
                                 {"Profile", "Profile", "", {}},
                                 {"Clear Profile", "ClearProfile", "", {}}});
  ExpectMenu(titles[3]->menu(), {{"Cascade", "Cascade", "", {}},
                                 {"Tile", "Tile", "", {}},
                                 {"Previous", "Previous", "", {}},
                                 {"Next", "Next", "", {}},
                                 {"", "", "", {}},
                                 {"Fit", "Fit", "0", {}},
                                 {"", "", "", {}},
                                 {"1:1", "ActualSize", "1", {}},
                                 {"Zoom to zone", "ZoomToZone", "Z", {}},
                                 {"Zoom In", "ZoomIn", "+", {}},
                                 {"Zoom Out", "ZoomOut", "-", {}}});
  ExpectMenu(titles[4]->menu(), {{"Go to\u2026", "GoTo", "Ctrl+G", {}},
                                 {"", "", "", {}},
                                 {"Latitude and Longitude in Degrees, Minutes, Seconds",
                                  "DegreesMinutesSeconds", "", {}},
                                 {"Scale Bar", "ScaleBar", "", {}}});
  ExpectMenu(titles[5]->menu(),
             {{"Author", "Author", "F1", {}},
              {"Copyright", "Copyright", "", {}},
              {"Infos",
               "",
               "",
               {{"English", "English", "", {}},
                {"French", "French", "", {}},
                {"Spanish", "Spanish", "", {}}}}});
}

TEST(MainWindow, ToolBarButtonsSitAtTheirLeftEdgesWithTheirToolTips) {
  qttest::Frame frame;
  QToolBar* bar = frame.Window.ToolBar();
  EXPECT_EQ(bar->height(), 34);
  struct Button {
    const char* Name;
    int Left;
    const char* ToolTip;
  };
  const Button expected[] = {
      {"OpenImageButton", 0, "Open Gray Tone File"},
      {"OpenDemButton", 40, "Open DEM"},
      {"SaveExtractedImageButton", 88, "Save Extracted Image"},
      {"SaveDemButton", 128, "Save DEM"},
      {"TransferButton", 176, ""},
      {"ZoomButton", 224, "Zoom"},
      {"ExtractZoneButton", 264, "Numerical Extraction"},
      {"ExitButton", 312, "Exit"},
  };
  // Buttons and separators from left to right.
  QList<QWidget*> items;
  // Direct children only, so that parts inside a button are not counted. The bar's own extension
  // button and hidden children are left out as well.
  for (QWidget* child : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child->isVisible() &&
        (qobject_cast<QToolButton*>(child) || child->objectName() == "Separator") &&
        child->objectName() != "qt_toolbar_ext_button")
      items.push_back(child);
  // Children are found in no promised order of position, so they are sorted by their left edge
  // before being compared.
  std::sort(items.begin(), items.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
  // Eight buttons with seven separators between them.
  ASSERT_EQ(items.size(), 15);
  // The widths agree with the left edges in the table: a button is 32 wide, so the first ends at
  // 32, and a separator of 8 puts the next at 40; that one ends at 72, and 16 more gives 88.
  const int separatorWidths[] = {8, 16, 8, 16, 16, 8, 16};
  for (int i = 0; i < 15; ++i) {
    QWidget* item = items[i];
    // Buttons sit at even places and separators at odd ones, and i / 2 is the index in either
    // table: place 3 is separator 1, place 4 is button 2.
    if (i % 2 == 1) {
      EXPECT_EQ(item->objectName(), "Separator");
      EXPECT_EQ(item->width(), separatorWidths[i / 2]) << "separator " << i / 2;
      continue;
    }
    const Button& b = expected[i / 2];
    SCOPED_TRACE(b.Name);
    EXPECT_EQ(item->objectName(), b.Name);
    EXPECT_EQ(item->x(), b.Left);
    EXPECT_EQ(item->size(), QSize(32, 32));
    EXPECT_GE(item->y(), 0);
    EXPECT_LE(item->y() + item->height(), bar->height());
    EXPECT_EQ(item->toolTip(), b.ToolTip);
    // Zoom is a mode that stays on, so its button alone keeps its state; the others act once per
    // click.
    EXPECT_EQ(static_cast<QToolButton*>(item)->isCheckable(),
              std::string(b.Name) == "ZoomButton");
  }
}

TEST(MainWindow, StatusBarHasTheReadoutPanelsTheMapPanelReachingTheRightEnd) {
  qttest::Frame frame;
  QStatusBar* bar = frame.Window.statusBar();
  // Fixed widths of the first three panels. The fourth need only be wider than 50 pixels, and the
  // fifth must reach the right end.
  const int widths[] = {250, 150, 200};
  QLabel* panels[5];
  for (int i = 0; i < 5; ++i) {
    panels[i] = bar->findChild<QLabel*>(QString("StatusPanel%1").arg(i));
    ASSERT_NE(panels[i], nullptr);
    if (i < 3) {
      EXPECT_EQ(panels[i]->width(), widths[i]);
    }
    if (i > 0) {
      // A panel may touch its left neighbour but not overlap it.
      EXPECT_GT(panels[i]->x(), panels[i - 1]->x() + panels[i - 1]->width() - 1);
    }
  }
  EXPECT_GT(panels[3]->width(), 50);
  // Up to 24 pixels may stay free at the right end of the bar.
  EXPECT_GE(panels[4]->x() + panels[4]->width(), bar->width() - 24);
  frame.Ui.SetStatusText(2, "Altitude 12.5");
  EXPECT_EQ(panels[2]->text(), "Altitude 12.5");
  // The transfer mode's panel shows only while it has a text, at the right end.
  auto* transfer = bar->findChild<QLabel*>("StatusPanel5");
  ASSERT_NE(transfer, nullptr);
  EXPECT_FALSE(transfer->isVisible());
  frame.Ui.SetStatusText(5, "Transfer mode");
  // Showing the panel changes the layout, which is carried out only when events are handled.
  qttest::Settle();
  EXPECT_TRUE(transfer->isVisible());
  // The map panel makes room, so the transfer panel stands to its right instead of covering it.
  EXPECT_LT(panels[4]->geometry().right(), transfer->geometry().left());
}

TEST(MainWindow, ShowsBothChildWindowsWithTheImageWindowInFront) {
  qttest::Frame frame;
  const QList<QMdiSubWindow*> windows =
      frame.Window.MdiArea()->subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 2);
  EXPECT_EQ(windows[0], frame.Window.ResultFrame());
  EXPECT_EQ(windows[1], frame.Window.ImageFrame());
  for (QMdiSubWindow* window : windows) {
    EXPECT_EQ(window->windowTitle(), "Image (1:1)");
    EXPECT_TRUE(window->isVisible());
  }
  EXPECT_EQ(frame.Window.MdiArea()->activeSubWindow(), frame.Window.ImageFrame());
  // The stacking order runs from the bottom up, so the last window is the one in front. Being
  // active is checked separately above.
  EXPECT_EQ(frame.Window.MdiArea()->subWindowList(QMdiArea::StackingOrder).back(),
            frame.Window.ImageFrame());
  // Each form must be tied to its own view; exchanged, pictures would turn up in the wrong window.
  EXPECT_EQ(frame.Form.ImageForm.Host(), frame.Window.ImageView());
  EXPECT_EQ(frame.Form.ResultImageForm.Host(), frame.Window.ResultView());
  // The arrow everywhere: no cursor forced over the windows.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  qttest::SaveScreenshot(&frame.Window, "main_window");
}
