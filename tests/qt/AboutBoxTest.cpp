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

struct Box {
  const char* ClassName;
  void (TMainForm::*Show)();
  QSize Outer;
  QRect Ok;
};

const Box Boxes[] = {
    {"TAuthorForm", &TMainForm::AuthorClick, {310, 209}, {208, 136, 75, 25}},
    {"TCopyrigthForm", &TMainForm::CopyrigthClick, {292, 270}, {200, 200, 72, 25}},
    {"TEnglishInfoForm", &TMainForm::EnglishClick, {291, 208}, {192, 136, 75, 25}},
    {"TFrenchInfoForm", &TMainForm::FrenchClick, {283, 245}, {184, 176, 75, 25}},
    {"TSpanishInfoForm", &TMainForm::SpanishClick, {299, 233}, {200, 160, 75, 25}},
};

enum class Way { OkButton, EnterKey, CloseBox };

void CloseThe(QWidget* dialog, Way way) {
  switch (way) {
    case Way::OkButton:
      QTest::mouseClick(dialog->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
      break;
    case Way::EnterKey: QTest::keyClick(dialog->windowHandle(), Qt::Key_Return); break;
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
  for (const Box& box : Boxes) {
    for (Way way : {Way::OkButton, Way::EnterKey, Way::CloseBox}) {
      SCOPED_TRACE(std::string(box.ClassName) + " way " + std::to_string(static_cast<int>(way)));
      bool shown = false;
      qttest::WhenShown(qttest::Modal(box.ClassName), [&](QWidget* dialog) {
        shown = true;
        EXPECT_EQ(dialog->size(), box.Outer - QSize(8, 34));
        const QPoint offset =
            dialog->frameGeometry().center() - frame.Window.frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 24);
        auto* ok = dialog->findChild<QPushButton*>("BitBtn1");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->geometry(), box.Ok);
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_TRUE(ok->isDefault());
        EXPECT_FALSE(ok->icon().isNull());
        CloseThe(dialog, way);
      });
      (frame.Form.*box.Show)();
      EXPECT_TRUE(shown);
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
  }
}

TEST(AboutBoxes, TextsFitAndScreenshotsAreWritten) {
  qttest::Frame frame;
  for (const Box& box : Boxes) {
    SCOPED_TRACE(box.ClassName);
    qttest::WhenShown(qttest::Modal(box.ClassName), [&](QWidget* dialog) {
      qttest::ExpectTextsFit(dialog);
      qttest::SaveScreenshot(dialog, box.ClassName);
      dialog->close();
    });
    (frame.Form.*box.Show)();
  }
}

TEST(AboutBoxes, CopyrightBoxShowsItsAbbreviationBoldAndLarge) {
  qttest::Frame frame;
  qttest::WhenShown(qttest::Modal("TCopyrigthForm"), [](QWidget* dialog) {
    auto* abbreviation = dialog->findChild<QLabel*>("Label1");
    ASSERT_NE(abbreviation, nullptr);
    EXPECT_TRUE(abbreviation->font().bold());
    EXPECT_EQ(abbreviation->font().pixelSize(), 24);
    EXPECT_EQ(abbreviation->pos(), QPoint(24, 16));
    EXPECT_EQ(abbreviation->parentWidget()->objectName(), "GroupBox1");
    auto* group2 = dialog->findChild<QGroupBox*>("GroupBox2");
    ASSERT_NE(group2, nullptr);
    EXPECT_EQ(group2->geometry(), QRect(8, 120, 265, 73));
    EXPECT_TRUE(group2->title().startsWith(' '));
    EXPECT_TRUE(group2->title().endsWith("] "));
    dialog->close();
  });
  frame.Form.CopyrigthClick();
}

TEST(AboutBoxes, InformationTextTypedStaysWhenTheBoxIsShownAgain) {
  qttest::Frame frame;
  qttest::WhenShown(qttest::Modal("TFrenchInfoForm"), [](QWidget* dialog) {
    auto* memo = dialog->findChild<QPlainTextEdit*>("Memo1");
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
  frame.Form.FrenchClick();
  ASSERT_FALSE(frame.Form.FrenchInfoForm.Controls().empty());
  const auto& memo = static_cast<const platform::Memo&>(*frame.Form.FrenchInfoForm.Find("Memo1"));
  ASSERT_EQ(memo.Lines.size(), 11u);
  EXPECT_EQ(memo.Lines[0], "Note Le module Quarrix permet d'extraire une");
  EXPECT_EQ(memo.Lines[10], "");

  qttest::WhenShown(qttest::Modal("TFrenchInfoForm"), [](QWidget* dialog) {
    EXPECT_TRUE(
        dialog->findChild<QPlainTextEdit*>("Memo1")->toPlainText().startsWith("Note Le module"));
    dialog->close();
  });
  frame.Form.FrenchClick();
}
