// The window as a new user meets it: what the result window shows after a transfer, the
// question before a save replaces files, named files that are not there, the words for a
// damaged file, cancelled commands, the recent files and the folders of the file dialogs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "QtTestSupport.h"
#include "commands/Commands.h"
#include "formats/GdalRaster.h"
#include "qt/ChildWindow.h"
#include "qt/ProgramSettings.h"
#include "support/ScratchFolder.h"
#include "views/PointerInfo.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

const QString SampleBmp = QString(QUARRIX_SOURCE_DIR) + "/samples/hills_gray.bmp";

QString Panel(qttest::Frame& frame, int panel) {
  const auto* label = frame.Window.findChild<QLabel*>(QString("StatusPanel%1").arg(panel));
  EXPECT_NE(label, nullptr) << panel;
  return label ? label->text() : QString();
}

// Answers the next file dialog with `path`, or cancels it when `path` is empty; tells whether
// it showed, and the folder it showed first in `folder` when given.
std::shared_ptr<bool> AnswerFileDialog(const QString& title, const QString& path,
                                       QString* folder = nullptr) {
  auto shown = std::make_shared<bool>(false);
  const auto find = [title]() -> QWidget* {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    return dialog && dialog->windowTitle() == title ? dialog : nullptr;
  };
  qttest::WhenShown(find, [path, shown, folder](QWidget* widget) {
    *shown = true;
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (folder) *folder = dialog->directory().absolutePath();
    if (path.isEmpty()) {
      dialog->reject();
      return;
    }
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
  });
  return shown;
}

// Opens the sample BMP as its tool button does.
void OpenSampleImage(qttest::Frame& frame) {
  frame.Window.OpenFile(SampleBmp);
  ASSERT_EQ(frame.Form.SourceKind, RasterKind::GrayToneImage);
  ASSERT_EQ(frame.Form.Size.Columns, 320);
  qttest::Settle();
}

// The items of Files ▸ Recent as the Files menu shows them.
QStringList RecentItems(qttest::Frame& frame) {
  auto* files = frame.Window.findChild<QMenu*>("FilesMenu");
  auto* recent = frame.Window.findChild<QMenu*>("RecentMenu");
  EXPECT_TRUE(files && recent);
  if (!files || !recent) return {};
  emit files->aboutToShow();
  QStringList texts;
  for (const QAction* item : recent->actions()) texts.push_back(item->text());
  EXPECT_EQ(recent->isEnabled(), !texts.isEmpty());
  return texts;
}

void TriggerRecentItem(qttest::Frame& frame, int number) {
  ASSERT_GE(RecentItems(frame).size(), number);
  QAction* item = frame.Window.findChild<QMenu*>("RecentMenu")->actions()[number - 1];
  EXPECT_EQ(item->objectName(), QString("Recent%1").arg(number));
  item->trigger();
  qttest::Settle();
}

QString Native(const std::string& path) {
  return QDir::toNativeSeparators(QString::fromStdString(path));
}

// Draws the zone in the image window and confirms it in the extraction dialog.
void ExtractDrawnZone(qttest::Frame& frame, const ZoneFrame& zone) {
  const TExtractForm& form = frame.Form.ExtractForm;
  qttest::WhenShown(qttest::Modal(form), [&form](QWidget* dialog) {
    QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, form.Ok), Qt::LeftButton);
  });
  frame.Form.ImageForm.ZoneDrawn(zone);
  qttest::Settle();
}

}  // namespace

// After a zone of 50 × 70 cells, a transfer puts the whole raster into the zone grids: the
// result window stops showing the zone and says what a save now writes, and so does the status
// bar until the next extraction.
TEST(Newcomer, AfterATransferTheResultWindowSaysItHoldsTheWholeRaster) {
  qttest::Frame frame;
  OpenSampleImage(frame);
  ExtractDrawnZone(frame, ZoneFrame{10, 59, 20, 89});
  ASSERT_EQ(frame.Form.ExtractSize, (RasterSize{50, 70}));
  ASSERT_NE(frame.Form.ResultImageForm.Bitmap(), nullptr);
  const TTransferForm& transfer = frame.Form.TransferForm;
  std::shared_ptr<bool> opened, saved;
  qttest::WhenShown(qttest::Modal(transfer), [&](QWidget* dialog) {
    qttest::WidgetOf<QRadioButton>(dialog, transfer.Image)->click();
    // The open is cancelled: the raster open before is transferred, and its save cancelled.
    opened = AnswerFileDialog("OPEN IMAGE", "");
    saved = AnswerFileDialog("SAVE RESULT", "");
    QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, transfer.Ok), Qt::LeftButton);
  });
  frame.Window.Buttons().Transfer->click();
  qttest::Settle();
  ASSERT_TRUE(opened && *opened);
  ASSERT_TRUE(saved && *saved);
  ASSERT_EQ(frame.Form.ExtractSize, frame.Form.Size);
  const QString says = "The zone holds the raster of the last transfer: 240 lines x 320 columns";
  EXPECT_EQ(frame.Form.ResultImageForm.Bitmap(), nullptr);
  EXPECT_TRUE(frame.Window.ResultFrame()->windowTitle().contains(says))
      << frame.Window.ResultFrame()->windowTitle().toStdString();
  EXPECT_TRUE(Panel(frame, status_panel::TransferMode).contains(says));
  // The window shows its background alone.
  const QImage shown = frame.Window.ResultView()->viewport()->grab().toImage();
  const QColor background = frame.Window.ResultView()->palette().color(QPalette::Window);
  for (QPoint at : {QPoint(0, 0), QPoint(25, 25), QPoint(60, 40)})
    EXPECT_EQ(shown.pixelColor(at), background);
  // The next extraction shows its zone, and the status bar no longer speaks of the transfer.
  ExtractDrawnZone(frame, ZoneFrame{0, 9, 0, 9});
  EXPECT_NE(frame.Form.ResultImageForm.Bitmap(), nullptr);
  EXPECT_FALSE(frame.Window.ResultFrame()->windowTitle().contains(says));
  EXPECT_FALSE(Panel(frame, status_panel::TransferMode).contains(says));
}

// A save whose files exist asks once, naming them; No writes nothing and says so, Yes
// replaces them. A save cancelled in its dialog says so too.
TEST(Newcomer, ASaveAsksBeforeReplacingAndNoLeavesTheFilesAsTheyWere) {
  ScratchFolder folder;
  qttest::Frame frame;
  OpenSampleImage(frame);
  ExtractDrawnZone(frame, ZoneFrame{10, 59, 20, 89});
  const std::string base = folder.File("olinda_zone");
  { std::ofstream(base + ".raw") << "before"; }
  const QString nothingWritten = "The save was cancelled: nothing was written";

  // An open and a save cancelled in their dialogs.
  AnswerFileDialog("OPEN DEM", "");
  frame.Window.Buttons().OpenDem->click();
  EXPECT_EQ(Panel(frame, status_panel::Position), "The open was cancelled: nothing was written");
  AnswerFileDialog("SAVE RESULT", "");
  frame.Window.Buttons().SaveExtractedImage->click();
  EXPECT_EQ(Panel(frame, status_panel::Position), nothingWritten);
  frame.Window.SetStatusText(status_panel::Position, "");

  for (bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "Yes" : "No");
    QWidget* asked = nullptr;
    AnswerFileDialog("SAVE RESULT", QString::fromStdString(base));
    qttest::WhenShown(qttest::MessageBoxWith("olinda_zone.raw exists. Replace it?"),
                      [&](QWidget* widget) {
                        auto* box = qobject_cast<QMessageBox*>(widget);
                        asked = box->parentWidget();
                        EXPECT_TRUE(box->isModal());
                        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
                        box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                      });
    frame.Window.Buttons().SaveExtractedImage->click();
    EXPECT_EQ(asked, &frame.Window);
    if (!replace) {
      EXPECT_EQ(ReadAll(base + ".raw"), "before");
      EXPECT_FALSE(std::filesystem::exists(base + ".txt"));
      EXPECT_EQ(Panel(frame, status_panel::Position), nothingWritten);
    } else {
      EXPECT_EQ(std::filesystem::file_size(base + ".raw"), 50u * 70u);
      EXPECT_TRUE(std::filesystem::exists(base + ".txt"));
    }
  }
}

// A file named on the command line or dropped that is not there gets its ERROR at once: no
// question whether it holds an image or a DEM comes first.
TEST(Newcomer, ANamedFileThatIsNotThereIsToldAtOnce) {
  qttest::Frame frame;
  const QString missing = QString(QUARRIX_SOURCE_DIR) + "/samples/missing.asc";
  bool told = false;
  qttest::WhenShown(qttest::MessageBoxWith("there is no such file"), [&](QWidget* box) {
    told = true;
    EXPECT_EQ(qobject_cast<QMessageBox*>(box)->windowTitle(), "ERROR");
    EXPECT_TRUE(qobject_cast<QMessageBox*>(box)->text().contains(missing));
    qttest::Dismiss(box);
  });
  frame.Window.OpenFile(missing);
  EXPECT_TRUE(told);
  EXPECT_EQ(frame.Form.SourceKind, RasterKind::None);
}

// A GeoTIFF cut short: the box says first what happened to the file, then GDAL's words.
TEST(Newcomer, ADamagedGeoTiffIsToldInPlainWordsFirst) {
  if (!GdalBuiltIn()) GTEST_SKIP() << "a build without GDAL";
  const std::string whole = std::string(QUARRIX_TESTDATA_DIR) + "/real-dem/olinda_dem_utm25s.tif";
  if (!std::filesystem::exists(whole)) GTEST_SKIP() << whole << " is not there";
  ScratchFolder folder;
  const std::string cut = folder.File("olinda_cut.tif");
  {
    const std::string bytes = ReadAll(whole);
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  qttest::Frame frame;
  QString told;
  qttest::WhenShown(qttest::MessageBoxWith("olinda_cut.tif"), [&](QWidget* box) {
    told = qobject_cast<QMessageBox*>(box)->text();
    qttest::Dismiss(box);
  });
  frame.Window.OpenFile(QString::fromStdString(cut));
  // The box wraps long lines where it can: the words are compared without their spacing.
  const auto flat = [](QString text) { return text.remove(QRegularExpression("\\s")); };
  EXPECT_TRUE(flat(told).startsWith(
      flat(QString::fromStdString("cannot read " + cut + ": the file is damaged or ends early"))))
      << told.toStdString();
  EXPECT_TRUE(flat(told).contains("GDAL:")) << told.toStdString();
  EXPECT_TRUE(flat(told).contains("TIFFReadEncodedStrip")) << told.toStdString();
  EXPECT_EQ(frame.Form.SourceKind, RasterKind::None);
}

// What one run opens, the next finds in Files ▸ Recent, newest first, each opened again as it
// was then; each file dialog opens in the folder it was last used in, the samples folder
// before. A recent file that is gone gets its ERROR at once and leaves the list.
TEST(Newcomer, RecentFilesAndTheDialogsFoldersAreKeptForTheNextRun) {
  ScratchFolder folder;
  const std::string image = folder.File("hills & dales.bmp");
  std::filesystem::copy_file(SampleBmp.toStdString(), image);
  const std::string dem = std::string(QUARRIX_SOURCE_DIR) + "/samples/hills_dem.asc";
  const QString samples = QDir(QString(QUARRIX_SOURCE_DIR) + "/samples").absolutePath();
  const QString scratch = QDir(QString::fromStdString(folder.Path().string())).absolutePath();
  {
    qttest::Frame frame;
    EXPECT_TRUE(RecentItems(frame).isEmpty());
    QString startedIn;
    frame.Form.OpenImageDialog.FilterIndex = 2;  // the BMP filter
    AnswerFileDialog("OPEN IMAGE", QString::fromStdString(image), &startedIn);
    frame.Window.Buttons().OpenImage->click();
    ASSERT_EQ(frame.Form.SourceKind, RasterKind::GrayToneImage);
    EXPECT_EQ(startedIn, samples);
    // Opened as a DEM when asked.
    const TOpenKindForm& kind = frame.Form.OpenKindForm;
    qttest::WhenShown(qttest::Modal(kind), [&kind](QWidget* dialog) {
      QTest::mouseClick(qttest::WidgetOf<QRadioButton>(dialog, kind.Dem), Qt::LeftButton);
      QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, kind.Ok), Qt::LeftButton);
    });
    frame.Window.OpenFile(QString::fromStdString(dem));
    ASSERT_EQ(frame.Form.SourceKind, RasterKind::Dem);
  }
  qttest::Frame frame(qttest::Frame::NextRun::AfterTheLast);
  // An & of a name shows as it is.
  QString nativeImage = Native(image);
  nativeImage.replace("&", "&&");
  EXPECT_EQ(RecentItems(frame), QStringList({"&1 " + Native(dem), "&2 " + nativeImage}));
  QString imageFolder, demFolder;
  AnswerFileDialog("OPEN IMAGE", "", &imageFolder);
  frame.Window.Buttons().OpenImage->click();
  AnswerFileDialog("OPEN DEM", "", &demFolder);
  frame.Window.Buttons().OpenDem->click();
  EXPECT_EQ(imageFolder, scratch);
  EXPECT_EQ(demFolder, samples);

  // No dialog, no question: the image opens as it opened before, and goes first.
  TriggerRecentItem(frame, 2);
  EXPECT_EQ(frame.Form.SourceKind, RasterKind::GrayToneImage);
  EXPECT_EQ(frame.Form.SourcePath, image);
  EXPECT_EQ(RecentItems(frame), QStringList({"&1 " + nativeImage, "&2 " + Native(dem)}));
  // The grid opens as the DEM it was opened as, without the question.
  TriggerRecentItem(frame, 2);
  EXPECT_EQ(frame.Form.SourceKind, RasterKind::Dem);
  EXPECT_EQ(frame.Form.SourcePath, dem);
  TriggerRecentItem(frame, 2);
  ASSERT_EQ(frame.Form.SourcePath, image);

  std::filesystem::remove(image);
  bool told = false;
  qttest::WhenShown(qttest::MessageBoxWith("there is no such file"), [&](QWidget* box) {
    told = true;
    qttest::Dismiss(box);
  });
  TriggerRecentItem(frame, 1);
  EXPECT_TRUE(told);
  EXPECT_EQ(RecentItems(frame), QStringList({"&1 " + Native(dem)}));
  // The raster open before stays open.
  EXPECT_EQ(frame.Form.SourcePath, image);
}

// Ten entries at most, the newest first, each path once and absolute.
TEST(Newcomer, TheRecentListHoldsTheTenNewestFilesOnceEach) {
  qttest::Frame::KeptChoices fresh(true);
  gui::RecentFiles recent;
  for (int i = 0; i < 12; ++i)
    recent.Add({QString("/data/dem%1.asc").arg(i), RasterKind::Dem, 4});
  recent.Add({"/data/dem5.asc", RasterKind::Dem, 4});
  recent.Add({"relative.bmp", RasterKind::GrayToneImage, 2});
  QStringList paths;
  for (const gui::RecentFile& file : recent.Load()) paths.push_back(file.Path);
  const auto dem = [](int i) {
    return QDir::toNativeSeparators(QDir("/data").absoluteFilePath(QString("dem%1.asc").arg(i)));
  };
  QStringList expected{QDir::toNativeSeparators(QDir::current().absoluteFilePath("relative.bmp")),
                       dem(5)};
  for (int i : {11, 10, 9, 8, 7, 6, 4, 3}) expected.push_back(dem(i));
  EXPECT_EQ(paths, expected);
}
