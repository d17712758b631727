/*
 * Finds GDAL's functions at run time and keeps their addresses in one table that callers use in
 * place of linked symbols. Loaded fills the table once, and Functions dereferences its result
 * unchecked, so Unavailable must have returned "" before QuietErrors or TakeCrs is used. A build
 * without GDAL keeps just the two queries.
 */
#include "geo/GdalLibrary.h"

#ifdef QUARRIX_HAVE_GDAL

#include <memory>

#include "platform/SharedLibrary.h"

namespace gdal {

bool BuiltIn() { return true; }

const Library* Loaded() {
  // Initialized once, even with several threads calling; a failure is remembered too and not tried
  // again.
  static const Library* const loaded = []() -> const Library* {
    void* library = platform::LoadSharedLibrary(QUARRIX_GDAL_LIBRARY);
    if (!library) return nullptr;
    static Library functions;
    bool complete = true;
// One missing function makes the whole table unavailable, so no caller meets a null member.
#define QUARRIX_GDAL_FIND(name)                                            \
  functions.name = reinterpret_cast<decltype(&::name)>(                    \
      platform::SharedLibraryFunction(library, #name));                    \
  complete = complete && functions.name != nullptr;
    QUARRIX_GDAL_FUNCTIONS(QUARRIX_GDAL_FIND)
#undef QUARRIX_GDAL_FIND
    return complete ? &functions : nullptr;
  }();
  return loaded;
}

std::string Unavailable() {
  if (Loaded()) return {};
  return std::string("GDAL's library ") + QUARRIX_GDAL_LIBRARY + " cannot be loaded";
}

QuietErrors::QuietErrors() {
  Functions().CPLPushErrorHandler(Functions().CPLQuietErrorHandler);
  // Clears an earlier message, which Last would otherwise report as this scope's.
  Functions().CPLErrorReset();
}

QuietErrors::~QuietErrors() { Functions().CPLPopErrorHandler(); }

std::string QuietErrors::Last(const std::string& otherwise) {
  const char* message = Functions().CPLGetLastErrorMsg();
  return message && *message ? std::string(message) : otherwise;
}

OGRErr TakeCrs(OGRSpatialReferenceH reference, const std::string& text, bool projectionFile) {
  if (!projectionFile) return Functions().OSRSetFromUserInput(reference, text.c_str());
  // The importer takes an array of lines: "a\r\nb" becomes "a" and "b", as empty tokens are
  // dropped. The array is freed after the import.
  std::unique_ptr<char*, decltype(&CSLDestroy)> lines(
      Functions().CSLTokenizeString2(text.c_str(), "\r\n", 0), Functions().CSLDestroy);
  return Functions().OSRImportFromESRI(reference, lines.get());
}

}  // namespace gdal

#else

namespace gdal {

bool BuiltIn() { return false; }

std::string Unavailable() { return "this build of the program does not use GDAL's library"; }

}  // namespace gdal

#endif
