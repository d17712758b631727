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
#include <QTest>
#include <QToolButton>

#include "QtTestSupport.h"
#include "commands/Commands.h"
#include "qt/ChildWindow.h"

namespace {

const QString SampleBmp = QString(QUARRIX_SOURCE_DIR) + "/samples/hills_gray.bmp";

QString Panel(qttest::Frame& frame, int panel) {
  const auto* label = frame.Window.findChild<QLabel*>(QString("StatusPanel%1").arg(panel));
  EXPECT_NE(label, nullptr) << panel;
  return label ? label->text() : QString();
}

// Answers the next file dialog with `path`, or cancels it when `path` is empty.
void AnswerFileDialog(const QString& title, const QString& path) {
  const auto find = [title]() -> QWidget* {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    return dialog && dialog->windowTitle() == title ? dialog : nullptr;
  };
  qttest::WhenShown(find, [path](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (path.isEmpty()) {
      dialog->reject();
      return;
    }
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
  });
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
  qttest::WhenShown(qttest::Modal(transfer), [&transfer](QWidget* dialog) {
    QTest::mouseClick(qttest::WidgetOf<QRadioButton>(dialog, transfer.Image), Qt::LeftButton);
    // The open is cancelled: the raster open before is transferred, and its save cancelled.
    AnswerFileDialog("OPEN IMAGE", "");
    AnswerFileDialog("SAVE RESULT", "");
    QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, transfer.Ok), Qt::LeftButton);
  });
  frame.Window.Buttons().Transfer->click();
  qttest::Settle();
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
