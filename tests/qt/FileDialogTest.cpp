/*
 * Tests the file dialogs from filter strings to the returned name, mostly by working the real
 * QFileDialog as a user would. A test takes a copy of one of the main form's dialogs, points it at
 * a temporary folder, sets a handler and calls RunFileDialog, which blocks until the handler
 * accepts or cancels. FileName and FilterIndex are then read from the same copy. The inner widgets
 * are found by the object names Qt gives them, so the tests depend on Qt's own dialog rather than
 * a native one.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "QtTestSupport.h"
#include "formats/GdalRaster.h"
#include "qt/FileDialogs.h"

namespace {

// The open-image dialog of the frame, starting in `folder`, which holds an empty hills.raw.
platform::FileDialog OpenImageDialogBesideHills(qttest::Frame& frame, const QTemporaryDir& folder) {
  // EXPECT rather than ASSERT, because ASSERT can be used only in functions that return void.
  EXPECT_TRUE(folder.isValid());
  QFile present(folder.filePath("hills.raw"));
  // Opening for writing creates the file; it has to exist, as the dialog accepts only existing
  // files.
  EXPECT_TRUE(present.open(QIODevice::WriteOnly));
  present.close();
  // A copy, so the new folder does not reach the dialog kept in the form.
  platform::FileDialog dialog = frame.Form.OpenImageDialog;
  dialog.InitialDir = folder.path().toStdString();
  return dialog;
}

}  // namespace

TEST(FileDialogs, FiltersBecomeQtNameFilters) {
  EXPECT_EQ(gui::NameFilters("Raw Image [*.raw]|*.raw|Bitmap [*.bmp]|*.bmp"),
            (QStringList{"Raw Image [*.raw] (*.raw)", "Bitmap [*.bmp] (*.bmp)"}));
  // Patterns are separated by semicolons in the input and by spaces inside Qt's parentheses.
  EXPECT_EQ(gui::NameFilters("Pictures|*.bmp;*.raw"), QStringList{"Pictures (*.bmp *.raw)"});
  EXPECT_TRUE(gui::NameFilters("").isEmpty());
  // Text without a pattern after it gives no filter at all.
  EXPECT_TRUE(gui::NameFilters("odd entry").isEmpty());
}

TEST(FileDialogs, GiveBackTheNameAsTypedAndTheChosenFilter) {
  qttest::Frame frame;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  platform::FileDialog dialog = frame.Form.SaveDemDialog;
  dialog.InitialDir = folder.path().toStdString();
  // Counted from 1, while the combo box counts from 0: 2 here is index 1 there, and one step down
  // comes back as 3.
  dialog.FilterIndex = 2;
  qttest::WhenShown(qttest::Modal(), [&](QWidget* widget) {
    auto* qdialog = qobject_cast<QFileDialog*>(widget);
    ASSERT_NE(qdialog, nullptr);
    EXPECT_EQ(qdialog->windowTitle(), "SAVE DEM [registration without any extension]");
    // Canonical paths, since the temporary folder may be reached through a symbolic link.
    EXPECT_EQ(QDir(qdialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
    EXPECT_EQ(qdialog->acceptMode(), QFileDialog::AcceptSave);
    // With a default suffix Qt would append it, and "zone" would not come back as typed.
    EXPECT_TRUE(qdialog->defaultSuffix().isEmpty());
    auto* types = qdialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    // A build with GDAL offers one more filter.
    EXPECT_EQ(types->count(), GdalBuiltIn() ? 4 : 3);
    EXPECT_EQ(types->currentIndex(), 1);
    EXPECT_EQ(types->currentText(), "DEM integer 4 [*_m4.raw]");
    QTest::keyClick(types, Qt::Key_Down);  // the user picks the third filter
    auto* name = qdialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("zone");
    qttest::SaveScreenshot(qdialog, "save_dem_dialog");
    QTest::keyClick(name, Qt::Key_Return);
  });
  ASSERT_TRUE(frame.Ui.RunFileDialog(dialog));
  EXPECT_EQ(QString::fromStdString(dialog.FileName),
            QDir::toNativeSeparators(folder.filePath("zone")));
  EXPECT_EQ(dialog.FilterIndex, 3);
}

TEST(FileDialogs, AnOpenDialogWhoseFileMustExistRefusesAMissingOneAndCancelGivesFalse) {
  qttest::Frame frame;
  QTemporaryDir folder;
  platform::FileDialog dialog = OpenImageDialogBesideHills(frame, folder);
  qttest::WhenShown(qttest::Modal(), [&](QWidget* widget) {
    auto* qdialog = qobject_cast<QFileDialog*>(widget);
    ASSERT_NE(qdialog, nullptr);
    EXPECT_EQ(qdialog->fileMode(), QFileDialog::ExistingFile);

    auto* name = qdialog->findChild<QLineEdit*>("fileNameEdit");
    name->setText("missing.raw");
    bool warned = false;
    // Set before Return is pressed: the warning box runs and is dismissed inside that key click,
    // so warned can be read right after it.
    qttest::WhenShown(qttest::MessageBoxWith(""), [&warned](QWidget* box) {
      warned = true;
      qttest::Dismiss(box);
    });
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(warned);
    // The refusal must leave the dialog open, which lets the same handler go on with a name that
    // exists.
    EXPECT_TRUE(qdialog->isVisible());
    name->setText("hills.raw");
    QTest::keyClick(name, Qt::Key_Return);
  });
  ASSERT_TRUE(frame.Ui.RunFileDialog(dialog));
  EXPECT_EQ(QString::fromStdString(dialog.FileName),
            QDir::toNativeSeparators(folder.filePath("hills.raw")));
  EXPECT_EQ(dialog.FilterIndex, 1);

  // Escape cancels the second run, and the result must be false.
  qttest::WhenShown(qttest::Modal(),
                    [](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); });
  EXPECT_FALSE(frame.Ui.RunFileDialog(dialog));
}

TEST(FileDialogs, PictureDialogsPreviewThePictureUnderTheCursor) {
  qttest::Frame frame;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QImage picture(40, 30, QImage::Format_Grayscale8);
  picture.fill(90);
  ASSERT_TRUE(picture.save(folder.filePath("hills.bmp")));
  platform::FileDialog dialog = frame.Form.OpenImageDialog;
  dialog.InitialDir = folder.path().toStdString();
  // The filter must let hills.bmp through, or the list would stay empty.
  dialog.FilterIndex = 2;  // Bitmap
  qttest::WhenShown(qttest::Modal(), [&](QWidget* widget) {
    auto* qdialog = qobject_cast<QFileDialog*>(widget);
    ASSERT_NE(qdialog, nullptr);
    auto* preview = qdialog->findChild<QLabel*>("PicturePreview");
    ASSERT_NE(preview, nullptr);
    auto* list = qdialog->findChild<QListView*>("listView");
    ASSERT_NE(list, nullptr);
    // The folder is read in the background.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      const QModelIndex first = list->model()->index(0, 0, list->rootIndex());
      return first.isValid() && first.data().toString() == "hills.bmp";
    }));
    // Fetched again, as a model index should not be kept while the model may still change.
    const QModelIndex first = list->model()->index(0, 0, list->rootIndex());
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the list
    // itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    EXPECT_FALSE(preview->pixmap().isNull());
    // The list keeps the room it has without a preview: every column shows whole.
    auto* details = qdialog->findChild<QTreeView*>("treeView");
    ASSERT_NE(details, nullptr);
    // The tree view is visible only in detail mode, and its columns can be measured only once it
    // is laid out.
    if (!details->isVisible()) {
      qdialog->setViewMode(QFileDialog::Detail);
      qttest::Settle();
    }
    EXPECT_FALSE(details->horizontalScrollBar()->isVisible());
    EXPECT_LE(details->header()->length(), details->viewport()->width());
    // The tree view sits deeper in the dialog, so its rectangle is mapped to dialog coordinates
    // before the comparison.
    const QRect shown(details->mapTo(qdialog, QPoint(0, 0)), details->size());
    EXPECT_FALSE(preview->geometry().intersects(shown));
    qttest::SaveScreenshot(qdialog, "open_image_dialog");
    qdialog->reject();
  });
  EXPECT_FALSE(frame.Ui.RunFileDialog(dialog));
}

TEST(FileDialogs, LeaveNothingInTheUsersConfiguration) {
  // Qt's file dialog normally keeps its view state in a settings file below this folder.
  const QDir configuration(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  // Each entry of the folder, with the contents of a file.
  const auto snapshot = [&configuration] {
    std::vector<std::string> entries;
    // Top level only: a file counts with its contents, a folder just with its name. The entries
    // come sorted by name, so two snapshots can be compared directly.
    for (const QFileInfo& entry : configuration.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
      QFile file(entry.filePath());
      const QByteArray contents = entry.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : "";
      entries.push_back(entry.fileName().toStdString() + "\n" + contents.toStdString());
    }
    return entries;
  };
  const std::vector<std::string> before = snapshot();
  {
    // The inner block destroys frame and dialog before the second snapshot, so anything written on
    // destruction is seen too.
    qttest::Frame frame;
    QTemporaryDir folder;
    platform::FileDialog dialog = OpenImageDialogBesideHills(frame, folder);
    qttest::WhenShown(qttest::Modal(), [&](QWidget* widget) {
      auto* qdialog = qobject_cast<QFileDialog*>(widget);
      ASSERT_NE(qdialog, nullptr);
      qdialog->setViewMode(QFileDialog::Detail);  // state a file dialog would keep
      auto* name = qdialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText("hills.raw");
      QTest::keyClick(name, Qt::Key_Return);
    });
    ASSERT_TRUE(frame.Ui.RunFileDialog(dialog));
  }
  // Changed contents fail as well as added or removed entries; another program writing there
  // meanwhile would do the same.
  EXPECT_EQ(snapshot(), before);
}
