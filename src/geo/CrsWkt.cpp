#include "geo/CrsWkt.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A node of WKT: KEYWORD[value, value, NODE[...], ...]. Values are kept as written, quoted
// texts without their quotes.
struct WktNode {
  std::string Keyword;
  std::vector<std::string> Values;
  std::vector<WktNode> Children;

  const WktNode* Child(std::initializer_list<std::string_view> keywords) const {
    for (const WktNode& child : Children)
      for (std::string_view keyword : keywords)
        if (child.Keyword == keyword) return &child;
    return nullptr;
  }
};

// Nodes are not nested deeper than this: a deeper text is refused rather than read.
constexpr int MostDepth = 64;

class WktParser {
 public:
  explicit WktParser(std::string_view text) : text_(text) {}

  bool ParseNode(WktNode& node, int depth = 0) {
    if (depth > MostDepth) return false;
    SkipSpace();
    const std::size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_'))
      ++at_;
    if (at_ == start) return false;
    node.Keyword = Upper(text_.substr(start, at_ - start));
    SkipSpace();
    if (at_ >= text_.size() || (text_[at_] != '[' && text_[at_] != '(')) return false;
    const char close = text_[at_] == '[' ? ']' : ')';
    ++at_;
    for (;;) {
      SkipSpace();
      if (at_ >= text_.size()) return false;
      if (text_[at_] == close) {
        ++at_;
        return true;
      }
      if (!ParseItem(node, depth)) return false;
      SkipSpace();
      if (at_ < text_.size() && text_[at_] == ',') ++at_;
      else if (at_ >= text_.size() || text_[at_] != close) return false;
    }
  }

 private:
  bool ParseItem(WktNode& node, int depth) {
    if (text_[at_] == '"') {
      std::string value;
      ++at_;
      for (;;) {
        if (at_ >= text_.size()) return false;
        if (text_[at_] == '"') {
          // a doubled quote stands for one
          if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
            value += '"';
            at_ += 2;
            continue;
          }
          ++at_;
          break;
        }
        value += text_[at_++];
      }
      node.Values.push_back(std::move(value));
      return true;
    }
    // A keyword followed by a bracket opens a node; anything else up to a comma or a bracket
    // is a value (a number, or an enumeration such as "north").
    std::size_t end = at_;
    while (end < text_.size() && text_[end] != ',' && text_[end] != '[' && text_[end] != '(' &&
           text_[end] != ']' && text_[end] != ')')
      ++end;
    if (end < text_.size() && (text_[end] == '[' || text_[end] == '(')) {
      node.Children.emplace_back();
      return ParseNode(node.Children.back(), depth + 1);
    }
    std::string_view value = text_.substr(at_, end - at_);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
    node.Values.emplace_back(value);
    at_ = end;
    return true;
  }

  void SkipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }

  static std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

bool ParseNumber(const std::string& text, double& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last && std::isfinite(value);
}

// The number of value `index` of a node, or `otherwise`.
double NumberOf(const WktNode& node, std::size_t index, double otherwise) {
  double value = 0;
  if (index < node.Values.size() && ParseNumber(node.Values[index], value)) return value;
  return otherwise;
}

// The first node of the keywords at any depth, in the order of the text.
const WktNode* Find(const WktNode& node, std::initializer_list<std::string_view> keywords) {
  for (std::string_view keyword : keywords)
    if (node.Keyword == keyword) return &node;
  for (const WktNode& child : node.Children)
    if (const WktNode* found = Find(child, keywords)) return found;
  return nullptr;
}

// The horizontal CRS of a compound or bound CRS; the CRS itself otherwise.
const WktNode* HorizontalCrs(const WktNode& node) {
  if (node.Keyword == "COMPD_CS" || node.Keyword == "COMPOUNDCRS") {
    if (node.Children.empty()) return nullptr;
    return HorizontalCrs(node.Children.front());
  }
  if (node.Keyword == "BOUNDCRS") {
    const WktNode* source = node.Child({"SOURCECRS"});
    if (!source || source->Children.empty()) return nullptr;
    return HorizontalCrs(source->Children.front());
  }
  return &node;
}

bool IsGeographic(const WktNode& crs) {
  const std::string& keyword = crs.Keyword;
  if (keyword == "GEOGCS" || keyword == "GEOGCRS" || keyword == "GEOGRAPHICCRS") return true;
  if (keyword == "GEODCRS" || keyword == "GEODETICCRS") {
    // A geodetic CRS is geographic with an ellipsoidal coordinate system (geocentric with a
    // Cartesian one).
    const WktNode* cs = crs.Child({"CS"});
    return cs && !cs->Values.empty() && (cs->Values[0] == "ellipsoidal" || cs->Values[0] == "Ellipsoidal");
  }
  return false;
}

bool IsCrs(const WktNode& crs) {
  for (std::string_view keyword : {"PROJCS", "PROJCRS", "PROJECTEDCRS", "LOCAL_CS", "ENGCRS",
                                   "ENGINEERINGCRS", "GEOCCS", "VERT_CS", "VERTCRS"})
    if (crs.Keyword == keyword) return true;
  return crs.Keyword == "GEODCRS" || crs.Keyword == "GEODETICCRS" || IsGeographic(crs);
}

// The ellipsoid of the CRS: its axis in meters (WKT 2 may give it in another length unit) and
// its inverse flattening.
Ellipsoid EllipsoidOf(const WktNode& crs) {
  const WktNode* ellipsoid = Find(crs, {"SPHEROID", "ELLIPSOID"});
  if (!ellipsoid) return Ellipsoid::Wgs84();
  const double axis = NumberOf(*ellipsoid, 1, 0);
  const double inverseFlattening = NumberOf(*ellipsoid, 2, -1);
  if (!(axis > 0) || inverseFlattening < 0) return Ellipsoid::Wgs84();
  double metersPerUnit = 1;
  if (const WktNode* unit = ellipsoid->Child({"LENGTHUNIT", "UNIT"}))
    metersPerUnit = NumberOf(*unit, 1, 1);
  if (!(metersPerUnit > 0)) metersPerUnit = 1;
  return Ellipsoid::FromInverseFlattening(axis * metersPerUnit, inverseFlattening);
}

// Degrees per angular unit of a geographic CRS: its UNIT (WKT 1) or ANGLEUNIT (WKT 2), whose
// factor is in radians.
double DegreesPerUnitOf(const WktNode& crs) {
  const WktNode* unit = crs.Child({"UNIT", "ANGLEUNIT"});
  if (const WktNode* axis = crs.Child({"AXIS"}); !unit && axis) unit = axis->Child({"ANGLEUNIT"});
  if (!unit) unit = Find(crs, {"ANGLEUNIT"});
  if (!unit) return 1;
  const double radians = NumberOf(*unit, 1, 0);
  if (!(radians > 0)) return 1;
  const double degrees = radians * 180 / std::numbers::pi;
  // The factor of a degree as written (0.0174532925199433) is a degree.
  return std::fabs(degrees - 1) < 1e-12 ? 1.0 : degrees;
}

}  // namespace

CrsWktFacts ReadCrsWkt(std::string_view wkt) {
  CrsWktFacts facts;
  WktNode root;
  if (!WktParser(wkt).ParseNode(root)) return facts;
  const WktNode* crs = HorizontalCrs(root);
  if (!crs || !IsCrs(*crs)) return facts;
  facts.Read = true;
  facts.Geographic = IsGeographic(*crs);
  facts.Shape = EllipsoidOf(*crs);
  if (facts.Geographic) facts.DegreesPerUnit = DegreesPerUnitOf(*crs);
  return facts;
}
