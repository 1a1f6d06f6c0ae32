/*
 * Holds the constant data behind validation and pattern building: accepted character sets,
 * full-ASCII translations, and the bar pattern of each symbol. Some tables are searched by
 * character, while others are indexed directly by digit, ASCII code or symbol value, so in those
 * the order of rows is itself data. In the patterns letters are bars and digits are spaces. A
 * translation table feeds a pattern table: each character it produces must have a row there, since
 * the builders silently leave out what they cannot find.
 */
#include "runtime/barcode/barcode1d_tables.h"

#include <string>

namespace qdx {

// Lower case is listed although tabla_39 has rows for capitals only, so such text must be
// upper-cased or translated before Code39 builds it; otherwise the letters would drop out.
const TAnsiCharSet ValidFullCode39(" $%*+-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                   "abcdefghijklmnopqrstuvwxyz");
// These are the first 43 symbols of tabla_93. The four brackets that follow them there are shift
// symbols, not text, and so are not listed.
const TAnsiCharSet ValidCode93(" $%+-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
// The letters A to D are left out because they are start and stop symbols, which Codabar adds by
// itself.
const TAnsiCharSet ValidCodabar("$+-./0123456789:");
// Each of these has a row in tabla_Code11; the remaining row there is the start and stop symbol,
// which no text character stands for.
const TAnsiCharSet ValidCode11("-0123456789");
// Digits and capitals lie in both column a and column b of Code128Table, at the same row.
const std::string_view ValidCode128AB = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Like the digits and capitals, these symbols have the same row in columns a and b, so either code
// set can write them. Lower case and control characters are absent because they belong to one
// column only.
const std::string_view ValidCode128ABSymbols = " !\"#$%&()*+,-./:;<=>?@[\\]^_";
// Laid out by code from 0xA0, 96 characters in all, with a plain space in the places of 0xA0 and
// 0xAD. A hex escape takes in every hex digit after it, so a plain digit or a letter from A to F
// must not be put straight behind one.
const std::string_view ValidCode128E =
    " \xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC \xAE\xAF"
    "\xB0\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF"
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
    "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF"
    "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
    "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF";

// Built from a constant defined above it. Objects in one source file are initialised in order of
// definition, so the character lists have to stay ahead of the sets that use them.
const TAnsiCharSet Code128ExtendedSet(ValidCode128E);
// The views are copied into std::string first because two string_views cannot be joined with +
// directly.
const TAnsiCharSet Ean128AutoSet(std::string(ValidCode128AB) + std::string(ValidCode128ABSymbols),
                                 32, 127);
// Takes the same lists as Ean128AutoSet and adds the extended characters, so text with accented
// letters can pass here and not there.
const TAnsiCharSet Code128AutoSet(std::string(ValidCode128AB) + std::string(ValidCode128ABSymbols) +
                                      std::string(ValidCode128E),
                                  32, 127);

// Each row has nine elements, five bars and four spaces, three of them wide, and ends in a bar, so
// Code39 adds the gap. The last field is the check value, not the position: '*' has none (-1) and
// sits before '$', which is at position 40 with value 39. Code that needs a value must read the
// field.
const std::array<TCode39, 44> tabla_39 = {{
    {'0', "N1N6M1M1N", 0},  {'1', "M1N6N1N1M", 1},  {'2', "N1M6N1N1M", 2},  {'3', "M1M6N1N1N", 3},
    {'4', "N1N6M1N1M", 4},  {'5', "M1N6M1N1N", 5},  {'6', "N1M6M1N1N", 6},  {'7', "N1N6N1M1M", 7},
    {'8', "M1N6N1M1N", 8},  {'9', "N1M6N1M1N", 9},  {'A', "M1N1N6N1M", 10}, {'B', "N1M1N6N1M", 11},
    {'C', "M1M1N6N1N", 12}, {'D', "N1N1M6N1M", 13}, {'E', "M1N1M6N1N", 14}, {'F', "N1M1M6N1N", 15},
    {'G', "N1N1N6M1M", 16}, {'H', "M1N1N6M1N", 17}, {'I', "N1M1N6M1N", 18}, {'J', "N1N1M6M1N", 19},
    {'K', "M1N1N1N6M", 20}, {'L', "N1M1N1N6M", 21}, {'M', "M1M1N1N6N", 22}, {'N', "N1N1M1N6M", 23},
    {'O', "M1N1M1N6N", 24}, {'P', "N1M1M1N6N", 25}, {'Q', "N1N1N1M6M", 26}, {'R', "M1N1N1M6N", 27},
    {'S', "N1M1N1M6N", 28}, {'T', "N1N1M1M6N", 29}, {'U', "M6N1N1N1M", 30}, {'V', "N6M1N1N1M", 31},
    {'W', "M6M1N1N1N", 32}, {'X', "N6N1M1N1M", 33}, {'Y', "M6N1M1N1N", 34}, {'Z', "N6M1M1N1N", 35},
    {'-', "N6N1N1M1M", 36}, {'.', "M6N1N1M1N", 37}, {' ', "N6M1N1M1N", 38}, {'*', "N6N1M1M1N", -1},
    {'$', "N6N6N6N1N", 39}, {'/', "N6N6N1N6N", 40}, {'+', "N6N1N6N6N", 41}, {'%', "N1N6N6N6N", 42},
}};

// Indexed by ASCII code: 'a', 97, gives "+A". The shift characters '$', '%', '/' and '+' are
// themselves written as pairs ("/D", "/E", "/O", "/K"), so a literal one cannot be read as the
// start of another pair. Every character produced here has a row in tabla_39.
const std::array<std::string_view, 128> tabla_39ex = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "/M", "/N", "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

// Indexed by ASCII code like tabla_39ex, but the shifts are the symbols '[', ']', '{' and '}' of
// tabla_93. That leaves '$', '%', '+', '-', '.' and '/' free to stand for themselves, while a
// literal bracket becomes a pair: '[' gives "]K".
const std::array<std::string_view, 128> tabla_93Ex = {
    "]U", "[A", "[B", "[C", "[D", "[E", "[F", "[G", "[H", "[I", "[J", "[K", "[L", "[M", "[N", "[O",
    "[P", "[Q", "[R", "[S", "[T", "[U", "[V", "[W", "[X", "[Y", "[Z", "]A", "]B", "]C", "]D", "]E",
    " ",  "{A", "{B", "{C", "$",  "%",  "{F", "{G", "{H", "{I", "{J", "+",  "{L", "-",  ".",  "/",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "{Z", "]F", "]G", "]H", "]I", "]J",
    "]V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "]K", "]L", "]M", "]N", "]O",
    "]W", "}A", "}B", "}C", "}D", "}E", "}F", "}G", "}H", "}I", "}J", "}K", "}L", "}M", "}N", "}O",
    "}P", "}Q", "}R", "}S", "}T", "}U", "}V", "}W", "}X", "}Y", "}Z", "]P", "]Q", "]R", "]S", "]T",
};

// The position is the symbol value used in the modulo 47 check sums, so rows must not be moved:
// 'A' is 10, '%' is 42 and the four shifts are 43 to 46. Every row is three bars and three spaces
// adding up to nine modules, such as "N3N1N2", 1 + 3 + 1 + 1 + 1 + 2, and ends in a space, so no
// gap is needed.
const std::array<TCode93, 47> tabla_93 = {{
    {'0', "N3N1N2"}, {'1', "N1N2N3"}, {'2', "N1N3N2"}, {'3', "N1N4N1"}, {'4', "N2N1N3"},
    {'5', "N2N2N2"}, {'6', "N2N3N1"}, {'7', "N1N1N4"}, {'8', "N3N2N1"}, {'9', "N4N1N1"},
    {'A', "D1N1N3"}, {'B', "D1N2N2"}, {'C', "D1N3N1"}, {'D', "D2N1N2"}, {'E', "D2N2N1"},
    {'F', "D3N1N1"}, {'G', "N1D1N3"}, {'H', "N1D2N2"}, {'I', "N1D3N1"}, {'J', "N2D1N2"},
    {'K', "N3D1N1"}, {'L', "N1N1D3"}, {'M', "N1N2D2"}, {'N', "N1N3D1"}, {'O', "N2N1D2"},
    {'P', "N3N1D1"}, {'Q', "D1D1N2"}, {'R', "D1D2N1"}, {'S', "D1N1D2"}, {'T', "D1N2D1"},
    {'U', "D2N1D1"}, {'V', "D2D1N1"}, {'W', "N1D1D2"}, {'X', "N1D2D1"}, {'Y', "N2D1D1"},
    {'Z', "N2T1N1"}, {'-', "N2N1T1"}, {'.', "T1N1N2"}, {' ', "T1N2N1"}, {'$', "T2N1N1"},
    {'/', "N1D1T1"}, {'+', "N1T1D1"}, {'%', "D1N1T1"}, {'[', "N2N2D1"}, {']', "T1D1N1"},
    {'{', "T1N1D1"}, {'}', "N2D2N1"},
}};

// Searched by character, so order does not matter. Rows have seven elements and end in a bar.
// Digits, '-' and '$' have two wide elements and the others three, so symbols differ in width: at
// factor 2.5, 5 + 5 = 10 modules against 4 + 7.5 = 11.5.
const std::array<TCodabar, 20> tabla_cb = {{
    {'1', "N1N1M6N"}, {'2', "N1N6N1M"}, {'3', "M6N1N1N"}, {'4', "N1M1N6N"}, {'5', "M1N1N6N"},
    {'6', "N6N1N1M"}, {'7', "N6N1M1N"}, {'8', "N6M1N1N"}, {'9', "M1N6N1N"}, {'0', "N1N1N6M"},
    {'-', "N1N6M1N"}, {'$', "N1M6N1N"}, {':', "M1N1M1M"}, {'/', "M1M1N1M"}, {'.', "M1M1M1N"},
    {'+', "N1M1M1M"}, {'A', "N1M6N6N"}, {'B', "N6N6N1M"}, {'C', "N1N6N6M"}, {'D', "N1N6M6N"},
}};

// Indexed by digit. Each row fills seven modules, opens with a space and ends in a bar, which
// suits the digits left of the centre guard.
const std::array<std::string_view, 10> tabla_EAN_A = {"3D1N", "2D2N", "2N2D", "1W1N", "1N3D",
                                                      "1D3N", "1N1W", "1T1D", "1D1T", "3N1D"};

// Each row is the tabla_EAN_C row of the same digit read backwards. UpcE relies on this and
// reverses that table instead of using this one, so the two must be changed together.
const std::array<std::string_view, 10> tabla_EAN_B = {"1N2T", "1D2D", "2D1D", "1N4N", "2T1N",
                                                      "1T2N", "4N1N", "2N3N", "3N2N", "2N1T"};

// The widths of tabla_EAN_A with bars and spaces exchanged: 0 is 3-2-1-1 in both, "3D1N" there and
// "T2N1" here. Rows open with a bar because the centre guard ends in a space.
const std::array<std::string_view, 10> tabla_EAN_C = {"T2N1", "D2D1", "D1D2", "N4N1", "N1T2",
                                                      "N2T1", "N1N4", "N3N2", "N2N3", "T1N2"};

// Indexed by the leading digit, with one letter for each of the six digits after it. Row 0 is all
// A; each other row mixes three A and three B.
const std::array<std::string_view, 10> tabla_Par_EAN13 = {"AAAAAA", "AABABB", "AABBAB", "AABBBA",
                                                          "ABAABB", "ABBAAB", "ABBBAA", "ABABAB",
                                                          "ABABBA", "ABBABA"};

// Indexed by the check digit. 'E' stands for the reversed C row and 'O' for the A row, three of
// each in every row.
const std::array<std::string_view, 10> tabla_UPC_E = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE",
                                                      "EOEEOO", "EOOEEO", "EOOOEE", "EOEOEO",
                                                      "EOEOOE", "EOOEOE"};

// '1' marks a wide element, exactly two in each row. The rows hold no bars or spaces themselves:
// the three 2 of 5 builders decide which elements carry them.
const std::array<std::string_view, 10> tabla_2_5 = {"00110", "10001", "01001", "11000", "00101",
                                                    "10100", "01100", "00011", "10010", "01010"};

// Here 'D' and '2' are the wide elements, and 'M' and '6' the narrow ones, since CheckFactor holds
// the factor at 1. Rows end in a bar, so Code11 adds the gap between symbols.
const std::array<std::string_view, 12> tabla_Code11 = {"M6M6D", "D6M6D", "M2M6D", "D2M6M",
                                                       "M6D6D", "D6D6M", "M2D6M", "M6M2D",
                                                       "D6M2M", "D6M6M", "M6D2M", "M6D6M"};

// Each digit is four binary places, highest first: "M2" is a 0, narrow bar and wide space, and
// "D6" is a 1, wide bar and narrow space. So 5, 0101, is "M2D6M2D6".
const std::array<std::string_view, 10> tabla_MSI = {"M2M2M2M2", "M2M2M2D6", "M2M2D6M2", "M2M2D6D6",
                                                    "M2D6M2M2", "M2D6M2D6", "M2D6D6M2", "M2D6D6D6",
                                                    "D6M2M2M2", "D6M2M2D6"};

// Height carries the data, not width: 'N' is a full bar and 'A' a short one, both one module wide,
// and each digit has exactly two full bars. The spaces are all '6', so the wide factor sets the
// distance between bars.
const std::array<std::string_view, 10> tabla_PostNet = {
    "N6N6A6A6A6", "A6A6A6N6N6", "A6A6N6A6N6", "A6A6N6N6A6", "A6N6A6A6N6",
    "A6N6A6N6A6", "A6N6N6A6A6", "N6A6A6A6N6", "N6A6A6N6A6", "N6A6N6A6A6"};

// Column b holds DEL at value 95, as the symbology defines it, so that a DEL the validation
// accepts is not written as a space.
const std::array<TCode128, 103> Code128Table = {{
    {' ', ' ', ' ', "00", "D1D2D2"},       {'!', '!', '\xA1', "01", "D2D1D2"},
    {'"', '"', '\xA2', "02", "D2D2D1"},    {'#', '#', '\xA3', "03", "N2N2D3"},
    {'$', '$', '\xA4', "04", "N2N3D2"},    {'%', '%', '\xA5', "05", "N3N2D2"},
    {'&', '&', '\xA6', "06", "N2D2N3"},    {'\'', '\'', '\xA7', "07", "N2D3N2"},
    {'(', '(', '\xA8', "08", "N3D2N2"},    {')', ')', '\xA9', "09", "D2N2N3"},
    {'*', '*', '\xAA', "10", "D2N3N2"},    {'+', '+', '\xAB', "11", "D3N2N2"},
    {',', ',', '\xAC', "12", "N1D2T2"},    {'-', '-', '\xAD', "13", "N2D1T2"},
    {'.', '.', '\xAE', "14", "N2D2T1"},    {'/', '/', '\xAF', "15", "N1T2D2"},
    {'0', '0', '\xB0', "16", "N2T1D2"},    {'1', '1', '\xB1', "17", "N2T2D1"},
    {'2', '2', '\xB2', "18", "D2T2N1"},    {'3', '3', '\xB3', "19", "D2N1T2"},
    {'4', '4', '\xB4', "20", "D2N2T1"},    {'5', '5', '\xB5', "21", "D1T2N2"},
    {'6', '6', '\xB6', "22", "D2T1N2"},    {'7', '7', '\xB7', "23", "T1D1T1"},
    {'8', '8', '\xB8', "24", "T1N2D2"},    {'9', '9', '\xB9', "25", "T2N1D2"},
    {':', ':', '\xBA', "26", "T2N2D1"},    {';', ';', '\xBB', "27", "T1D2N2"},
    {'<', '<', '\xBC', "28", "T2D1N2"},    {'=', '=', '\xBD', "29", "T2D2N1"},
    {'>', '>', '\xBE', "30", "D1D1D3"},    {'?', '?', '\xBF', "31", "D1D3D1"},
    {'@', '@', '\xC0', "32", "D3D1D1"},    {'A', 'A', '\xC1', "33", "N1N3D3"},
    {'B', 'B', '\xC2', "34", "N3N1D3"},    {'C', 'C', '\xC3', "35", "N3N3D1"},
    {'D', 'D', '\xC4', "36", "N1D3N3"},    {'E', 'E', '\xC5', "37", "N3D1N3"},
    {'F', 'F', '\xC6', "38", "N3D3N1"},    {'G', 'G', '\xC7', "39", "D1N3N3"},
    {'H', 'H', '\xC8', "40", "D3N1N3"},    {'I', 'I', '\xC9', "41", "D3N3N1"},
    {'J', 'J', '\xCA', "42", "N1D1T3"},    {'K', 'K', '\xCB', "43", "N1D3T1"},
    {'L', 'L', '\xCC', "44", "N3D1T1"},    {'M', 'M', '\xCD', "45", "N1T1D3"},
    {'N', 'N', '\xCE', "46", "N1T3D1"},    {'O', 'O', '\xCF', "47", "N3T1D1"},
    {'P', 'P', '\xD0', "48", "T1T1D1"},    {'Q', 'Q', '\xD1', "49", "D1N3T1"},
    {'R', 'R', '\xD2', "50", "D3N1T1"},    {'S', 'S', '\xD3', "51", "D1T1N3"},
    {'T', 'T', '\xD4', "52", "D1T3N1"},    {'U', 'U', '\xD5', "53", "D1T1T1"},
    {'V', 'V', '\xD6', "54", "T1N1D3"},    {'W', 'W', '\xD7', "55", "T1N3D1"},
    {'X', 'X', '\xD8', "56", "T3N1D1"},    {'Y', 'Y', '\xD9', "57", "T1D1N3"},
    {'Z', 'Z', '\xDA', "58", "T1D3N1"},    {'[', '[', '\xDB', "59", "T3D1N1"},
    {'\\', '\\', '\xDC', "60", "T1W1N1"},  {']', ']', '\xDD', "61", "D2N4N1"},
    {'^', '^', '\xDE', "62", "W3N1N1"},    {'_', '_', '\xDF', "63", "N1N2D4"},
    {'\x00', '`', '\xE0', "64", "N1N4D2"}, {'\x01', 'a', '\xE1', "65", "N2N1D4"},
    {'\x02', 'b', '\xE2', "66", "N2N4D1"}, {'\x03', 'c', '\xE3', "67", "N4N1D2"},
    {'\x04', 'd', '\xE4', "68", "N4N2D1"}, {'\x05', 'e', '\xE5', "69", "N1D2N4"},
    {'\x06', 'f', '\xE6', "70", "N1D4N2"}, {'\x07', 'g', '\xE7', "71", "N2D1N4"},
    {'\x08', 'h', '\xE8', "72", "N2D4N1"}, {'\x09', 'i', '\xE9', "73", "N4D1N2"},
    {'\x0A', 'j', '\xEA', "74", "N4D2N1"}, {'\x0B', 'k', '\xEB', "75", "D4N2N1"},
    {'\x0C', 'l', '\xEC', "76", "D2N1N4"}, {'\x0D', 'm', '\xED', "77", "W1T1N1"},
    {'\x0E', 'n', '\xEE', "78", "D4N1N2"}, {'\x0F', 'o', '\xEF', "79", "N3W1N1"},
    {'\x10', 'p', '\xF0', "80", "N1N2W2"}, {'\x11', 'q', '\xF1', "81", "N2N1W2"},
    {'\x12', 'r', '\xF2', "82", "N2N2W1"}, {'\x13', 's', '\xF3', "83", "N1W2N2"},
    {'\x14', 't', '\xF4', "84", "N2W1N2"}, {'\x15', 'u', '\xF5', "85", "N2W2N1"},
    {'\x16', 'v', '\xF6', "86", "W1N2N2"}, {'\x17', 'w', '\xF7', "87", "W2N1N2"},
    {'\x18', 'x', '\xF8', "88", "W2N2N1"}, {'\x19', 'y', '\xF9', "89", "D1D1W1"},
    {'\x1A', 'z', '\xFA', "90", "D1W1D1"}, {'\x1B', '{', '\xFB', "91", "W1D1D1"},
    {'\x1C', '|', '\xFC', "92", "N1N1W3"}, {'\x1D', '}', '\xFD', "93", "N1N3W1"},
    {'\x1E', '~', '\xFE', "94", "N3N1W1"}, {'\x1F', '\x7F', '\xFF', "95", "N1W1N3"},
    {' ', ' ', ' ', "96", "N1W3N1"},       {' ', ' ', ' ', "97", "W1N1N3"},
    {' ', ' ', ' ', "98", "W1N3N1"},       {' ', ' ', ' ', "99", "N1T1W1"},
    {' ', ' ', ' ', "", "N1W1T1"},         {' ', ' ', ' ', "", "T1N1W1"},
    {' ', ' ', ' ', "", "W1N1T1"},
}};

} // namespace qdx
