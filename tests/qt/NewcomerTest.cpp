// The window as a new user meets it: what the result window shows after a transfer, the
// question before a save replaces files, named files that are not there, the words for a
// damaged file, cancelled commands, the recent files and the folders of the file dialogs, and
// panning with the mouse.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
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
// it showed.
std::shared_ptr<bool> AnswerFileDialog(const QString& title, const QString& path) {
  auto shown = std::make_shared<bool>(false);
  const auto find = [title]() -> QWidget* {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    return dialog && dialog->windowTitle() == title ? dialog : nullptr;
  };
  qttest::WhenShown(find, [path, shown](QWidget* widget) {
    *shown = true;
    auto* dialog = qobject_cast<QFileDialog*>(widget);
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
