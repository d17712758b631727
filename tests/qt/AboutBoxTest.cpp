/*
 * Opens the five information boxes of the main form through the form's own Show methods and checks
 * their size, place, OK button, texts and ways of closing. The table from Boxes pairs each box
 * with what is expected of it; two tests walk through the table and two look closely at a single
 * box. The checks run in a callback handed to qttest::WhenShown before the Show method is called,
 * since that call is modal and returns only once the callback has closed the dialog.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QWindow>

#include "QtTestSupport.h"

namespace {

// One row of expectations. Form and Ok refer into the main form given to Boxes, so a row must not
// outlive that form.
struct Box {
  const platform::Form& Form;
  const platform::Button& Ok;
  // A pointer to member, called as (frame.Form.*box.Show)(), so that one test body can open each
  // box by its own method.
  void (TMainForm::*Show)();
  // The size with the window's frame. The test takes 8 and 34 pixels off to get the client area:
  // 310 × 209 leaves 302 × 175.
  QSize Outer;
  QRect OkGeometry;
};

std::vector<Box> Boxes(const TMainForm& main) {
  return {
      {main.AuthorForm, main.AuthorForm.Ok, &TMainForm::ShowAuthor, {310, 209}, {208, 136, 75, 25}},
      {main.CopyrightForm, main.CopyrightForm.Ok, &TMainForm::ShowCopyright, {292, 270},
       {200, 200, 72, 25}},
      {main.EnglishInfoForm, main.EnglishInfoForm.Ok, &TMainForm::ShowEnglishInfo, {291, 208},
       {192, 136, 75, 25}},
      {main.FrenchInfoForm, main.FrenchInfoForm.Ok, &TMainForm::ShowFrenchInfo, {283, 245},
       {184, 176, 75, 25}},
      {main.SpanishInfoForm, main.SpanishInfoForm.Ok, &TMainForm::ShowSpanishInfo, {299, 233},
       {200, 160, 75, 25}},
  };
}

enum class Way { OkButton, EnterKey, CloseBox };

// Closes the dialog in the given way. It is called from inside the modal loop, so closing here is
// what lets the Show method return.
void CloseThe(QWidget* dialog, const Box& box, Way way) {
  switch (way) {
    case Way::OkButton:
      QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, box.Ok), Qt::LeftButton);
      break;
    case Way::EnterKey:
      // The key goes to the box once it is the active window (late on a loaded machine), and
      // to its OK button: the information boxes' text can be typed in, and there Enter starts
      // a new line.
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
      qttest::WidgetOf<QPushButton>(dialog, box.Ok)->setFocus();
      // Sent to the window and not to the button, so the key takes the way of real input and
      // reaches whatever has the focus.
      QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
      break;
    case Way::CloseBox:
      dialog->windowHandle()->close();  // as the window manager does
      break;
  }
}

// The texts fit: every label inside its parent and as wide as its text, every memo line on
// one line of the text box and all lines within it.

}  // namespace

TEST(AboutBoxes, EachOpensCentredOnTheMainWindowAndClosesWithOkEnterOrItsCloseBox) {
  qttest::Frame frame;
  for (const Box& box : Boxes(frame.Form)) {
    for (Way way : {Way::OkButton, Way::EnterKey, Way::CloseBox}) {
      SCOPED_TRACE(box.Form.ClassName + " way " + std::to_string(static_cast<int>(way)));
      // Stays false if the dialog never came up, in which case the checks in the callback would be
      // skipped without a failure.
      bool shown = false;
      qttest::WhenShown(qttest::Modal(box.Form), [&](QWidget* dialog) {
        shown = true;
        EXPECT_EQ(dialog->size(), box.Outer - QSize(8, 34));
        const QPoint offset =
            dialog->frameGeometry().center() - frame.Window.frameGeometry().center();
        // The horizontal and vertical offsets are added up, so being 12 pixels off both ways still
        // passes.
        EXPECT_LE(offset.manhattanLength(), 24);
        auto* ok = qttest::WidgetOf<QPushButton>(dialog, box.Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->geometry(), box.OkGeometry);
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_TRUE(ok->isDefault());
        EXPECT_FALSE(ok->icon().isNull());
        CloseThe(dialog, box, way);
      });
      (frame.Form.*box.Show)();
      EXPECT_TRUE(shown);
      // No way of closing may leave a modal dialog behind, as it would block the next round.
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
  }
}

TEST(AboutBoxes, TextsFitAndScreenshotsAreWritten) {
  qttest::Frame frame;
  for (const Box& box : Boxes(frame.Form)) {
    SCOPED_TRACE(box.Form.ClassName);
    qttest::WhenShown(qttest::Modal(box.Form), [&](QWidget* dialog) {
      qttest::ExpectTextsFit(dialog);
      qttest::SaveScreenshot(dialog, QString::fromStdString(box.Form.ClassName));
      dialog->close();
    });
    (frame.Form.*box.Show)();
  }
}

TEST(AboutBoxes, CopyrightBoxShowsItsAbbreviationBoldAndLarge) {
  qttest::Frame frame;
  const TCopyrightForm& box = frame.Form.CopyrightForm;
  qttest::WhenShown(qttest::Modal(box), [&box](QWidget* dialog) {
    auto* abbreviation = qttest::WidgetOf<QLabel>(dialog, box.AbbreviationLabel);
    ASSERT_NE(abbreviation, nullptr);
    EXPECT_TRUE(abbreviation->font().bold());
    EXPECT_EQ(abbreviation->font().pixelSize(), 24);
    EXPECT_EQ(abbreviation->pos(), QPoint(24, 16));
    // The label is a child of the group box, so the position (24, 16) above counts from the
    // group's corner and not from the dialog's.
    EXPECT_EQ(abbreviation->parentWidget(), qttest::WidgetOf<QGroupBox>(dialog, box.ProjectGroup));
    auto* group2 = qttest::WidgetOf<QGroupBox>(dialog, box.HolderGroup);
    ASSERT_NE(group2, nullptr);
    EXPECT_EQ(group2->geometry(), QRect(8, 120, 265, 73));
    EXPECT_TRUE(group2->title().startsWith(' '));
    EXPECT_TRUE(group2->title().endsWith("] "));
    dialog->close();
  });
  frame.Form.ShowCopyright();
}

// What is typed must get from the text box into the form's Memo on closing, and from there into
// the text box of the next showing.
TEST(AboutBoxes, InformationTextTypedStaysWhenTheBoxIsShownAgain) {
  qttest::Frame frame;
  const TFrenchInfoForm& box = frame.Form.FrenchInfoForm;
  qttest::WhenShown(qttest::Modal(box), [&box](QWidget* dialog) {
    auto* memo = qttest::WidgetOf<QPlainTextEdit>(dialog, box.InfoText);
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_EQ(memo->geometry(), QRect(8, 8, 249, 153));
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(memo->toPlainText().startsWith("Le module Quarrix permet d'extraire une\nzone à "));
    memo->moveCursor(QTextCursor::Start);
    QTest::keyClicks(memo, "Note ");
    dialog->close();
  });
  frame.Form.ShowFrenchInfo();
  const platform::Memo& memo = box.InfoText;
  // The lines are those of the text's own line breaks, not those of the wrapping on screen; the
  // last one is empty because the text ends with a break.
  ASSERT_EQ(memo.Lines.size(), 11u);
  EXPECT_EQ(memo.Lines[0], "Note Le module Quarrix permet d'extraire une");
  EXPECT_EQ(memo.Lines[10], "");

  qttest::WhenShown(qttest::Modal(box), [&box](QWidget* dialog) {
    EXPECT_TRUE(qttest::WidgetOf<QPlainTextEdit>(dialog, box.InfoText)
                    ->toPlainText()
                    .startsWith("Note Le module"));
    dialog->close();
  });
  frame.Form.ShowFrenchInfo();
}
