/*
 * Turns the arguments of quarrix-batch into a checked list of actions, and builds the help text
 * from the table that drives the parsing. The arguments are read once from left to right: an
 * action name opens a new action, and the options and operands after it go to that action. Once
 * the whole line is read, each action has its operands counted and then its values checked, in
 * that order, because the checks index the operands. The first fault ends the parsing with a
 * message, so no action runs from a faulty line.
 */
#include "batch/BatchCommandLine.h"

#include <cmath>
#include <set>

#include "formats/TextNumbers.h"

namespace {

// More workers than any machine has processors for: a mistyped count.
constexpr int MostThreads = 1024;
// More bins than any histogram could show.
constexpr long long MostBins = 1 << 20;

// The syntax of one action. Parsing reads the operand count and the option names from it, while
// the usage and help texts are only printed, so a change to one side must be made by hand in the
// other.
struct ActionRule {
  const char* Name;
  // The exact number required, not a maximum; extract with --map is the one exception, made in
  // OperandCount.
  std::size_t Operands;
  std::set<std::string> Options;  // each followed by its value
  // Printed by the help and also as the error when the number of operands is wrong.
  const char* Usage;
  const char* Help;
  // Options that take no value: given or not.
  std::set<std::string> Flags = {};
};

// The table is built at the first call and lives until the program ends, so the pointers that
// FindRule gives out stay valid. Its order is the order of the actions in the general help. An
// action added here also needs a branch in Run of BatchRun.cpp: without one it would parse and
// then do nothing.
const std::vector<ActionRule>& Rules() {
  static const std::vector<ActionRule> rules = {
      {"open-image", 1, {"--as", "--size"}, "open-image PATH --as raw|bmp|asc|gdal [--size LINES,COLUMNS]",
       "Opens a gray-tone image. --as is the kind of file (the filter of the OPEN IMAGE dialog;\n"
       "gdal: an 8-bit GeoTIFF or another raster of bytes, in a build with GDAL);\n"
       "--size answers the size dialog of a raw image that has no descriptive file."},
      {"open-dem", 1, {"--as", "--unit", "--pixel-size", "--size"},
       "open-dem PATH --as m2|m4|raw2|raw4|asc|gdal [--unit m|dm|cm|mm] [--pixel-size METERS]\n"
       "           [--size LINES,COLUMNS]",
       "Opens a DEM. m2 and m4 are raw 16-bit and 32-bit DEMs, raw2 and raw4 a \"DEM Raster\" of 2\n"
       "or 4 bytes per value, asc an ASCII grid in meters, gdal a GeoTIFF or another raster that\n"
       "GDAL reads (band 1, in meters; in a build with GDAL). --unit is the unit of the stored\n"
       "values and --pixel-size the side of a cell (both asked for the raw kinds)."},
      {"extract", 1, {"--map", "--srs"},
       "extract FIRST_LINE,FIRST_COLUMN,LAST_LINE,LAST_COLUMN | --map XMIN,YMIN,XMAX,YMAX [--srs CRS]",
       "Cuts the zone out of the open raster (0-based lines and columns, both ends included).\n"
       "--map gives the zone as a map extent instead: in the raster's own map coordinates, the\n"
       "cells that gdal_translate -projwin XMIN YMAX XMAX YMIN takes; with --srs, an extent in\n"
       "that CRS (as for locate), and the smallest zone that holds it. An extent that reaches\n"
       "beyond the raster is cut to it, with a warning."},
      {"locate", 1, {"--srs"}, "locate X,Y [--srs CRS]",
       "Prints the cell that holds the point: line, column, its map X and Y, longitude and\n"
       "latitude (WGS 84, where the raster's CRS is known) and altitude (empty for no-data or\n"
       "an image). X,Y are map coordinates of the raster, or of the CRS that --srs gives:\n"
       "EPSG:n (EPSG:4326 takes longitude,latitude), a WKT or PROJ string, or a .prj file.\n"
       "A point outside the raster is an error that says where it lies."},
      {"save-image", 1, {"--as", "--xmin", "--ymin", "--pixel-size"},
       "save-image BASE --as raw|bmp|asc|png|tif [--xmin X --ymin Y --pixel-size SIZE]",
       "Saves the zone's gray tones. The suffix of the kind is appended to BASE (BASE.raw and\n"
       "BASE.txt, BASE.bmp, BASE.asc, BASE.png, BASE.tif). An ASCII grid needs the lower-left\n"
       "corner of the whole raster (--xmin, --ymin) and the cell size (--pixel-size).\n"
       "png: an 8-bit PNG. tif: an 8-bit GeoTIFF (in a build with GDAL) with the zone's corner,\n"
       "cell size and CRS, 0 its no-data value in a relief of the hillshade methods; its corner\n"
       "asked as for save-dem (and the cell size too for an image zone)."},
      {"save-dem", 1, {"--as", "--unit", "--xmin", "--ymin"},
       "save-dem BASE --as m2|m4|asc|tif [--unit m|dm|cm|mm] [--xmin X --ymin Y]",
       "Saves the zone's altitudes as BASE_m2.raw + BASE_m2.txt, BASE_m4.raw + BASE_m4.txt or\n"
       "BASE.asc. --unit is asked when the DEM came from an ASCII grid; the corner (--xmin,\n"
       "--ymin) when an ASCII grid is written from a DEM that did not.\n"
       "tif: BASE.tif, a GeoTIFF (in a build with GDAL), its corner asked as for an ASCII grid."},
      {"transfer", 3, {"--as", "--to", "--size", "--unit", "--pixel-size", "--xmin", "--ymin"},
       "transfer image|dem PATH --as KIND BASE --to KIND [the options of the open and the save]",
       "Opens a whole raster and saves it again in another form."},
      {"relief", 0, {"--method", "--azimuth", "--altitude", "--z-factor", "--scale", "--cells-in"},
       "relief [--method standard|horn|zevenbergen-thorne|multidirectional|combined|igor]\n"
       "           [--azimuth DEGREES] [--altitude DEGREES] [--z-factor Z] [--scale S]\n"
       "           [--compute-edges] [--cells-in degrees|meters]",
       "Says how the relief of the DEM open, and of the DEMs opened after it, is shaded; each\n"
       "option not given takes its default. standard (the default) is the program's own\n"
       "shading, its sun 30 degrees high at 45 degrees; the others are the hillshades of the\n"
       "terrain tools, lit by the sun of --azimuth (clockwise from the north, default 315) and\n"
       "--altitude (above the horizon, default 45). --z-factor multiplies the altitudes\n"
       "(default 1). --scale is the ground units per unit of altitude (111120 for cells of\n"
       "degrees and altitudes of meters): the spacing of the cells is then the cell size times\n"
       "S on every line. --compute-edges also shades the outer cells and those next to no-data\n"
       "(the terrain tools' methods). --cells-in says what the cell size is measured in, when\n"
       "the coordinate system of the file does not say it, or says it wrongly: cells of\n"
       "degrees are shaded in meters, each line at its own latitude.",
       {"--compute-edges"}},
      {"colors", 1, {}, "colors FILE|none [--nearest|--exact] [--alpha] [--over-relief]",
       "Tints the DEM open, and the DEMs opened after it, with the colours of FILE, a colour file\n"
       "of gdaldem color-relief: a line for each entry, an altitude in meters (or a percentage\n"
       "of the range of the picture's altitudes, such as 50%, or nv for the cells without data)\n"
       "and a colour R G B [A] or its name, separated by spaces, tabs or commas; # begins a\n"
       "comment. Altitudes between two entries are blended, or with --nearest take the colour of\n"
       "the nearer entry, or with --exact none (0 0 0 0) unless they are an entry. PNG and\n"
       "GeoTIFF pictures saved then are RGB, RGBA with --alpha; --over-relief darkens the colours\n"
       "by the relief where it has a shade. none: the pictures are the gray relief again (a file\n"
       "named none is ./none).",
       {"--nearest", "--exact", "--alpha", "--over-relief"}},
      {"info", 0, {}, "info",
       "Prints the state as \"key: value\" lines on standard output."},
      {"stats", 0, {}, "stats [--zone]",
       "Prints the statistics of the open raster (of the zone with --zone) on standard output:\n"
       "cells, nodata_cells, then minimum, maximum, mean and stddev (of the population) of the\n"
       "valid cells, in meters for a DEM and in gray levels for an image. With no valid cell,\n"
       "only the two counts are printed.",
       {"--zone"}},
      {"histogram", 0, {"--bins", "--range"}, "histogram [--zone] [--bins N] [--range MIN,MAX]",
       "Prints the histogram of the valid cells of the open raster (of the zone with --zone) as\n"
       "CSV, lower,upper,count, one line a bin: N bins of equal width (256 by default) from the\n"
       "lowest to the highest value, or from MIN to MAX; each bin holds its lower end, the last\n"
       "one its upper end too.",
       {"--zone"}},
      {"profile", 1, {"--step", "--csv"},
       "profile X1,Y1,X2,Y2[,X3,Y3 ...] [--cells] [--step METERS] [--bilinear] [--csv FILE]",
       "Prints the altitudes of the open raster along the line through the points, in its map\n"
       "coordinates (--cells: LINE,COLUMN pairs, each the centre of that cell), as CSV\n"
       "distance,x,y,line,column,altitude: a sample every --step meters along each segment (one\n"
       "cell by default: on a geographic grid, a cell's side along the meridian at the grid's\n"
       "middle latitude), the ends of every segment included once. The distance is in meters\n"
       "along the line, on the ellipsoid for a geographic grid; the altitude is that of the cell\n"
       "that holds the point (--bilinear: interpolated between the four nearest cell centres),\n"
       "empty where there is no data. --csv writes the CSV to FILE instead.",
       {"--cells", "--bilinear"}},
  };
  return rules;
}

// Matches the whole name, case included. The null result is how the parser tells an ordinary
// argument from the start of a new action, and how BatchHelp recognises a topic that is no action.
const ActionRule* FindRule(const std::string& name) {
  for (const auto& rule : Rules())
    if (name == rule.Name) return &rule;
  return nullptr;
}

// The string on the left makes this a comparison of characters, not of pointers. An empty value,
// as Get returns for an option not given, matches none of the lists used here.
bool OneOf(const std::string& value, std::initializer_list<const char*> choices) {
  for (const char* choice : choices)
    if (value == choice) return true;
  return false;
}

// Whether the operand of a profile holds two points at least, two numbers each (with --cells,
// whole numbers).
bool HoldsProfilePoints(const BatchAction& action) {
  // An odd count leaves a coordinate without its partner: 0,0,10,10,20 has five numbers and is
  // refused, as is 0,0, which is a single point.
  const auto values = RealList(action.Operands[0]);
  if (!values || values->size() < 4 || values->size() % 2 != 0) return false;
  // The count passed is the one just found, so IntegerList can fail here only on a part that is
  // not a whole number: 0,0,1.5,3 is good as map coordinates but refused with --cells.
  return !action.Has("--cells") || IntegerList(action.Operands[0], values->size());
}

// The checks of the option values that do not depend on the state.
std::string CheckAction(const BatchAction& action) {
  // Returns the message of the first fault, or an empty string when there is none. The number of
  // operands must have been checked before, since Operands[0] is read without a test. Most checks
  // ask only whether an option is present, not which action it belongs to: the parser has already
  // refused the options that the action's rule does not list.
  const std::string& name = action.Name;
  // Gives an empty string when the option is present, so that the result can be returned directly
  // as the error of the action.
  auto need = [&](const char* option) -> std::string {
    return action.Has(option) ? "" : name + ": missing " + option;
  };
  std::string kind = action.Get("--as");
  // A transfer opens its raster as the open actions do, so its --as passes through the same
  // checks, chosen by its first operand.
  if (name == "open-image" || (name == "transfer" && action.Operands[0] == "image")) {
    if (auto e = need("--as"); !e.empty()) return e;
    if (!OneOf(kind, {"raw", "bmp", "asc", "gdal"}))
      return name + ": --as must be raw, bmp, asc or gdal";
  }
  if (name == "open-dem" || (name == "transfer" && action.Operands[0] == "dem")) {
    if (auto e = need("--as"); !e.empty()) return e;
    if (!OneOf(kind, {"m2", "m4", "raw2", "raw4", "asc", "gdal"}))
      return name + ": --as must be m2, m4, raw2, raw4, asc or gdal";
    // The cell size of these files is their own: an option that changes nothing is refused
    // rather than ignored.
    if (action.Has("--pixel-size") && OneOf(kind, {"asc", "gdal"}))
      return name + ": --pixel-size is not taken for " +
             (kind == "asc" ? "an ASCII grid (--as asc), whose header"
                            : "a raster read through GDAL (--as gdal), whose file") +
             " gives its cell size; to shade its relief on cells of another size, use relief "
             "--scale S (the cells are then the cell size times S apart) or relief --cells-in "
             "degrees|meters";
  }
  // A missing --as reads as an empty kind, which is in no list, so one test catches both the
  // missing and the wrong value; Has then picks the message that fits.
  if (name == "save-image" && !OneOf(kind, {"raw", "bmp", "asc", "png", "tif"}))
    return action.Has("--as") ? name + ": --as must be raw, bmp, asc, png or tif" : need("--as");
  if (name == "save-dem" && !OneOf(kind, {"m2", "m4", "asc", "tif"}))
    return action.Has("--as") ? name + ": --as must be m2, m4, asc or tif" : need("--as");
  if (name == "transfer") {
    // A first operand that is neither word has passed both open checks above untouched, and is
    // stopped here before --to is judged by it.
    if (!OneOf(action.Operands[0], {"image", "dem"}))
      return "transfer: the first operand must be image or dem";
    if (auto e = need("--to"); !e.empty()) return e;
    const std::string to = action.Get("--to");
    // Fewer kinds than save-image takes. Run numbers the --to kind with FilterOf, which would give
    // png the number 3, that of asc, so png must not get through.
    if (action.Operands[0] == "image" && !OneOf(to, {"raw", "bmp", "asc"}))
      return "transfer: --to must be raw, bmp or asc for an image";
    if (action.Operands[0] == "dem" && !OneOf(to, {"m2", "m4", "asc", "tif"}))
      return "transfer: --to must be m2, m4, asc or tif for a DEM";
  }
  if (action.Has("--method") &&
      !OneOf(action.Get("--method"), {"standard", "horn", "zevenbergen-thorne", "multidirectional",
                                      "combined", "igor"}))
    return name + ": --method must be standard, horn, zevenbergen-thorne, multidirectional, "
                  "combined or igor";
  if (action.Has("--cells-in") && !OneOf(action.Get("--cells-in"), {"degrees", "meters"}))
    return name + ": --cells-in must be degrees or meters";
  // The four numbers of the relief must be finite as well as readable, since ReliefOptionsOf later
  // takes them over without any test of its own.
  for (const char* option : {"--azimuth", "--altitude", "--z-factor", "--scale"}) {
    if (!action.Has(option)) continue;
    const auto value = StrictReal(action.Get(option));
    if (!value || !std::isfinite(*value))
      return name + ": " + option + " needs a number, not \"" + action.Get(option) + "\"";
  }
  // Must stay after the loop above, which has proved that the text is a number; before it, the
  // dereference could meet an empty result.
  if (action.Has("--scale") && !(*StrictReal(action.Get("--scale")) > 0))
    return name + ": --scale needs a number above 0, not \"" + action.Get("--scale") + "\"";
  // Run tests --nearest first, so without this check --exact would be dropped in silence.
  if (name == "colors" && action.Has("--nearest") && action.Has("--exact"))
    return "colors: --nearest and --exact cannot go together";
  // Flags are kept in the same map as the options with values, so colors none --alpha is refused
  // too. The comparison is with the bare word: ./none is a file and may take options.
  if (name == "colors" && action.Operands[0] == "none" && !action.Options.empty())
    return "colors: none takes no option";
  if (action.Has("--unit") && !OneOf(action.Get("--unit"), {"m", "dm", "cm", "mm"}))
    return name + ": --unit must be m, dm, cm or mm";
  for (const char* option : {"--pixel-size", "--xmin", "--ymin"})
    if (action.Has(option) && !StrictReal(action.Get(option)))
      return name + ": " + option + " needs a number, not \"" + action.Get(option) + "\"";
  if (action.Has("--size")) {
    auto size = IntegerList(action.Get("--size"), 2);
    // The two elements may be read only once the list is known to hold exactly two. 512,1024
    // passes; 0,1024 and 512 alone do not.
    if (!size || (*size)[0] <= 0 || (*size)[1] <= 0)
      return name + ": --size needs two positive whole numbers LINES,COLUMNS, not \"" +
             action.Get("--size") + "\"";
  }
  if (action.Has("--bins")) {
    const auto bins = StrictInteger(action.Get("--bins"));
    // The upper bound, 1048576, also keeps the number within an int, to which PrintHistogram casts
    // it without a check.
    if (!bins || *bins < 1 || *bins > MostBins)
      return name + ": --bins needs a whole number from 1 to " + text::FormatInt(MostBins) +
             ", not \"" + action.Get("--bins") + "\"";
  }
  if (action.Has("--range")) {
    const auto range = RealList(action.Get("--range"));
    // Written as a negated "below" so that equal ends are refused along with reversed ones: 5,5
    // would leave bins of no width. A NaN fails the comparison too.
    if (!range || range->size() != 2 || !((*range)[0] < (*range)[1]))
      return name + ": --range needs two numbers MIN,MAX, MIN below MAX, not \"" +
             action.Get("--range") + "\"";
  }
  if (action.Has("--step")) {
    const auto step = StrictReal(action.Get("--step"));
    // The negated comparison refuses zero, negative numbers and NaN alike; a step of zero would
    // never advance along the line.
    if (!step || !(*step > 0))
      return name + ": --step needs a number of meters above 0, not \"" + action.Get("--step") + "\"";
  }
  if (name == "profile" && !HoldsProfilePoints(action))
    return action.Has("--cells")
               ? "profile: the points must be whole numbers LINE,COLUMN,LINE,COLUMN[,...], two "
                 "points at least, not \"" + action.Operands[0] + "\""
               : "profile: the points must be numbers X1,Y1,X2,Y2[,...], two points at least, not \"" +
                     action.Operands[0] + "\"";
  // RealList takes a list of any length, so the number of values is compared here: 10,20,30 is a
  // good list but no point for locate.
  auto reals = [](const std::string& text, std::size_t count) {
    const auto values = RealList(text);
    return values && values->size() == count;
  };
  if (name == "extract" && action.Has("--map") && !reals(action.Get("--map"), 4))
    return "extract: --map needs four numbers XMIN,YMIN,XMAX,YMAX, not \"" + action.Get("--map") +
           "\"";
  // The corners given as an operand are lines and columns, to which no CRS applies.
  if (name == "extract" && action.Has("--srs") && !action.Has("--map"))
    return "extract: --srs goes with --map";
  if (name == "locate" && !reals(action.Operands[0], 2))
    return "locate: the point must be two numbers X,Y, not \"" + action.Operands[0] + "\"";
  // With --map there is no operand at all, so the test for it must come before Operands[0] is
  // read.
  if (name == "extract" && !action.Has("--map") && !IntegerList(action.Operands[0], 4))
    return "extract: the zone must be four whole numbers FIRST_LINE,FIRST_COLUMN,LAST_LINE,"
           "LAST_COLUMN, not \"" + action.Operands[0] + "\"";
  return "";
}

// Takes `arg` as the next operand of the action; false, with `error` set, when it has them all.
// The operands the action takes: a zone given by --map takes none.
std::size_t OperandCount(const BatchAction& action) {
  // Known only when all the options are read, as --map may follow an operand. In extract 0,0,9,9
  // --map 1,2,3,4 the operand is accepted at first, then one operand against the zero expected
  // here gives the usage message.
  if (action.Name == "extract" && action.Has("--map")) return 0;
  // The rule is found for certain, because the parser creates an action only for a name that is in
  // the table.
  return FindRule(action.Name)->Operands;
}

bool AddOperand(BatchAction& action, const std::string& arg, std::string& error) {
  // Compares with the table's count and not with OperandCount, whose answer could still change
  // with a later option. Too many operands are thus reported by the one that is in excess, too few
  // only at the end of the line.
  if (action.Operands.size() >= FindRule(action.Name)->Operands) {
    error = action.Name + ": unexpected operand \"" + arg + "\"";
    return false;
  }
  action.Operands.push_back(arg);
  return true;
}

}  // namespace

std::optional<double> StrictReal(const std::string& text) {
  const text::ParsedReal parsed = text::ParseDecimal(text);
  // The number must end where the text ends, which refuses 12m, and a leading space is refused
  // separately. The test for an empty text stands before text[0] is looked at.
  if (!parsed.Ok || parsed.End != text.size() || text.empty() || text::IsSpace(text[0]))
    return std::nullopt;
  return parsed.Value;
}

std::optional<long long> StrictInteger(const std::string& text) {
  const text::ParsedInt parsed = text::ParseInt(text);
  // A number too large for the type is refused rather than passed on as some other value.
  if (!parsed.Ok || parsed.Overflow || parsed.End != text.size() || text.empty() ||
      text::IsSpace(text[0]))
    return std::nullopt;
  return parsed.Value;
}

namespace {

// The texts between the commas of `text`: one more than there are commas.
std::vector<std::string> CommaSeparated(const std::string& text) {
  // Empty parts are kept: 1,,2 gives three parts and an empty text gives one. The number lists
  // rely on this to refuse a doubled or trailing comma, since an empty part is not a number.
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // After the last comma the length is computed from npos and is far too large, and substr then
    // stops at the end of the text. start is at most the size of the text, even after a trailing
    // comma, so substr does not throw.
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

}  // namespace

// One bad part refuses the whole list. A list that is returned holds at least one value, but its
// length is for the caller to check.
std::optional<std::vector<double>> RealList(const std::string& text) {
  std::vector<double> values;
  for (const std::string& part : CommaSeparated(text)) {
    auto value = StrictReal(part);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

// Unlike RealList, also refuses a list of another length, so callers may index up to count - 1
// once they have a result.
std::optional<std::vector<long long>> IntegerList(const std::string& text, std::size_t count) {
  std::vector<long long> values;
  for (const std::string& part : CommaSeparated(text)) {
    auto value = StrictInteger(part);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

std::optional<BatchCommandLine> ParseBatchCommandLine(const std::vector<std::string>& args,
                                                      std::string& error) {
  BatchCommandLine line;
  // Points into line.Actions, whose elements may move when one is added, so it is set again after
  // every push_back. Null means that no action has been named yet.
  BatchAction* current = nullptr;
  // Declared outside the loop because the operands after "--" are read by a second loop that goes
  // on from the same place. When there is no "--", i has reached the end and that loop does
  // nothing.
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      if (!current) {
        error = "-- must follow an action: the arguments after it are its operands";
        return std::nullopt;
      }
      // Steps over the "--" itself, which would otherwise become the first operand.
      ++i;
      break;
    }
    // Returns at once, before the operands are counted, so that extract --help works with nothing
    // else given. A fault further left has already been reported by then; what stands to the right
    // is not read.
    if (arg == "--help" || arg == "-h") {
      line.Help = true;
      line.HelpTopic = current ? current->Name : "";
      return line;
    }
    if (arg == "--version") {
      line.Version = true;
      return line;
    }
    // The options of the whole program are recognised anywhere on the line, also between the
    // operands of an action, and do not end that action.
    if (arg == "--quiet" || arg == "-q") {
      line.Quiet = true;
      continue;
    }
    if (arg == "--strict") {
      line.Strict = true;
      continue;
    }
    if (arg == "--threads") {
      // With nothing after --threads the text is empty, which StrictInteger refuses, so a missing
      // count and a wrong one share the message below.
      const std::string count = i + 1 < args.size() ? args[++i] : std::string();
      const auto threads = StrictInteger(count);
      if (!threads || *threads < 1 || *threads > MostThreads) {
        error = "--threads needs a whole number from 1 to " + text::FormatInt(MostThreads) +
                ", not \"" + count + "\"";
        return std::nullopt;
      }
      line.Threads = static_cast<int>(*threads);
      continue;
    }
    // Tested before operands, so a file named like an action starts a new action: in open-dem info
    // --as m2 the word info is not the path. Such a name must follow "--" or be written ./info. An
    // option's value is not affected, being taken together with its option further down.
    if (FindRule(arg)) {
      line.Actions.push_back({arg, {}, {}});
      current = &line.Actions.back();
      continue;
    }
    if (!current) {
      error = arg.rfind("-", 0) == 0 ? "unknown option " + arg
                                     : "unknown action \"" + arg + "\" (see --help)";
      return std::nullopt;
    }
    const ActionRule& rule = *FindRule(current->Name);
    // Only two dashes followed by something make an option. An argument with a single dash falls
    // through to the operands, which lets locate -5,10 take a negative coordinate.
    if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
      if (rule.Flags.count(arg)) {
        // The empty value only marks the flag as present; it is read with Has, not with Get.
        current->Options[arg] = "";
        continue;
      }
      if (!rule.Options.count(arg)) {
        error = current->Name + ": unknown option " + arg;
        return std::nullopt;
      }
      if (i + 1 >= args.size()) {
        error = current->Name + ": " + arg + " needs a value";
        return std::nullopt;
      }
      // The next argument is the value whatever it looks like, so --xmin -120 works, and a
      // forgotten value swallows the option after it. An option given twice keeps the later value.
      current->Options[arg] = args[++i];
      continue;
    }
    if (!AddOperand(*current, arg, error)) return std::nullopt;
  }
  // After "--" every argument is an operand, even one that looks like an option or an action.
  for (; i < args.size(); ++i)
    if (!AddOperand(*current, args[i], error)) return std::nullopt;
  // Also reached when only options of the whole program were given, such as --quiet alone.
  if (line.Actions.empty()) {
    error = "no action given (see --help)";
    return std::nullopt;
  }
  // Done after the whole line is read, because the options of an action may stand before or after
  // its operands.
  for (const BatchAction& action : line.Actions) {
    const ActionRule& rule = *FindRule(action.Name);
    // Has to come before CheckAction, which reads the first operand of several actions without
    // testing that it exists.
    if (action.Operands.size() != OperandCount(action)) {
      error = action.Name + ": usage: " + rule.Usage;
      return std::nullopt;
    }
    error = CheckAction(action);
    if (!error.empty()) return std::nullopt;
  }
  return line;
}

std::string BatchHelp(const std::string& topic) {
  // An empty topic matches no action and so leads to the general text; HelpTopic is empty when
  // --help comes before any action.
  if (const ActionRule* rule = FindRule(topic))
    return std::string("usage: quarrix-batch ") + rule->Usage + "\n\n" + rule->Help + "\n";
  std::string help =
      "usage: quarrix-batch [--quiet] [--strict] [--threads N] ACTION [OPTIONS] [ACTION [OPTIONS] ...]\n\n"
      "Runs the commands of Quarrix without a window, answering each dialog from the options.\n"
      "Actions run in order in one process, as a person would work through them.\n\nActions:\n";
  for (const auto& rule : Rules()) help += std::string("  ") + rule.Usage + "\n";
  help +=
      "\n  --quiet   no progress on standard error\n"
      "  --strict  every CAUTION message is an error\n"
      "  --threads N  the work on cells is spread over N processors (by default the number in\n"
      "            QUARRIX_THREADS, else all of them); the files written are the same for any N\n"
      "  --help    this text; ACTION --help tells more of one action\n"
      "  --version the version of the program\n"
      "  --        the end of the options: every argument after it is an operand of the\n"
      "            action before it, even one named like an action or an option\n\n"
      "Exit codes: 0 done, 1 an ERROR message (written to standard error), 2 a fault in the\n"
      "command line or a dialog that the options do not answer.\n";
  return help;
}
