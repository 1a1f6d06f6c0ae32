// Hostile and hand-written documents, each finding as a small record or document: a stored
// number its use cannot hold fails the load naming the member, limits read alike from both
// formats, and what loads saves in both formats and reads back unmoved.

#include "kinds_fixture.h"
#include "runtime/core/coord_range.h"

#include "runtime/core/errors.h"
#include "runtime/describe/svg.h"
#include "runtime/items/level.h"
#include "runtime/items/link.h"
#include "runtime/items/package.h"
#include "runtime/items/paragraph.h"
#include "runtime/items/poly_text.h"
#include "runtime/items/qrcode.h"
#include "runtime/items/rank.h"
#include "runtime/items/rich_text_markup.h"
#include "runtime/items/symbol.h"
#include "runtime/items/table.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/layer.h"
#include "runtime/model/settings.h"
#include "runtime/symbols/lib_symbol.h"

#include "support/hex.h"

#include <QSet>
#include <bit>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace qdx::test {
namespace {

using TBadArc = THeadless<TQDXBaseArc>;
using TBadPoly = THeadless<TQDXBasePoly>;
using TBadLink = THeadless<TQDXBaseLink>;

template <typename T> QByteArray LE(T aValue) {
    QByteArray bytes(sizeof(T), '\0');
    std::memcpy(bytes.data(), &aValue, sizeof(T));
    return bytes;
}

// aRecord with the one occurrence of aFrom replaced by aTo.
QByteArray Patched(const QByteArray& aRecord, const QByteArray& aFrom, const QByteArray& aTo) {
    const qsizetype at = aRecord.indexOf(aFrom);
    EXPECT_GE(at, 0) << "the patched value is not there";
    EXPECT_EQ(aRecord.indexOf(aFrom, at + 1), -1) << "the patched value is not unique";
    if (at < 0) return aRecord;
    QByteArray patched = aRecord;
    patched.replace(at, aFrom.size(), aTo);
    return patched;
}

QString ReadError(const std::function<void()>& aRead) {
    try {
        aRead();
    } catch (const EReadError& e) {
        return e.Text();
    }
    return {};
}

// --- stored numbers their use cannot hold fail naming the member, in both formats

struct TRefused {
    const char* Name;
    std::function<TQDXBaseItem*(TKindsLabel&)> Make;
    QByteArray From, To;    // the binary record's value and its hostile twin
    const char* JsonMember; // the JSON member and its hostile value
    double JsonValue;
    const char* BinaryName; // how the binary reader names the member
};

class RefusedNumber : public ::testing::TestWithParam<TRefused> {};

TEST_P(RefusedNumber, FailsNamingTheMemberInBothFormats) {
    const TRefused& c = GetParam();
    TKindsLabel label;
    TQDXBaseItem* item = c.Make(label);
    const QByteArray hostile = Patched(Record(*item), c.From, c.To);
    TJsonObject json = item->WriteJson();
    json[c.JsonMember] = c.JsonValue;
    // A read empties the label it reads into: the source stays in its own.
    TKindsLabel reader;
    EXPECT_TRUE(ReadError([&] {
                    reader.ReadRecord(hostile, TQDXReadType::rdNormal);
                }).contains(QLatin1String(c.BinaryName)));
    EXPECT_TRUE(ReadError([&] {
                    reader.ReadJsonItem(item->ItemType(), json);
                }).contains(QLatin1String(c.JsonMember)));
}

INSTANTIATE_TEST_SUITE_P(Findings, RefusedNumber,
                         ::testing::Values(TRefused{"ArcStartAngleNaN",
                                                    [](TKindsLabel& l) -> TQDXBaseItem* {
                                                        auto* arc =
                                                            new TBadArc(&l, 30000, 20000, 10000,
                                                                        0.5f, 2.5f, false);
                                                        arc->SetStartAngle(1.2345);
                                                        return arc;
                                                    },
                                                    LE(1.2345),
                                                    LE(std::numeric_limits<double>::quiet_NaN()),
                                                    "StartAngle", 1e300, "start angle"},
                                           TRefused{"PolyTextFactor1e30",
                                                    [](TKindsLabel& l) -> TQDXBaseItem* {
                                                        auto* poly = new TBadPoly(&l, false);
                                                        poly->SetPolyType(TQDXPolyType::poQR);
                                                        return poly;
                                                    },
                                                    LE(3.0f), LE(1e30f), "Factor", 1e30, "factor"},
                                           TRefused{"BarcodeBarWidth2pow30",
                                                    [](TKindsLabel& l) -> TQDXBaseItem* {
                                                        auto* barcode = new TBarcodeItem(&l, false);
                                                        barcode->SetBarWidth(0.777f);
                                                        return barcode;
                                                    },
                                                    LE<int32_t>(777), LE<int32_t>(1 << 30),
                                                    "BarWidth", 1073741, "bar width"}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// --- an out-of-range link type or terminator reads as the default, as every other kind's

TEST(BadInput, LinkTypeAndTerminatorOutOfRangeReadAsTheDefaults) {
    TKindsLabel label;
    auto* link = new TBadLink(&label, false);
    link->SetLinkType(TQDLinkType::ltRoundCorner);
    link->SetFromType(TQDXTermType::ttCross);
    QByteArray record = Record(*link);
    // From the end: IDs, indexes, terminators, line type, colours, arc, sense, route count.
    const qsizetype tail =
        8 + 4 + 4 + 4 + 8 + 24 + 24 + 1 + 2 + 16 * static_cast<qsizetype>(link->GetNumLinkPoints());
    const qsizetype linkType = record.size() - tail - 2;
    record.replace(linkType, 2, LE<int16_t>(99));
    record.replace(linkType + 2 + 8 + 4, 2, LE<int16_t>(77));
    TJsonObject json = link->WriteJson();
    // A read empties the label it reads into: the source stays in its own.
    TKindsLabel reader;
    auto* fromBinary =
        dynamic_cast<TQDXBaseLink*>(reader.ReadRecord(record, TQDXReadType::rdNormal));
    ASSERT_NE(fromBinary, nullptr);
    EXPECT_EQ(fromBinary->LinkType(), TQDLinkType::ltDirLine);
    EXPECT_EQ(fromBinary->FromType(), TQDXTermType::ttNone);

    json["LinkType"] = 99;
    json["FromType"] = 77;
    auto* fromJson = dynamic_cast<TQDXBaseLink*>(reader.ReadJsonItem(TQDXItemType::itLink, json));
    ASSERT_NE(fromJson, nullptr);
    EXPECT_EQ(fromJson->LinkType(), TQDLinkType::ltDirLine);
    EXPECT_EQ(fromJson->FromType(), TQDXTermType::ttNone);
}

// --- limits read alike: what one format reads below a setter's minimum, the other reads too

QByteArray Binary(TKindsLabel& aLabel) {
    QByteArray bytes;
    aLabel.SaveToStream(bytes);
    return bytes;
}

TEST(BadInput, MissingSheetAndSettingsSizesReadAsTheMinimums) {
    TKindsLabel source;
    nlohmann::json doc = nlohmann::json::parse(source.GetJsonUtf8(false).toStdString());
    doc["Measures"].erase("LabelWidth");
    doc["Settings"].erase("TermSize");
    TKindsLabel label;
    label.LoadFromJsonText(QByteArray::fromStdString(doc.dump()));
    EXPECT_EQ(label.Measure()->GetSize(TQDXMeasureType::mtLabelWidth, false), 5000);
    EXPECT_EQ(label.Settings()->BaseTermSize(), 500);
}

TEST(BadInput, ZeroInterlineAndFontHeightReadAlikeFromBothFormats) {
    TKindsLabel label;
    auto* flow = new TFlow(&label, false);
    flow->SetScaleX(1.5f);
    auto* text = new TText(&label, false);
    text->SetFontHeight(7.777f);

    // Each read empties the label it reads into.
    TKindsLabel flowBinaryReader, flowJsonReader, textBinaryReader, textJsonReader;
    auto* flowBinary = dynamic_cast<TQDXBaseFlow*>(flowBinaryReader.ReadRecord(
        Patched(Record(*flow), LE(1.5f), LE(0.0f)), TQDXReadType::rdNormal));
    TJsonObject flowJson = flow->WriteJson();
    flowJson["Interline"] = 0;
    auto* flowRead =
        dynamic_cast<TQDXBaseFlow*>(flowJsonReader.ReadJsonItem(TQDXItemType::itFlow, flowJson));
    ASSERT_TRUE(flowBinary && flowRead);
    EXPECT_EQ(flowBinary->GetScaleX(), 0.2f);
    EXPECT_EQ(flowRead->GetScaleX(), 0.2f);

    auto* textBinary = dynamic_cast<TQDXBaseText*>(textBinaryReader.ReadRecord(
        Patched(Record(*text), LE<int32_t>(7777), LE<int32_t>(0)), TQDXReadType::rdNormal));
    TJsonObject textJson = text->WriteJson();
    textJson["Font"]["FontHeight"] = 0;
    auto* textRead =
        dynamic_cast<TQDXBaseText*>(textJsonReader.ReadJsonItem(TQDXItemType::itText, textJson));
    ASSERT_TRUE(textBinary && textRead);
    EXPECT_EQ(textBinary->GetFontHeight(), 1.0f);
    EXPECT_EQ(textRead->GetFontHeight(), 1.0f);
}

// --- what loads saves in both formats, and each saved file reads back to the same document

// The document saves in both formats and each saved file reloads to the same bytes.
void ExpectSavesInBothFormatsUnmoved(TKindsLabel& aLoaded) {
    const QByteArray binary = Binary(aLoaded);
    TKindsLabel fromBinary, fromJson;
    fromBinary.LoadFromStream(binary);
    ASSERT_NO_THROW(fromJson.LoadFromJsonText(aLoaded.GetJsonUtf8(false)));
    EXPECT_EQ(ToHex(Binary(fromBinary)), ToHex(binary));
    EXPECT_EQ(ToHex(Binary(fromJson)), ToHex(binary));
}

// Either the load fails, or the document saves in both formats and each reloads unmoved.
void ExpectLoadsSavesAndReloads(const QByteArray& aBinary) {
    TKindsLabel first;
    try {
        first.LoadFromStream(aBinary);
    } catch (const EReadError&) {
        return;
    }
    ExpectSavesInBothFormatsUnmoved(first);
}

TEST(BadInput, ExtremeMarginAndDrawingScaleLoadOnlyWhatSaves) {
    TKindsLabel label;
    label.SetDrawScale(777);
    label.Measure()->SetMarLeft(7.777f);
    auto* barcode = new TBarcodeItem(&label, false);
    barcode->SetBase(1, 10000, 10000);
    const QByteArray document = Binary(label);
    ExpectLoadsSavesAndReloads(Patched(document, LE<int32_t>(7777), LE<int32_t>(INT32_MIN)));
    ExpectLoadsSavesAndReloads(Patched(document, LE<int32_t>(777), LE<int32_t>(INT32_MAX)));
}

// Binary -> JSON -> binary gives back every byte, for values JSON used to round.
void ExpectBinaryJsonBinary(TKindsLabel& aLabel) {
    const QByteArray binary = Binary(aLabel);
    TKindsLabel fromBinary;
    fromBinary.LoadFromStream(binary);
    TKindsLabel fromJson;
    fromJson.LoadFromJsonText(fromBinary.GetJsonUtf8(false));
    EXPECT_EQ(ToHex(Binary(fromJson)), ToHex(binary));
}

TEST(BadInput, DimensionTextAngleSurvivesJson) {
    TKindsLabel label;
    auto* arrow = new TArrowLine(&label, false);
    arrow->SetBase(1, 10000, 10000);
    arrow->SetBase(2, 40000, 30000);
    arrow->SetLayout({10000, 12000}, {40000, 32000}, 0.12345678f);
    ExpectBinaryJsonBinary(label);
}

TEST(BadInput, OffGridInchCoordinateSurvivesJson) {
    TKindsLabel label;
    label.SetUnits(TQDXUnits::unINCH);
    auto* line = new TLine(&label, false);
    line->SetBase(1, 12345, 67891);
    line->SetBase(2, 40001, 20003);
    ExpectBinaryJsonBinary(label);
}

TEST(BadInput, LengthsAbove2pow24SurviveJson) {
    TKindsLabel label;
    auto* line = new TLine(&label, false);
    line->SetBase(2, 40000, 20000);
    line->SetPenWidth(0.777f);
    auto* text = new TText(&label, false);
    text->SetFontHeight(7.777f);
    const QByteArray document = Binary(label);
    const QByteArray big = LE<int32_t>(33'554'433);
    TKindsLabel hostile;
    hostile.LoadFromStream(
        Patched(Patched(document, LE<int32_t>(777), big), LE<int32_t>(7777), big));
    ExpectBinaryJsonBinary(hostile);
}

} // namespace
} // namespace qdx::test

namespace qdx::test {
namespace {

// --- normalising markup is idempotent, stray closing tags included

TEST(BadInput, NormalisingTwiceEqualsNormalisingOnce) {
    for (const char* markup :
         {"<BR></B><BR>x", "<C></I><C>a", "a</B></B>b", "<B>a</B></I> <B>b</B>",
          "<B><I>x</B>y</I></U><B>", "<FS:12>a</FS></FC><FS:12>b</FS>", "</B><B>a</B></B><B>"}) {
        SCOPED_TRACE(markup);
        const QString once = NormalizeRichText(QString::fromUtf8(markup));
        EXPECT_EQ(NormalizeRichText(once), once);
    }
}

} // namespace
} // namespace qdx::test

namespace qdx::test {
namespace {

// --- identifiers from stored text give well-formed SVG and stay apart

TEST(BadInput, ControlCharacterIdentifiersGiveWellFormedDistinctSvg) {
    TKindsLabel label;
    auto* source = new TLine(&label, false);
    source->SetBase(2, 40000, 20000);
    for (const char* id : {"L\x01", "L\x1F<&>\"'"}) {
        TJsonObject json = source->WriteJson();
        json["ID"] = id;
        TKindsLabel reader;
        TQDXBaseItem* item = reader.ReadJsonItem(TQDXItemType::itLine, json);
        EXPECT_EQ(XmlError(Svg(*item)), QString()) << id;
    }
    // The identifier writer itself keeps identifiers apart that differ in such characters.
    const QStringList ids = {TExSVG::GetID(QStringLiteral("L\x01")),
                             TExSVG::GetID(QStringLiteral("L\x02")),
                             TExSVG::GetID(QStringLiteral("L")),
                             TExSVG::GetID(QString(QChar(0xD800)) + QStringLiteral("L"))};
    for (const QString& id : ids)
        EXPECT_EQ(XmlError({QStringLiteral("<g") + id + QStringLiteral("/>")}), QString())
            << id.toStdString();
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size())
        << ids.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace qdx::test

namespace qdx::test {
namespace {

// A map layer's centre is a double the binary record can hold as NaN, which JSON cannot carry:
// the load fails naming it and leaves the document it had.
TEST(BadInput, MapCentreThatIsNotANumberFailsNamingIt) {
    TKindsLabel label;
    TQDXLayer* layer = label.GetLayer(1);
    layer->SetFontHeight(7.777f);
    layer->SetOptions(layer->Options() | TQDLayerOpts{TQDLayerOp::lopMap});
    QByteArray document = Binary(label);
    // Font height, name and colour, options, z position, pen width, line type, fill; then the
    // picture block's file, print flag, type, embedded flag, margins, zoom and provider.
    const qsizetype latitude = document.indexOf(LE<int32_t>(7777)) + 4 + 1 +
                               layer->FontName().toUtf8().size() + 4 + 4 + 2 + 4 + 4 + 1 + 1 + 1 +
                               2 + 1 + 16 + 2 + 4;
    document.replace(latitude, 8, LE(std::numeric_limits<double>::quiet_NaN()));
    const QByteArray before = Binary(label);
    EXPECT_TRUE(
        ReadError([&] { label.LoadFromStream(document); }).contains(QLatin1String("latitude")));
    EXPECT_EQ(ToHex(Binary(label)), ToHex(before));
}

} // namespace
} // namespace qdx::test

namespace qdx::test {
namespace {

// --- what the fuzz targets found: each stored value loads, saves in both formats and reads
// back unmoved, or fails to load

struct TFinding {
    const char* Name;
    // The document as the finding had it, written here and patched where no setter reaches.
    std::function<QByteArray(TKindsLabel&)> Document;
    // What the loaded document must hold, beyond its round trips.
    std::function<void(TKindsLabel&)> Check;
};

class FuzzFinding : public ::testing::TestWithParam<TFinding> {};

TEST_P(FuzzFinding, LoadsSavesInBothFormatsAndReadsBackUnmoved) {
    const TFinding& c = GetParam();
    TKindsLabel source;
    const QByteArray document = c.Document(source);
    TKindsLabel loaded;
    ASSERT_NO_THROW(loaded.LoadFromStream(document));
    if (c.Check) c.Check(loaded);
    ExpectSavesInBothFormatsUnmoved(loaded);
}

template <typename T> T* Only(TKindsLabel& aLabel) {
    return dynamic_cast<T*>(aLabel.GetItem(1));
}

// A 10 mm box symbol in the label's library, placed once.
TQDXBaseSymbol* PlaceBoxSymbol(TKindsLabel& aLabel, const char* aName, float aInsertX) {
    auto symbol =
        TQDXLibSymbol::AddSymbol(QString::fromLatin1(aName), {}, {}, TQDXUnits::unMM, aInsertX, 0);
    symbol->Rectangle(-5, -5, 5, 5, 0);
    auto* placed = new THeadless<TQDXBaseSymbol>(&aLabel, false);
    placed->SetSymbol(symbol.get());
    aLabel.AddSymbol(symbol.release(), true);
    return placed;
}

const TFinding kFindings[] = {
    {"DrawingScaleOfAModeWithoutOne",
     [](TKindsLabel& l) {
         l.SetDrawScale(777);
         new TLine(&l, false);
         // The same document in flowchart mode, which has no scale.
         QByteArray document = Binary(l);
         document.replace(4, 2, LE<int16_t>(Ord(TQDXEditorMode::emFlowChart)));
         return document;
     },
     [](TKindsLabel& l) { EXPECT_EQ(l.Measure()->DrawScale(), 1); }},
    {"ItemOptionsBeyondTheFour",
     [](TKindsLabel& l) {
         auto* line = new TLine(&l, false);
         line->SetPenWidth(0.777f);
         // Options follow the pen width and the quarter turn.
         QByteArray document = Binary(l);
         const qsizetype pen = document.indexOf(LE<int32_t>(777));
         document.replace(pen + 8, 4, LE<int32_t>(0x0F0F));
         return document;
     },
     nullptr},
    {"LayerOptionsBeyondTheNine",
     [](TKindsLabel& l) {
         l.GetLayer(1)->SetFontHeight(7.777f);
         // Font height, font name, font colour, options.
         QByteArray document = Binary(l);
         const qsizetype at = document.indexOf(LE<int32_t>(7777)) + 4 + 1 +
                              l.GetLayer(1)->FontName().toUtf8().size() + 4;
         document.replace(at, 4, LE<int32_t>(-242));
         return document;
     },
     nullptr},
    {"TableInterlineZeroAndFontHeightAbove2pow24",
     [](TKindsLabel& l) {
         auto* table = new THeadless<TQDXBaseTable>(&l, false);
         table->Title()->SetInterline(1.75f);
         table->Title()->SetFontHeight(7.777f);
         return Patched(Patched(Binary(l), LE(1.75f), LE(0.0f)), LE<int32_t>(7777),
                        LE<int32_t>(33'554'433));
     },
     [](TKindsLabel& l) { EXPECT_EQ(Only<TQDXBaseTable>(l)->Title()->GetInterline(), 0.2f); }},
    {"PackageSizeOfAFloatBelowThreeDecimals",
     [](TKindsLabel& l) {
         auto* package = new THeadless<TQDXBasePackage>(&l, false);
         package->SetSizeWidth(1.2345f);
         return Patched(Binary(l), LE(1.2345f), LE(std::bit_cast<float>(6000)));
     },
     nullptr},
    {"LevelAngleGapOffThreeDecimals",
     [](TKindsLabel& l) {
         auto* level = new THeadless<TQDXBaseLevel>(&l, false);
         level->SetAngleGap(0.12345678f);
         return Binary(l);
     },
     nullptr},
    {"BarcodeModulesAndFactorOffTwoDecimals",
     [](TKindsLabel& l) {
         auto* barcode = new TBarcodeItem(&l, false);
         barcode->SetBarWidth(0.333f);
         barcode->SetFactor(2.345f);
         auto* qr = new THeadless<TQDXBaseQRCode>(&l, false);
         qr->SetBarWidth(0.777f);
         return Patched(Binary(l), LE<int32_t>(777), LE<int32_t>(100));
     },
     nullptr},
    {"TextScaleAndParagraphInterlineOffTwoDecimals",
     [](TKindsLabel& l) {
         (new TText(&l, false))->SetScaleX(1.23456f);
         (new THeadless<TQDXBasePara>(&l, false))->SetScaleX(1.234567f);
         return Binary(l);
     },
     nullptr},
    {"PlacedSymbolAngleThroughDegrees",
     [](TKindsLabel& l) {
         PlaceBoxSymbol(l, "Turned", 0)->SetAngleRad(0.7777f);
         return Binary(l);
     },
     nullptr},
    {"RankMaximumZeroAndPositionPastIt",
     [](TKindsLabel& l) {
         auto* rank = new THeadless<TQDXBaseRank>(&l, false);
         rank->SetMaximum(39);
         rank->SetPosition(37);
         return Patched(Binary(l), LE<uint16_t>(37) + LE<uint16_t>(39),
                        LE<uint16_t>(37) + LE<uint16_t>(0));
     },
     [](TKindsLabel& l) {
         const auto* rank = dynamic_cast<const TQDXBaseRank*>(l.GetItem(1));
         ASSERT_NE(rank, nullptr);
         EXPECT_EQ(rank->Maximum(), 0);
         EXPECT_EQ(rank->Position(), 37);
     }},
    {"LibrarySymbolInsertionPointAt2pow31Minus1",
     [](TKindsLabel& l) {
         PlaceBoxSymbol(l, "Far", 7.777f);
         return Patched(Binary(l), LE<int32_t>(7777), LE<int32_t>(INT32_MAX));
     },
     nullptr},
    {"BackgroundPictureThisMachineLacks",
     [](TKindsLabel& l) {
         l.BackSurf()->SetColor(0xFF123457);
         // No setter keeps the name of a file that is not here.
         const QByteArray colour = LE<uint32_t>(0xFF123457);
         return Patched(Binary(l), QByteArray(1, '\0') + colour,
                        QByteArray(1, '\x0d') + "elsewhere.png" + colour);
     },
     [](TKindsLabel& l) { EXPECT_EQ(l.BackSurf()->FileImage(), "elsewhere.png"); }},
    {"RankOfTensOfThousandsOfMarks",
     [](TKindsLabel& l) {
         auto* rank = new THeadless<TQDXBaseRank>(&l, false);
         rank->SetMaximum(39);
         rank->SetPosition(37);
         return Patched(Binary(l), LE<uint16_t>(37) + LE<uint16_t>(39),
                        LE<uint16_t>(37) + LE<uint16_t>(65535));
     },
     [](TKindsLabel& l) {
         EXPECT_EQ(Only<TQDXBaseRank>(l)->Maximum(), 50);
         // The same record in JSON reads alike.
         nlohmann::json doc = nlohmann::json::parse(l.GetJsonUtf8(false).toStdString());
         doc["Items"][0]["Maximum"] = 65535;
         TKindsLabel fromJson;
         fromJson.LoadFromJsonText(QByteArray::fromStdString(doc.dump()));
         EXPECT_EQ(Only<TQDXBaseRank>(fromJson)->Maximum(), 50);
     }},
};

INSTANTIATE_TEST_SUITE_P(Findings, FuzzFinding, ::testing::ValuesIn(kFindings),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A far corner the kind works out from what it read (a QR code's modules and padding at the
// largest drawing scale) beyond what any record holds stops at the coordinate range's end: both
// formats load it, and what they load saves and reads back alike.
TEST(BadInput, FarCornerBeyondTheCoordinatesStopsAtTheRangesEnd) {
    TKindsLabel source;
    source.SetDrawScale(100'000);
    auto* qr = new THeadless<TQDXBaseQRCode>(&source, false);
    qr->SetPaddingX(7.777f);
    const QByteArray hostile = Patched(Binary(source), LE<int32_t>(7777), LE<int32_t>(1 << 30));
    nlohmann::json doc = nlohmann::json::parse(source.GetJsonUtf8(false).toStdString());
    doc["Items"][0]["PaddingX"] = 1073741.824;

    const auto expectWithin = [](TKindsLabel& aLabel) {
        const TQDXBaseItem* item = Only<TQDXBaseQRCode>(aLabel);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetPoint(2).bX(), kMaxCoord);
        for (int32_t i = 1; i <= item->NumPoints(); ++i) {
            EXPECT_LE(std::abs(item->GetPoint(i).bX()), kMaxCoord) << i;
            EXPECT_LE(std::abs(item->GetPoint(i).bY()), kMaxCoord) << i;
        }
        TKindsLabel again;
        again.LoadFromStream(Binary(aLabel));
        EXPECT_EQ(ToHex(Binary(again)), ToHex(Binary(aLabel)));
    };
    TKindsLabel binary;
    binary.LoadFromStream(hostile);
    expectWithin(binary);
    TKindsLabel json;
    json.LoadFromJsonText(QByteArray::fromStdString(doc.dump()));
    expectWithin(json);
}

// --- the same extremes written in JSON: the load fails, or the document saves in both formats
// and reads back unmoved

struct TJsonFinding {
    const char* Name;
    std::function<void(nlohmann::json&)> Patch;
};

class JsonExtreme : public ::testing::TestWithParam<TJsonFinding> {};

TEST_P(JsonExtreme, FailsToLoadOrSavesAndReadsBack) {
    TKindsLabel source;
    source.Measure()->SetMarLeft(7.777f);
    PlaceBoxSymbol(source, "Far", 7.777f);
    nlohmann::json doc = nlohmann::json::parse(source.GetJsonUtf8(false).toStdString());
    GetParam().Patch(doc);
    TKindsLabel loaded;
    try {
        loaded.LoadFromJsonText(QByteArray::fromStdString(doc.dump()));
    } catch (const EReadError&) {
        return;
    }
    ExpectSavesInBothFormatsUnmoved(loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Findings, JsonExtreme,
    ::testing::Values(
        TJsonFinding{"MarginAtMinus2pow31",
                     [](nlohmann::json& d) { d["Measures"]["MarginLeft"] = -2147483.648; }},
        TJsonFinding{"MarginBeyondInt32",
                     [](nlohmann::json& d) { d["Measures"]["MarginTop"] = 2147483.648; }},
        TJsonFinding{"InsertionPointAt2pow31Minus1",
                     [](nlohmann::json& d) { d["Symbols"][0]["InsertX"] = 2147483.647; }},
        TJsonFinding{"InsertionPointBeyondInt32",
                     [](nlohmann::json& d) { d["Symbols"][0]["InsertY"] = -2147483.649; }}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
} // namespace qdx::test
