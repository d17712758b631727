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

  // The answers are queued before the command runs, since the command asks its questions while it
  // runs.
  void Extract(int firstLine, int firstColumn, int lastLine, int lastColumn) {
    extract_test::ScriptExtraction(user, main.ExtractForm, firstLine, firstColumn, lastLine,
                                   lastColumn);
    main.ExtractZone();
  }
  // Only queues the answers; the save that follows uses them up, so the call must stand between
  // that save's file answer and the save itself.
  void TypeCorner(const std::string& x, const std::string& y) {
    user.Type(main.UTMCoordForm.XMinEdit, x)
        .Type(main.UTMCoordForm.YMinEdit, y)
        .Click(main.UTMCoordForm.Ok);
  }

  // Declared before the main form, which is built on it, and therefore destroyed after it.
  ScriptedUser user;
  TMainForm main{user};
  RecordingWindowHost resultHost;
};

// Runs one job twice, through the forms and through the program, and compares the results. Each
// test gives both sides as callbacks taking the output folder, so the two can differ only in how
// the answers are given.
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
      // The inner block ends the person before the batch starts, so the destructor has checked the
      // script by then.
      Person person;
      // The trailing slash lets the callbacks append a bare file name to the folder.
      byHand(person, File("window") + "/");
      EXPECT_TRUE(person.user.Messages.empty());
    }
    const BatchOutcome outcome = Run(batch(File("batch") + "/"));
    // A failed run stops here, before its files are compared.
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const std::string byWindow = ReadAll(File("window/" + name));
      // Two empty files would compare equal, so the window's file must hold something for the next
      // check to mean anything.
      EXPECT_FALSE(byWindow.empty());
      EXPECT_EQ(ReadAll(File("batch/" + name)), byWindow);
    }
    // The batch folder must hold exactly the listed number of files, so one written in excess
    // fails the test even though its name is not in the list.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File("batch")),
                            std::filesystem::directory_iterator{}),
              static_cast<std::ptrdiff_t>(names.size()));
  }
};

}  // namespace

// The raw DEM gets its unit and pixel size once, on opening, and both saves rely on them. The zone
// is 100 lines (40 to 139) by 160 columns (60 to 219).
TEST_F(SameAsWindow, ARawDemCutAndSavedAsAsciiGridAndAs32BitIntegers) {
  const std::string dem = Sample("hills_dm_m2.raw");
  ExpectSameFiles(
      [&](Person& person, const std::string& out) {
        // Answers are queued in the order the dialogs come: the file, then the unit and pixel
        // size. The last number picks the file form, here the one that the batch calls m2.
        person.user.AnswerFile(OpenDemTitle, dem, 1)
            .Click(person.main.DynamicScaleForm.Decimeters)
            .Type(person.main.DynamicScaleForm.PixelSizeEdit, "25")
            .Click(person.main.DynamicScaleForm.Ok);
        person.main.LeaveTransferModeAndOpenDem();
        person.Extract(40, 60, 139, 219);
        person.user.AnswerFile(SaveDemTitle, out + "zone", 3);
        person.TypeCorner("500000", "4100000");
        person.main.SaveDem();
        // The same base name serves again because each form adds its own ending: zone.asc, then
        // zone_m4.raw with zone_m4.txt. No corner is typed, as only the grid takes one.
        person.user.AnswerFile(SaveDemTitle, out + "zone", 2);
        person.main.SaveDem();
      },
      [&](const std::string& out) -> std::vector<std::string> {
        return {"open-dem", dem, "--as", "m2", "--unit", "dm", "--pixel-size", "25",
                "extract", "40,60,139,219",
                "save-dem", out + "zone", "--as", "asc", "--xmin", "500000", "--ymin", "4100000",
                "save-dem", out + "zone", "--as", "m4"};
      },
      {"zone.asc", "zone_m4.raw", "zone_m4.txt"});
}

// An ASCII DEM is opened without a unit; the unit is chosen when it is stored as integers. The
// grid brings its own corner, so neither side gives one for the ASCII save.
TEST_F(SameAsWindow, AnAsciiDemCutAndStoredIn16BitDecimeters) {
  const std::string dem = Sample("hills_dem.asc");
  ExpectSameFiles(
      [&](Person& person, const std::string& out) {
        person.user.AnswerFile(OpenDemTitle, dem, 4);
        person.main.LeaveTransferModeAndOpenDem();
        person.Extract(10, 20, 99, 199);
        person.user.Click(person.main.FinalDynScaleForm.Decimeters)
            .Click(person.main.FinalDynScaleForm.Ok)
            .AnswerFile(SaveDemTitle, out + "zone", 1);
        person.main.SaveDem();
        // The unit form comes up for the ASCII save too and is just accepted, which matches the
        // batch giving no unit there.
        person.user.Click(person.main.FinalDynScaleForm.Ok)
            .AnswerFile(SaveDemTitle, out + "zone", 3);
        person.main.SaveDem();
      },
      [&](const std::string& out) -> std::vector<std::string> {
        return {"open-dem", dem, "--as", "asc", "extract", "10,20,99,199",
                "save-dem", out + "zone", "--as", "m2", "--unit", "dm",
                "save-dem", out + "zone", "--as", "asc"};
      },
      {"zone_m2.raw", "zone_m2.txt", "zone.asc"});
}

// The zone is 176 lines by 294 columns. That width is not a multiple of 4, so each 8-bit bitmap
// row is padded by 2 bytes to 296, and the comparison covers the padding as well.
TEST_F(SameAsWindow, AnImageCutAndSavedAsRawBitmapAndAsciiGrid) {
  const std::string image = Sample("hills_gray.raw");
  ExpectSameFiles(
      [&](Person& person, const std::string& out) {
        person.user.AnswerFile(OpenImageTitle, image, 1);
        person.main.LeaveTransferModeAndOpenGrayToneImage();
        person.Extract(5, 7, 180, 300);
        person.user.AnswerFile(SaveResult, out + "zone", 1);
        person.main.SaveExtractedImage();
        person.user.AnswerFile(SaveResult, out + "zone", 2);
        person.main.SaveExtractedImage();
        // A raw image has neither corner nor pixel size, so the grid save asks for both, the
        // corner first.
        person.user.AnswerFile(SaveResult, out + "zone", 3);
        person.TypeCorner("500000", "4100000");
        person.user.Type(person.main.PixelSizeForm.PixelSizeEdit, "25")
            .Click(person.main.PixelSizeForm.Ok);
        person.main.SaveExtractedImage();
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

// A transfer opens and saves in one command, so the answers for both ends are queued before it.
// Both transfers go through the same main form, as both stand in one batch run.
TEST_F(SameAsWindow, TransfersOfAnImageAndOfADem) {
  const std::string bitmap = TestData("gdal-bmp/8bit_pal.bmp");
  const std::string dem = TestData("real-dem/volcano.asc");
  ExpectSameFiles(
      [&](Person& person, const std::string& out) {
        person.user.Click(person.main.TransferForm.Image)
            .Click(person.main.TransferForm.Ok)
            .AnswerFile(OpenImageTitle, bitmap, 2)
            .AnswerFile(SaveResult, out + "picture", 1);
        person.main.Transfer();
        // For the DEM the unit is asked between the two file dialogs, because meters from an ASCII
        // grid are being stored as integers.
        person.user.Click(person.main.TransferForm.Dem)
            .Click(person.main.TransferForm.Ok)
            .AnswerFile(OpenDemTitle, dem, 4)
            .Click(person.main.FinalDynScaleForm.Centimeters)
            .Click(person.main.FinalDynScaleForm.Ok)
            .AnswerFile(SaveDemTitle, out + "volcano", 2);
        person.main.Transfer();
      },
      [&](const std::string& out) -> std::vector<std::string> {
        return {"transfer", "image", bitmap, "--as", "bmp", out + "picture", "--to", "raw",
                "transfer", "dem", dem, "--as", "asc", out + "volcano", "--to", "m4", "--unit", "cm"};
      },
      {"picture.raw", "picture.txt", "volcano_m4.raw", "volcano_m4.txt"});
}
