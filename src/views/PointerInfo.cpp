/*
 * Formats what lies under the pointer, or inside a zone of cells, as short texts: cell position,
 * colour, altitude, map coordinates, latitude and longitude. The map texts turn cells into
 * coordinates with CellCentre or ZoneExtent and choose their decimals from the cell size, while
 * the latitude/longitude texts take degrees the caller has already computed. Nothing is kept
 * between calls, so no order of calls is needed.
 */
#include "views/PointerInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "formats/TextNumbers.h"

namespace {

// The decimals of the shortest fixed-point text that reads back as `value`.
int DecimalsOf(double value) {
  // Fixed notation of a very large or very small double runs past 300 characters, hence the long
  // buffer.
  char digits[400];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  if (error != std::errc()) return 0;
  const char* point = std::find(digits, end, '.');
  // 12.5 gives 1 and 30 gives 0, as to_chars writes no point for a whole number.
  return point == end ? 0 : static_cast<int>(end - point - 1);
}

std::string Field(std::int64_t value, std::size_t width) {
  return text::PadLeft(text::FormatInt(value), width);
}

}  // namespace

ColorParts SplitColor(platform::Color color) {
  ColorParts parts;
  // Red is the lowest byte: 0x102030 gives red 48, green 32 and blue 16.
  parts.Red = color % 256;
  parts.Green = (color >> 8) % 256;
  parts.Blue = color >> 16;
  return parts;
}

std::string PointerPositionText(CellPosition cell) {
  return "Line: " + Field(cell.Line, 5) + "  Column: " + Field(cell.Column, 5) + " ";
}

std::string PointerColorText(platform::Color color) {
  const ColorParts parts = SplitColor(color);
  // The invalid colour splits into three equal parts and so reads as a gray tone of -1.
  if (parts.Red == parts.Green && parts.Green == parts.Blue)
    return "Gray Tone : " + Field(parts.Red, 4) + " ";
  return "R:" + Field(parts.Red, 4) + " G:" + Field(parts.Green, 4) + " B:" + Field(parts.Blue, 4) +
         "  ";
}

std::string PointerAltitudeText(double altitude) {
  return "Altitude: " + text::PadLeft(text::FormatFixed(altitude, 3), 5) + " ";
}

std::string LinesAndColumnsText(RasterSize size) {
  return text::FormatInt(size.Lines) + " lines x " + text::FormatInt(size.Columns) + " columns";
}

std::string NoDataAltitudeText() { return "Altitude: no data "; }

MapPoint CellCentre(const MapPlace& place, CellPosition cell) {
  return {place.Left + (cell.Column + 0.5) * place.CellWidth,
          place.Top - (cell.Line + 0.5) * place.CellHeight};
}

std::string MapPositionText(const MapPlace& place, CellPosition cell) {
  // Centres lie half a cell from the edges, so a cell 25 wide needs the one decimal of 12.5; the
  // cap keeps a width like 1/3 from filling the text with digits.
  const int xDecimals = std::min(9, DecimalsOf(place.CellWidth / 2));
  const int yDecimals = std::min(9, DecimalsOf(place.CellHeight / 2));
  const MapPoint centre = CellCentre(place, cell);
  return "X: " + text::FormatFixed(centre.X, xDecimals) + "  Y: " + text::FormatFixed(centre.Y, yDecimals) +
         " ";
}

MapExtent ZoneExtent(const MapPlace& place, const ZoneFrame& zone) {
  return {place.Left + zone.FirstColumn * place.CellWidth, place.Top - (zone.LastLine + 1.0) * place.CellHeight,
          place.Left + (zone.LastColumn + 1.0) * place.CellWidth, place.Top - zone.FirstLine * place.CellHeight};
}

std::string ZoneExtentText(const MapPlace& place, const ZoneFrame& zone) {
  const int xDecimals = std::min(9, DecimalsOf(place.CellWidth));
  const int yDecimals = std::min(9, DecimalsOf(place.CellHeight));
  const MapExtent extent = ZoneExtent(place, zone);
  auto x = [xDecimals](double value) { return text::FormatFixed(value, xDecimals); };
  auto y = [yDecimals](double value) { return text::FormatFixed(value, yDecimals); };
  return "X: " + x(extent.XMin) + " to " + x(extent.XMax) + "  Y: " + y(extent.YMin) + " to " + y(extent.YMax);
}

namespace {

// 8°01'12.12" and the hemisphere's letter, the seconds rounded to hundredths.
std::string DegreesMinutesSeconds(double degrees, char positive, char negative) {
  // Rounding comes before the split so that a carry reaches minutes and degrees: 7.9999999 becomes
  // 2880000 hundredths and reads 8 degrees, 0 minutes, 0 seconds, not 60 seconds.
  const auto hundredths = static_cast<std::int64_t>(std::llround(std::fabs(degrees) * 360000));
  const std::int64_t whole = hundredths / 360000;
  const std::int64_t minutes = hundredths / 6000 % 60;
  const std::int64_t seconds = hundredths % 6000;
  auto twoDigits = [](std::int64_t value) {
    std::string digits = value < 10 ? "0" : "";
    digits += text::FormatInt(value);
    return digits;
  };
  // The sign was dropped before rounding and returns as the letter; zero takes the positive one.
  return text::FormatInt(whole) + "\xC2\xB0" + twoDigits(minutes) + "'" + twoDigits(seconds / 100) + "." +
         twoDigits(seconds % 100) + "\" " + (degrees < 0 ? negative : positive);
}

// A latitude (hemisphere letters N and S) or a longitude (E and W) as the notation writes it.
std::string AngleText(double degrees, char positive, char negative, AngleNotation notation) {
  if (notation == AngleNotation::DegreesMinutesSeconds) return DegreesMinutesSeconds(degrees, positive, negative);
  // Decimal degrees keep their minus sign, so the letters go unused here.
  return text::FormatFixed(degrees, 6);
}

}  // namespace

std::string LatitudeLongitudeText(double latitude, double longitude, AngleNotation notation) {
  return "Lat: " + AngleText(latitude, 'N', 'S', notation) + "  Long: " + AngleText(longitude, 'E', 'W', notation) +
         " ";
}

std::string ZoneLatitudeLongitudeText(const MapExtent& degrees, AngleNotation notation) {
  return "Lat: " + AngleText(degrees.YMin, 'N', 'S', notation) + " to " +
         AngleText(degrees.YMax, 'N', 'S', notation) + "  Long: " + AngleText(degrees.XMin, 'E', 'W', notation) +
         " to " + AngleText(degrees.XMax, 'E', 'W', notation);
}

std::string NoLatitudeLongitudeText(const std::string& why) { return "Lat/Long: " + why + " "; }

std::string RasterSizeText(RasterSize size) { return "Image Size: " + LinesAndColumnsText(size) + "  "; }
