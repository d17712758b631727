// quarrix-batch has no logic of its own: the files it writes are, byte for byte, those that
// a person writes in the window giving the same answers.

#include <gtest/gtest.h>

#include <functional>

#include "batch/BatchTestSupport.h"

using namespace batch_test;

namespace {

constexpr const char* OpenImageTitle = "OPEN IMAGE";
constexpr const char* OpenDemTitle = "OPEN DEM";
constexpr const char* SaveResult = extract_test::SaveResult;
constexpr const char* SaveDemTitle = extract_test::SaveDemTitle;

// A person at the window: the scripted user answering the dialogs of one main form, as the
// tool buttons run the commands.
class Person {
 public:
  Person() { main.ResultImageForm.SetHost(&resultHost); }
  ~Person() { user.ExpectDone(); }

  void Extract(int firstLine, int firstColumn, int lastLine, int lastColumn) {
    extract_test::ScriptExtraction(user, firstLine, firstColumn, lastLine, lastColumn);
    main.NumericalTreatmentSpeedButtonClick();
  }
  void TypeCorner(const std::string& x, const std::string& y) {
    user.Type("TUTMCoordForm", "XMinEdit", x)
        .Type("TUTMCoordForm", "YMinEdit", y)
        .Click("TUTMCoordForm", "BitBtn1");
  }

  ScriptedUser user;
  TMainForm main{user};
  RecordingWindowHost resultHost;
};

class SameAsWindow : public BatchRoad {
 protected:
  // The person's files, written in a folder of their own, and the batch's, each under the
  // same names.
  void ExpectSameFiles(const std::function<void(Person&, const std::string& folder)>& byHand,
                       const std::function<std::vector<std::string>(const std::string& folder)>& batch,
                       const std::vector<std::string>& names) {
    std::filesystem::create_directory(File("window"));
    std::filesystem::create_directory(File("batch"));
    {
      Person person;
      byHand(person, File("window") + "/");
      EXPECT_TRUE(person.user.Messages.empty());
    }
    const BatchOutcome outcome = Run(batch(File("batch") + "/"));
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const std::string byWindow = ReadAll(File("window/" + name));
      EXPECT_FALSE(byWindow.empty());
      EXPECT_EQ(ReadAll(File("batch/" + name)), byWindow);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File("batch")),
                            std::filesystem::directory_iterator{}),
              static_cast<std::ptrdiff_t>(names.size()));
  }
};

}  // namespace

TEST_F(SameAsWindow, ARawDemCutAndSavedAsAsciiGridAndAs32BitIntegers) {
  const std::string dem = Sample("hills_dm_m2.raw");
  ExpectSameFiles(
      [&](Person& person, const std::string& out) {
        person.user.AnswerFile(OpenDemTitle, dem, 1)
            .Click("TDynamicScaleForm", "RadioButton2")
            .Type("TDynamicScaleForm", "PixSizeEdit", "25")
            .Click("TDynamicScaleForm", "BitBtn1");
        person.main.OpenDEMSpeedButtonClick();
        person.Extract(40, 60, 139, 219);
        person.user.AnswerFile(SaveDemTitle, out + "zone", 3);
        person.TypeCorner("500000", "4100000");
        person.main.SaveDEMSpeedButtonClick();
        person.user.AnswerFile(SaveDemTitle, out + "zone", 2);
        person.main.SaveDEMSpeedButtonClick();
      },
      [&](const std::string& out) -> std::vector<std::string> {
        return {"open-dem", dem, "--as", "m2", "--unit", "dm", "--pixel-size", "25",
                "extract", "40,60,139,219",
                "save-dem", out + "zone", "--as", "asc", "--xmin", "500000", "--ymin", "4100000",
                "save-dem", out + "zone", "--as", "m4"};
      },
      {"zone.asc", "zone_m4.raw", "zone_m4.txt"});
}

TEST_F(SameAsWindow, AnAsciiDemCutAndStoredIn16BitDecimeters) {
  const std::string dem = Sample("hills_dem.asc");
  ExpectSameFiles(
      [&](Person& person, const std::string& out) {
        person.user.AnswerFile(OpenDemTitle, dem, 4);
        person.main.OpenDEMSpeedButtonClick();
        person.Extract(10, 20, 99, 199);
        person.user.Click("TFinalDynScaleForm", "RadioButton2")
            .Click("TFinalDynScaleForm", "BitBtn1")
            .AnswerFile(SaveDemTitle, out + "zone", 1);
        person.main.SaveDEMSpeedButtonClick();
        person.user.Click("TFinalDynScaleForm", "BitBtn1").AnswerFile(SaveDemTitle, out + "zone", 3);
        person.main.SaveDEMSpeedButtonClick();
      },
      [&](const std::string& out) -> std::vector<std::string> {
        return {"open-dem", dem, "--as", "asc", "extract", "10,20,99,199",
                "save-dem", out + "zone", "--as", "m2", "--unit", "dm",
                "save-dem", out + "zone", "--as", "asc"};
      },
      {"zone_m2.raw", "zone_m2.txt", "zone.asc"});
}

TEST_F(SameAsWindow, AnImageCutAndSavedAsRawBitmapAndAsciiGrid) {
  const std::string image = Sample("hills_gray.raw");
  ExpectSameFiles(
      [&](Person& person, const std::string& out) {
        person.user.AnswerFile(OpenImageTitle, image, 1);
        person.main.OpenSpeedButtonClick();
        person.Extract(5, 7, 180, 300);
        person.user.AnswerFile(SaveResult, out + "zone", 1);
        person.main.SaveExtractSpeedButtonClick();
        person.user.AnswerFile(SaveResult, out + "zone", 2);
        person.main.SaveExtractSpeedButtonClick();
        person.user.AnswerFile(SaveResult, out + "zone", 3);
        person.TypeCorner("500000", "4100000");
        person.user.Type("TPixelSizeForm", "PixelSizeEdit", "25").Click("TPixelSizeForm", "BitBtn1");
        person.main.SaveExtractSpeedButtonClick();
      },
      [&](const std::string& out) -> std::vector<std::string> {
        return {"open-image", image, "--as", "raw", "extract", "5,7,180,300",
                "save-image", out + "zone", "--as", "raw",
                "save-image", out + "zone", "--as", "bmp",
                "save-image", out + "zone", "--as", "asc", "--xmin", "500000", "--ymin", "4100000",
                "--pixel-size", "25"};
      },
      {"zone.raw", "zone.txt", "zone.bmp", "zone.asc"});
}

TEST_F(SameAsWindow, TransfersOfAnImageAndOfADem) {
  const std::string bitmap = TestData("gdal-bmp/8bit_pal.bmp");
  const std::string dem = TestData("real-dem/volcano.asc");
  ExpectSameFiles(
      [&](Person& person, const std::string& out) {
        person.user.Click("TTransferForm", "RadioButton1")
            .Click("TTransferForm", "BitBtn1")
            .AnswerFile(OpenImageTitle, bitmap, 2)
            .AnswerFile(SaveResult, out + "picture", 1);
        person.main.TransferSpeedButtonClick();
        person.user.Click("TTransferForm", "RadioButton2")
            .Click("TTransferForm", "BitBtn1")
            .AnswerFile(OpenDemTitle, dem, 4)
            .Click("TFinalDynScaleForm", "RadioButton3")
            .Click("TFinalDynScaleForm", "BitBtn1")
            .AnswerFile(SaveDemTitle, out + "volcano", 2);
        person.main.TransferSpeedButtonClick();
      },
      [&](const std::string& out) -> std::vector<std::string> {
        return {"transfer", "image", bitmap, "--as", "bmp", out + "picture", "--to", "raw",
                "transfer", "dem", dem, "--as", "asc", out + "volcano", "--to", "m4", "--unit", "cm"};
      },
      {"picture.raw", "picture.txt", "volcano_m4.raw", "volcano_m4.txt"});
}
