/*
 * Drives platform::Form objects through real Qt dialogs and checks that widgets and model agree in
 * both directions. ShowModal does not return until the dialog has ended, so a test first hands
 * qttest::WhenShown a callback that plays the user: it types, clicks, compares widgets with the
 * form's fields and ends the dialog by a button, a key or close(). A callback registered after
 * ShowModal would come too late for that. The modal result and what the handlers recorded are
 * checked afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "QtTestSupport.h"
#include "qt/FormDialog.h"

namespace {

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::ModalResult;
using platform::RadioButton;
using platform::Rect;

// A form of the kind the parameter dialogs are: two edits, two radio buttons in a group box
// whose handlers set the checks, OK and Cancel.
struct TestForm : platform::Form {
  // The handlers capture this, so a form has to stay where it was constructed; the handlers of a
  // copy would still write to the first one.
  TestForm() : Form("TTestForm", " Test", 240, 200) {
    First = &Add<Edit>("FirstEdit", Rect{16, 16, 97, 21});
    Second = &Add<Edit>("SecondEdit", Rect{16, 44, 97, 21});
    const GroupBox& group = Add<GroupBox>("UnitGroup", Rect{124, 8, 100, 60}, " Unit ");
    Meters = &AddIn<RadioButton>(group, "MetersRadio", Rect{8, 16, 80, 17}, "meters");
    Feet = &AddIn<RadioButton>(group, "FeetRadio", Rect{8, 36, 80, 17}, "feet");
    Add<Button>("OkButton", Rect{40, 130, 75, 25}, "OK", Button::Kind::Ok);
    Add<Button>("CancelButton", Rect{124, 130, 75, 25}, "Cancel", Button::Kind::Cancel);
    // Keeps the text after each single change, which lets a test count the changes as well as
    // compare them. Writing to Second starts no further handler, as Second has none.
    First->OnChange = [this] {
      Changes.push_back(First->Text);
      Second->Text = "copy " + First->Text;
    };
    Meters->OnClick = [this] { Clicks.push_back("meters"); };  // leaves the checks as they are
    // Sets both checks itself, since the widgets follow the model: without the second assignment
    // Meters would stay checked there.
    Feet->OnClick = [this] {
      Clicks.push_back("feet");
      Feet->Checked = true;
      Meters->Checked = false;
    };
    OnShow = [this] { ++Shows; };
  }
  Edit* First;
  Edit* Second;
  RadioButton* Meters;
  RadioButton* Feet;
  std::vector<std::string> Changes;
  std::vector<std::string> Clicks;
  int Shows = 0;
};

// Finds a control by its object name at any depth, so a radio button inside the group box is found
// from the dialog. The check is EXPECT_NE because gtest's ASSERT macros return without a value and
// do not compile in a function that returns one.
template <typename T>
T* Control(QWidget* dialog, const char* name) {
  T* widget = dialog->findChild<T*>(name);
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

}  // namespace

TEST(FormDialog, PlacesWidgetsAtTheDesignedRectanglesInAClientAreaOfTheOuterSizeLessTheFrame) {
  qttest::Frame frame;
  TestForm form;
  qttest::WhenShown(qttest::Modal("TTestForm"), [&](QWidget* dialog) {
    // The designed 240 x 200 counts the frame, so 8 and 34 pixels come off and a client area of
    // 232 x 166 is left.
    EXPECT_EQ(dialog->size(), QSize(240 - 8, 200 - 34));
    EXPECT_EQ(dialog->windowTitle(), " Test");
    EXPECT_EQ(Control<QLineEdit>(dialog, "SecondEdit")->geometry(), QRect(16, 44, 97, 21));
    auto* feet = Control<QRadioButton>(dialog, "FeetRadio");
    EXPECT_EQ(feet->parentWidget()->objectName(), "UnitGroup");
    // Relative to the group box, the widget's parent, just as the Rect given to AddIn is.
    EXPECT_EQ(feet->geometry(), QRect(8, 36, 80, 17));
    EXPECT_TRUE(Control<QPushButton>(dialog, "OkButton")->isDefault());
    EXPECT_FALSE(Control<QPushButton>(dialog, "CancelButton")->isDefault());
    // Centred on the main window.
    const QPoint offset = dialog->frameGeometry().center() - frame.Window.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 24);
    qttest::SaveScreenshot(dialog, "form_dialog");
    dialog->close();
  });
  EXPECT_EQ(frame.Ui.ShowModal(form), ModalResult::Cancel);
}

TEST(FormDialog, EveryKeystrokePasteAndDeletionIsOneChange) {
  qttest::Frame frame;
  TestForm form;
  qttest::WhenShown(qttest::Modal("TTestForm"), [&](QWidget* dialog) {
    auto* first = Control<QLineEdit>(dialog, "FirstEdit");
    auto* second = Control<QLineEdit>(dialog, "SecondEdit");
    first->setFocus();
    QTest::keyClicks(first, "600");
    EXPECT_EQ(form.Changes, (std::vector<std::string>{"6", "60", "600"}));
    // The handler's change to the other edit shows at once.
    EXPECT_EQ(second->text(), "copy 600");
    QTest::keyClick(first, Qt::Key_Backspace);
    EXPECT_EQ(form.Changes.back(), "60");
    QApplication::clipboard()->setText("12");
    first->paste();
    EXPECT_EQ(form.Changes.back(), "6012");
    // Three keys, one Backspace and one paste: the two pasted characters count as one change.
    EXPECT_EQ(form.Changes.size(), 5u);
    // Typing in the middle: the cursor stays where it is.
    first->setCursorPosition(1);
    // Put in after the 6, the 9 turns 6012 into 69012 and leaves the cursor at 2.
    // QLineEdit::setText would move it to the end, so this fails if the text is written back into
    // the edit while the user types.
    QTest::keyClick(first, '9');
    EXPECT_EQ(first->text(), "69012");
    EXPECT_EQ(first->cursorPosition(), 2);
    QTest::keyClick(first, Qt::Key_Return);  // OK is the default button
  });
  EXPECT_EQ(frame.Ui.ShowModal(form), ModalResult::Ok);
  EXPECT_EQ(form.First->Text, "69012");
}

TEST(FormDialog, RadioButtonsShowTheChecksTheHandlersSet) {
  qttest::Frame frame;
  TestForm form;
  form.Meters->Checked = true;
  qttest::WhenShown(qttest::Modal("TTestForm"), [&](QWidget* dialog) {
    auto* meters = Control<QRadioButton>(dialog, "MetersRadio");
    auto* feet = Control<QRadioButton>(dialog, "FeetRadio");
    EXPECT_TRUE(meters->isChecked());
    QTest::mouseClick(feet, Qt::LeftButton);
    EXPECT_TRUE(feet->isChecked());
    EXPECT_FALSE(meters->isChecked());
    // A handler that sets no check: the widget shows the model, not Qt's own toggle.
    QTest::mouseClick(meters, Qt::LeftButton);
    EXPECT_FALSE(meters->isChecked());
    EXPECT_TRUE(feet->isChecked());
    QTest::mouseClick(Control<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
  });
  EXPECT_EQ(frame.Ui.ShowModal(form), ModalResult::Cancel);
  EXPECT_EQ(form.Clicks, (std::vector<std::string>{"feet", "meters"}));
}

TEST(FormDialog, EscapePressesCancelAndDoesNothingWithoutIt) {
  qttest::Frame frame;
  TestForm form;
  qttest::WhenShown(qttest::Modal("TTestForm"),
                    [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  EXPECT_EQ(frame.Ui.ShowModal(form), ModalResult::Cancel);

  // With no Cancel button Escape has nothing to press. Closing the window still yields Cancel.
  platform::Form plain("TPlainForm", " Plain", 200, 120);
  plain.Add<Button>("OkButton", Rect{60, 40, 75, 25}, "OK", Button::Kind::Ok);
  qttest::WhenShown(qttest::Modal("TPlainForm"), [](QWidget* dialog) {
    QTest::keyClick(dialog, Qt::Key_Escape);
    qttest::Settle();
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();  // the close box
  });
  EXPECT_EQ(frame.Ui.ShowModal(plain), ModalResult::Cancel);
}

TEST(FormDialog, AnOkHandlerMayKeepTheFormOpen) {
  qttest::Frame frame;
  platform::Form form("TKeepForm", " Keep", 200, 120);
  int clicks = 0;
  Button& ok = form.Add<Button>("OkButton", Rect{60, 40, 75, 25}, "OK", Button::Kind::Ok);
  ok.OnClick = [&] {
    // Taking Result back to None on the first click keeps the dialog open; the second click leaves
    // Result alone and the form ends with Ok.
    if (++clicks == 1) form.Result = ModalResult::None;
  };
  qttest::WhenShown(qttest::Modal("TKeepForm"), [&](QWidget* dialog) {
    auto* button = Control<QPushButton>(dialog, "OkButton");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
  });
  EXPECT_EQ(frame.Ui.ShowModal(form), ModalResult::Ok);
  EXPECT_EQ(clicks, 2);
}

TEST(FormDialog, IsBuiltOnceAndShowsTheModelAtEveryShowing) {
  qttest::Frame frame;
  TestForm form;
  qttest::WhenShown(qttest::Modal("TTestForm"), [&](QWidget* dialog) {
    QTest::keyClicks(Control<QLineEdit>(dialog, "FirstEdit"), "12");
    dialog->close();
  });
  frame.Ui.ShowModal(form);
  QWidget* first = frame.Ui.DialogOf(form);
  ASSERT_NE(first, nullptr);

  form.Second->Text = "set by the program";
  form.Result = ModalResult::Ok;
  qttest::WhenShown(qttest::Modal("TTestForm"), [&](QWidget* dialog) {
    EXPECT_EQ(dialog, first);
    EXPECT_EQ(form.Result, ModalResult::None);  // reset before the showing
    EXPECT_EQ(Control<QLineEdit>(dialog, "FirstEdit")->text(), "12");
    EXPECT_EQ(Control<QLineEdit>(dialog, "SecondEdit")->text(), "set by the program");
    dialog->close();
  });
  frame.Ui.ShowModal(form);
  EXPECT_EQ(form.Shows, 2);
  // The two are "1" and "12" from the first showing; putting the 12 back into the edit must not
  // add a third.
  EXPECT_EQ(form.Changes.size(), 2u);  // the program's own text change fires nothing
}
