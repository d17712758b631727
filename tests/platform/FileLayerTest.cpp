// The file layer's promises, kept alike on every system: this suite runs on Windows too.
#include "platform/File.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "support/ScratchFolder.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/WideText.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A UTF-8 name in the scratch folder, handed to the system as the file layer hands it.
std::string PathIn(const ScratchFolder& folder, const std::string& name) {
  // The name is joined as bytes, not through a filesystem path, which on Windows would read a
  // narrow string in the system's code page and not as UTF-8.
  return folder.Path().string() + "/" + name;
}

// What the file of that name holds, read through the file layer.
std::string Contents(const std::string& path) {
  const platform::UniqueFile file = platform::OpenForReading(path);
  // The marker keeps a file that cannot be opened apart from an empty one.
  if (!file) return "<cannot open>";
  std::string bytes;
  char buffer[256];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.append(buffer, got);
  return bytes;
}

// Writes `bytes` into a new file `path` and closes it; "" or what failed.
std::string Create(const std::string& path, const std::string& bytes, const std::string& likeFile = "") {
  int error = 0;
  platform::WritableFile file = platform::WritableFile::CreateNew(path, likeFile, error);
  // The text names the step and the error number, so a comparison with "" prints what went wrong
  // when it fails.
  if (!file.IsOpen()) return "create: errno " + std::to_string(error);
  if (!file.Write(bytes.data(), bytes.size(), error)) return "write: errno " + std::to_string(error);
  // Closing is checked like writing, because a failure to store the bytes may show up only then.
  if (!file.Close(error)) return "close: errno " + std::to_string(error);
  return {};
}

// The names in the folder as the system lists them, in UTF-8.
std::set<std::string> NamesIn(const ScratchFolder& folder) {
  // A set, because the system lists a folder in no fixed order.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    // u8string gives UTF-8 on every system, but in a character type of its own, so the bytes are
    // copied one by one.
    const std::u8string name = entry.path().filename().u8string();
    names.emplace(name.begin(), name.end());
  }
  return names;
}

TEST(FileLayer, AFileWrittenFlushedAndPutInPlaceReplacesTheTarget) {
  ScratchFolder folder;
  const std::string target = PathIn(folder, "zone.raw");
  const std::string temporary = PathIn(folder, "zone.raw.tmp");
  ASSERT_EQ(Create(target, "old"), "");
  int error = 0;
  // The order matters: write, flush, close, then replace. The bytes are on the disk before the
  // target's name leads to them, and on Windows an open file often cannot be renamed.
  platform::WritableFile file = platform::WritableFile::CreateNew(temporary, target, error);
  ASSERT_TRUE(file.IsOpen()) << error;
  const std::string bytes(100000, '\x5a');
  ASSERT_TRUE(file.Write(bytes.data(), bytes.size(), error)) << error;
  ASSERT_TRUE(file.FlushToDisk(error)) << error;
  // Asked while the file is still open, since the question is whether that path leads to this very
  // file and not merely whether the name exists.
  EXPECT_TRUE(file.IsNamed(temporary));
  EXPECT_FALSE(file.IsNamed(target));
  ASSERT_TRUE(file.Close(error)) << error;
  ASSERT_TRUE(platform::ReplaceAtomically(temporary, target, error)) << error;
  EXPECT_EQ(Contents(target), bytes);
  EXPECT_FALSE(platform::NameExists(temporary));
  std::uint64_t length = 0;
  ASSERT_TRUE(platform::FileLength(target, length, error)) << error;
  EXPECT_EQ(length, bytes.size());
  // The temporary name has moved to the target, so no second entry is left.
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"zone.raw"});
}

TEST(FileLayer, ANewFileIsNeverMadeOverANameThatExists) {
  ScratchFolder folder;
  const std::string file = PathIn(folder, "taken.asc");
  const std::string subfolder = PathIn(folder, "taken");
  ASSERT_EQ(Create(file, "kept"), "");
  std::filesystem::create_directory(folder.Path() / "taken");
  // A folder counts as a taken name just as a file does, and both must give EEXIST on every
  // system.
  for (const std::string& taken : {file, subfolder}) {
    int error = 0;
    EXPECT_FALSE(platform::WritableFile::CreateNew(taken, "", error).IsOpen()) << taken;
    EXPECT_EQ(error, EEXIST) << taken;
  }
  EXPECT_EQ(Contents(file), "kept");
  EXPECT_TRUE(platform::IsFolder(subfolder));
  EXPECT_FALSE(platform::IsFolder(file));
#ifndef _WIN32
  // A symbolic link, even one that leads nowhere, is never followed.
  const std::string link = PathIn(folder, "link.asc");
  // The link's goal does not exist. A creation that followed the link would succeed and make
  // nowhere.asc, which the last check of this block rules out.
  ASSERT_EQ(::symlink(PathIn(folder, "nowhere.asc").c_str(), link.c_str()), 0);
  int error = 0;
  EXPECT_FALSE(platform::WritableFile::CreateNew(link, "", error).IsOpen());
  EXPECT_EQ(error, EEXIST);
  // NameExists asks about the link itself, so a link that leads nowhere still counts as an
  // existing name.
  EXPECT_TRUE(platform::NameExists(link));
  EXPECT_FALSE(platform::NameExists(PathIn(folder, "nowhere.asc")));
#endif
}

TEST(FileLayer, MissingFilesAndFoldersAreErrorsOfTheirOwn) {
  ScratchFolder folder;
  const std::string missing = PathIn(folder, "missing.raw");
  const std::string inMissingFolder = PathIn(folder, "gone/zone.raw");
  // OpenForReading reports through errno, the other calls through their error argument. Each is
  // cleared beforehand, so that an ENOENT cannot be left over from an earlier step.
  errno = 0;
  EXPECT_FALSE(platform::OpenForReading(missing));
  EXPECT_EQ(errno, ENOENT);
  int error = 0;
  std::uint64_t length = 0;
  EXPECT_FALSE(platform::FileLength(missing, length, error));
  EXPECT_EQ(error, ENOENT);
  error = 0;
  EXPECT_FALSE(platform::RemoveFile(missing, error));
  EXPECT_EQ(error, ENOENT);
  error = 0;
  EXPECT_FALSE(platform::WritableFile::CreateNew(inMissingFolder, "", error).IsOpen());
  EXPECT_EQ(error, ENOENT);
  error = 0;
  platform::FileMapping mapping;
  // The length is 1 because a length of 0 is refused for its own sake, even for a file that
  // exists.
  EXPECT_FALSE(mapping.Map(missing, 1, error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(platform::NameExists(missing));
}

TEST(FileLayer, NamesWithAnyLettersOpenSaveAndMap) {
  ScratchFolder folder;
  // The letters are written as UTF-8 bytes, so the test does not depend on the character set the
  // compiler assumes for the source.
  const std::string height = PathIn(folder, "H\xC3\xB6he_m2.raw");        // Höhe_m2.raw
  const std::string island = PathIn(folder, "\xC3\x86r\xC3\xB8.asc");     // Ærø.asc
  const std::string greek = PathIn(folder, "\xCE\xBB\xCF\x8C\xCF\x86\xCE\xBF\xCF\x82.bmp");  // λόφος.bmp
  ASSERT_EQ(Create(height, "rows"), "");
  ASSERT_EQ(Create(island, "grid"), "");
  EXPECT_EQ(NamesIn(folder),
            (std::set<std::string>{"H\xC3\xB6he_m2.raw", "\xC3\x86r\xC3\xB8.asc"}));
  EXPECT_EQ(Contents(height), "rows");
  std::uint64_t length = 0;
  int error = 0;
  ASSERT_TRUE(platform::FileLength(island, length, error)) << error;
  EXPECT_EQ(length, 4u);
  platform::FileMapping mapping;
  ASSERT_TRUE(mapping.Map(height, 4, error)) << error;
  // The mapped bytes have no closing zero, so the string needs the size as well.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapping.Data()), mapping.Size()), "rows");
  // No file has the Greek name yet, so here the replacement is a plain rename.
  ASSERT_TRUE(platform::ReplaceAtomically(island, greek, error)) << error;
  EXPECT_EQ(NamesIn(folder),
            (std::set<std::string>{"H\xC3\xB6he_m2.raw", "\xCE\xBB\xCF\x8C\xCF\x86\xCE\xBF\xCF\x82.bmp"}));
  ASSERT_TRUE(platform::RemoveFile(greek, error)) << error;
  EXPECT_FALSE(platform::NameExists(greek));
}

TEST(FileLayer, AMappingHoldsTheFileAsItWasAndKeepsItsWritesToItself) {
  ScratchFolder folder;
  std::string bytes;
  // 70000 bytes need more than one page of memory, and the pattern repeats only after 256 bytes,
  // so a shift of the data by less than that would show.
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7);
  const std::string path = PathIn(folder, "dem.raw");
  ASSERT_EQ(Create(path, bytes), "");
  int error = 0;
  platform::FileMapping mapping;
  // The file must hold every byte mapped.
  EXPECT_FALSE(mapping.Map(path, bytes.size() + 1, error));
  // One byte too many is refused outright and not cut down to what the file holds.
  EXPECT_EQ(error, EINVAL);
  EXPECT_FALSE(mapping.Map(path, 0, error));
  // Mapping less than the whole file is allowed, and the size is then the length asked for.
  ASSERT_TRUE(mapping.Map(path, bytes.size() - 100, error)) << error;
  platform::FileMapping moved = std::move(mapping);
  // A move hands over the memory and leaves the old object empty, so the same pages are not
  // released twice.
  EXPECT_EQ(mapping.Data(), nullptr);
  ASSERT_EQ(moved.Size(), bytes.size() - 100);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(moved.Data()), moved.Size()),
            bytes.substr(0, bytes.size() - 100));
  moved.Data()[0] = 'x';
  // The file is read afresh here and must not show the 'x' written through the mapping, which
  // therefore stays private to this object.
  EXPECT_EQ(Contents(path), bytes);
  EXPECT_FALSE(moved.WasCut());
  // A folder is no file to map; the call goes to the object emptied by the move, which must still
  // take calls.
  EXPECT_FALSE(mapping.Map(folder.Path().string(), 1, error));
}

#ifndef _WIN32
// Windows refuses to shorten a mapped file.
TEST(FileLayer, PagesCutOffAMappedFileReadAsZerosAndTheMappingSaysSo) {
  ScratchFolder folder;
  const std::string path = PathIn(folder, "dem.raw");
  const std::string bytes(1 << 20, 'a');
  ASSERT_EQ(Create(path, bytes), "");
  int error = 0;
  platform::FileMapping mapping;
  ASSERT_TRUE(mapping.Map(path, bytes.size(), error)) << error;
  EXPECT_EQ(mapping.Data()[10], 'a');
  // Most of the mapped pages now lie wholly past the end of the file. On POSIX systems touching
  // such a page raises a signal, which would end the process if the mapping did not deal with it.
  std::filesystem::resize_file(path, 1000);
  std::uint64_t sum = 0;
  // Steps of 512 touch every page. Only the offsets 0 and 512 lie below 1000, so the sum is 2 × 97
  // = 194 if all the rest reads as zero.
  for (std::size_t i = 0; i < bytes.size(); i += 512) sum += mapping.Data()[i];
  EXPECT_EQ(sum, 2u * 'a');  // the bytes at 0 and 512, still in the file
  EXPECT_TRUE(mapping.WasCut());
}
#endif

TEST(FileLayer, AFileRemovedAtOnceWhileOpenIsGoneOnceClosed) {
  ScratchFolder folder;
  const std::string path = PathIn(folder, "zone.raw.tmp");
  int error = 0;
  platform::WritableFile file = platform::WritableFile::CreateNew(path, "", error);
  ASSERT_TRUE(file.IsOpen()) << error;
  ASSERT_TRUE(file.Write("abc", 3, error)) << error;
  // The file is still open here. POSIX systems drop the name at once, but Windows may keep it
  // until the handle closes, so the name is checked only after the close.
  platform::RemoveFileAtOnce(path.c_str());
  // The result is not checked: the file is being thrown away, and only its absence counts.
  file.Close(error);
  EXPECT_FALSE(platform::NameExists(path));
  EXPECT_TRUE(NamesIn(folder).empty());
}

TEST(FileLayer, CreateOrTruncateEmptiesAFileOfThatName) {
  ScratchFolder folder;
  const std::string path = PathIn(folder, "zone.txt");
  // The old text is longer than the new one, so without the emptying its tail would remain and the
  // file would read "newonger text".
  ASSERT_EQ(Create(path, "a longer text"), "");
  int error = 0;
  platform::WritableFile file = platform::WritableFile::CreateOrTruncate(path, error);
  ASSERT_TRUE(file.IsOpen()) << error;
  ASSERT_TRUE(file.Write("new", 3, error)) << error;
  ASSERT_TRUE(file.Close(error)) << error;
  EXPECT_EQ(Contents(path), "new");
}

TEST(FileLayer, ANewFileTakesTheModeOrAttributesOfTheFileItStandsFor) {
  ScratchFolder folder;
  const std::string like = PathIn(folder, "zone.raw");
  const std::string made = PathIn(folder, "zone.raw.tmp");
  ASSERT_EQ(Create(like, "old"), "");
#ifdef _WIN32
  std::wstring wideLike;
  std::wstring wideMade;
  ASSERT_TRUE(platform::WidenUtf8(like, wideLike));
  ASSERT_TRUE(platform::WidenUtf8(made, wideMade));
  // A new file is not hidden by default, so finding the attribute on the second file shows that it
  // was copied.
  ASSERT_TRUE(SetFileAttributesW(wideLike.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_EQ(Create(made, "new", like), "");
  EXPECT_NE(GetFileAttributesW(wideMade.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
#else
  // An unusual mode on purpose: with a common umask such as 022 a new file would get 0644, so 0604
  // can only come from the file it stands for.
  ASSERT_EQ(::chmod(like.c_str(), 0604), 0);
  ASSERT_EQ(Create(made, "new", like), "");
  struct stat status {};
  ASSERT_EQ(::stat(made.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0604u);
#endif
  int error = 0;
  // The replacement must also work over a target with the special mode or attribute set above.
  EXPECT_TRUE(platform::ReplaceAtomically(made, like, error)) << error;
  EXPECT_EQ(Contents(like), "new");
}

}  // namespace
