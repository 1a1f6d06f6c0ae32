// Writes runtime/barcode/pdf417_tables.cpp: the bar-space patterns of the three PDF417 codeword
// clusters. The symbology defines them only as a listing (there is no rule that orders the
// patterns of a cluster), so this program reads the listing off the peer encoder libzint: it
// encodes random digit strings at varying sizes and levels, takes every codeword with its place
// from zint's debug trace, and the 17 modules drawn at that place. Each pattern is checked
// against the symbology's rules for its cluster before it is written.
//
//   c++ -std=c++20 -O2 scripts/pdf417_tables_gen.cpp -lzint -o /tmp/pdf417_tables_gen
//   /tmp/pdf417_tables_gen runtime/barcode/pdf417_tables.cpp
#include <zint.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Pattern = std::array<int, 8>;

// Runs zint on aData with stdout caught, and returns its complete codeword string.
std::optional<std::vector<int>> Encode(zint_symbol* aSymbol, const std::string& aData) {
    std::fflush(stdout);
    FILE* trace = std::tmpfile();
    const int saved = dup(1);
    dup2(fileno(trace), 1);
    const int rc = ZBarcode_Encode(aSymbol, reinterpret_cast<const unsigned char*>(aData.data()),
                                   static_cast<int>(aData.size()));
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    if (rc >= ZINT_ERROR) {
        std::fclose(trace);
        return std::nullopt;
    }
    std::rewind(trace);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, trace)) > 0)
        text.append(buffer, n);
    std::fclose(trace);

    const auto at = text.find("Complete CW string");
    if (at == std::string::npos) return std::nullopt;
    std::istringstream in(text.substr(text.find('\n', at) + 1));
    std::vector<int> words;
    int value;
    std::string line;
    std::getline(in, line);
    std::istringstream numbers(line);
    while (numbers >> value)
        words.push_back(value);
    return words;
}

bool Module(const zint_symbol* aSymbol, int aRow, int aCol) {
    return (aSymbol->encoded_data[aRow][aCol / 8] >> (aCol % 8)) & 1;
}

std::optional<Pattern> Widths(const zint_symbol* aSymbol, int aRow, int aFirst) {
    Pattern widths{};
    int element = 0;
    bool dark = true;
    if (!Module(aSymbol, aRow, aFirst)) return std::nullopt;
    for (int i = 0; i < 17; ++i) {
        if (Module(aSymbol, aRow, aFirst + i) != dark) {
            dark = !dark;
            if (++element == 8) return std::nullopt;
        }
        ++widths[element];
    }
    if (element != 7) return std::nullopt;
    return widths;
}

// A cluster's patterns have 4 bars and 4 spaces of 1 to 6 modules, 17 in all, and
// (b1 - b2 + b3 - b4 + 9) mod 9 equal to the cluster number 0, 3 or 6.
bool Valid(const Pattern& p, int aCluster) {
    int sum = 0;
    for (int w : p) {
        if (w < 1 || w > 6) return false;
        sum += w;
    }
    return sum == 17 && (p[0] - p[2] + p[4] - p[6] + 9) % 9 == aCluster * 3;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pdf417_tables_gen OUTPUT.cpp\n";
        return 2;
    }
    std::array<std::array<std::optional<Pattern>, 929>, 3> tables;
    int missing = 3 * 929;
    std::mt19937 random(417);

    for (int round = 0; round < 2000 && missing > 0; ++round) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = BARCODE_PDF417;
        symbol->option_1 = 3 + static_cast<int>(random() % 6);
        symbol->option_2 = 1 + static_cast<int>(random() % 30);
        symbol->debug = ZINT_DEBUG_PRINT;
        std::string data;
        const int length = 50 + static_cast<int>(random() % 700);
        for (int i = 0; i < length; ++i)
            data.push_back(char('0' + random() % 10));
        const auto words = Encode(symbol, data);
        const int cols = symbol->option_2;
        if (!words || static_cast<int>(words->size()) != symbol->rows * cols ||
            symbol->width != 17 * (cols + 4) + 1) {
            ZBarcode_Delete(symbol);
            continue;
        }
        for (int row = 0; row < symbol->rows; ++row)
            for (int col = 0; col < cols; ++col) {
                const int word = (*words)[row * cols + col];
                const auto widths = Widths(symbol, row, 17 * (col + 2));
                const int cluster = row % 3;
                if (!widths || !Valid(*widths, cluster)) {
                    std::cerr << "bad pattern at row " << row << " col " << col << "\n";
                    return 1;
                }
                auto& slot = tables[cluster][word];
                if (slot && *slot != *widths) {
                    std::cerr << "two patterns for codeword " << word << "\n";
                    return 1;
                }
                if (!slot) --missing;
                slot = widths;
            }
        ZBarcode_Delete(symbol);
    }
    if (missing > 0) {
        std::cerr << missing << " codewords not seen\n";
        return 1;
    }

    std::ofstream out(argv[1]);
    out << "// Generated by scripts/pdf417_tables_gen.cpp; do not edit.\n// clang-format off\n"
           "#include \"runtime/barcode/pdf417.h\"\n\nnamespace qdx {\n\n"
           "const std::array<uint8_t, 8> StartPat = {8, 1, 1, 1, 1, 1, 1, 3};\n"
           "const std::array<uint8_t, 9> StopPat = {7, 1, 1, 3, 1, 1, 1, 2, 1};\n";
    const char* names[] = {"PDF417_A", "PDF417_B", "PDF417_C"};
    for (int cluster = 0; cluster < 3; ++cluster) {
        out << "\nconst std::array<TPdf417Pattern, 929> " << names[cluster] << " = {{\n";
        for (int word = 0; word < 929; ++word) {
            const Pattern& p = *tables[cluster][word];
            out << "    {" << p[0];
            for (int i = 1; i < 8; ++i)
                out << ", " << p[i];
            out << "},\n";
        }
        out << "}};\n";
    }
    out << "\n} // namespace qdx\n";
    return 0;
}
