// The arc kind's inspector rows, binary record, JSON and SVG path with its terminators.

#include "runtime/items/arc.h"

#include "runtime/core/stored_enums.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

#include <cmath>
#include <numbers>

namespace qdx {

// --- inspector rows

void TQDXBaseArc::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    using B = TQDXInsTypeBase;
    aBase &= TQDXInpectorBaseTypes{B::iyID, B::iyLayer, B::iyBorder, B::iySize};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLine, TQDXInsType::iyLink};
}

void TQDXBaseArc::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                TJsonArray& jA) {
    using B = TQDXInsTypeBase;
    TQDXBaseItem::JsonInspector(aBase, aTypes, jA);
    if (aBase.Contains(B::iyBorder) && aTypes.Contains(TQDXInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (aTypes.Contains(TQDXInsType::iyLink) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyLink)))
        TJSONUtils::AddPropLink(jA, fFromType, fToType, fFromColor, fToColor, 3, 4, 3, 4);
    if (aBase.Contains(B::iySize) && TJSONUtils::NotPropExists(jA, kKindBase, Ord(B::iySize)))
        TJSONUtils::AddPropSize(jA, GetSizeFrom(), GetSizeTo(), 1, 2);
}

// --- binary record: type number, base record, terminators, angles, sense, line type

void TQDXBaseArc::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(Ord(TQDXItemType::itArc));
    TQDXBaseItem::WriteData(aWriter);
    aWriter.WriteInt16(Ord(fFromType));
    aWriter.WriteInt16(Ord(fToType));
    aWriter.WriteUInt32(fFromColor);
    aWriter.WriteUInt32(fToColor);
    aWriter.WriteInt32(fSizeFrom);
    aWriter.WriteInt32(fSizeTo);
    aWriter.WriteDouble(fStartAngle);
    aWriter.WriteDouble(fEndAngle);
    aWriter.WriteDouble(fSweepAngle);
    aWriter.WriteBool(fClockWise);
    aWriter.WriteInt32(Ord(fLineType));
}

void TQDXBaseArc::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDXBaseItem::ReadData(aVersion, aReader, aReadType);
    constexpr TQDXTermType kLast = TQDXTermType::ttCross;
    const TQDXTermType from = CheckedEnum(aReader.ReadInt16(), kLast, "terminator type");
    const TQDXTermType to = CheckedEnum(aReader.ReadInt16(), kLast, "terminator type");
    const TAlphaColor fromColor = aReader.ReadUInt32();
    const TAlphaColor toColor = aReader.ReadUInt32();
    const int32_t sizeFrom = aReader.ReadInt32();
    const int32_t sizeTo = aReader.ReadInt32();
    AssignStored(from, to, fromColor, toColor, sizeFrom, sizeTo);
    fStartAngle = aReader.ReadDouble();
    fEndAngle = aReader.ReadDouble();
    fSweepAngle = aReader.ReadDouble();
    fClockWise = aReader.ReadBool();
    fLineType = LineTypeOf(aReader.ReadInt32());
    if (aReadType == TQDXReadType::rdPaste) PlacePasted(*this);
    fCalcPoints = true;
    UpdateBounds();
}

// --- JSON. The angles are written whole: three decimals of a radian move the ends by up to
// half a thousandth of the radius and would part the JSON twin from the binary one.

TJsonObject TQDXBaseArc::WriteJson() const {
    TJsonObject json = TQDXBaseItem::WriteJson();
    json["FromType"] = Ord(fFromType);
    json["SizeFrom"] = Round3(GetSizeFrom());
    json["FromColor"] = TJSONUtils::SetAlphaColor(fFromColor);
    json["ToType"] = Ord(fToType);
    json["SizeTo"] = Round3(GetSizeTo());
    json["ToColor"] = TJSONUtils::SetAlphaColor(fToColor);
    json["StartAngle"] = fStartAngle;
    json["EndAngle"] = fEndAngle;
    json["SweepAngle"] = fSweepAngle;
    json["ClockWise"] = fClockWise;
    json["LineType"] = Ord(fLineType);
    return json;
}

void TQDXBaseArc::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDXBaseItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    constexpr TQDXTermType kLast = TQDXTermType::ttCross;
    fFromType = json.Enum("FromType", kLast);
    fToType = json.Enum("ToType", kLast);
    fFromColor = json.Color("FromColor");
    fToColor = json.Color("ToColor");
    SetSizeFrom(json.Length<int32_t>("SizeFrom", 1000));
    SetSizeTo(json.Length<int32_t>("SizeTo", 1000));
    fStartAngle = json.Float("StartAngle");
    fEndAngle = json.Float("EndAngle");
    fSweepAngle = json.Float("SweepAngle");
    fClockWise = json.Bool("ClockWise");
    fLineType = LineTypeOf(json.Int<int32_t>("LineType"));
    fCalcPoints = true;
    UpdateBounds();
}

// --- SVG

void TQDXBaseArc::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                           float aFactor, bool aID) {
    (void)aDefs;
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    const auto point = [&](double aAngle) {
        const float t = static_cast<float>(aAngle);
        return val(XFromBaseAngle(fBaseX, fBaseRadio, t)) + QLatin1Char(',') +
               val(YFromBaseAngle(fBaseY, fBaseRadio, t));
    };
    const QString flags = QStringLiteral(" 0 ") +
                          (std::fabs(fSweepAngle) > std::numbers::pi ? u'1' : u'0') +
                          QLatin1Char(',') + (fClockWise ? u'1' : u'0') + QLatin1Char(' ');
    const float pen = GetPenWidth();
    const QString radius = val(FromBase(fBaseRadio));
    aElements.append(
        QStringLiteral("<path") + GetSVGID(aID) + QStringLiteral(" d=\"M ") + point(fStartAngle) +
        QStringLiteral(" A ") + radius + QLatin1Char(',') + radius + flags + point(fEndAngle) +
        QStringLiteral("\" ") + TExSVG::GetLineColor(fColor) +
        QStringLiteral(" fill=\"none\" stroke-width=\"") +
        TExSVG::GetValUnit(pen, aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
        QLatin1Char('"') + TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>"));
    // A terminator points along the arc's tangent at its end, outward.
    const auto term = [&](int32_t aHandle, TQDXTermType aKind, bool aAhead, float aSize,
                          TAlphaColor aFill) {
        if (aKind == TQDXTermType::ttNone) return;
        const TQDXPto& h = fArcPoints[static_cast<size_t>(aHandle - 1)];
        const double b = std::atan2(double(fBaseX - h.bX()), double(h.bY() - fBaseY)) +
                         (aAhead ? 0.0 : std::numbers::pi);
        aElements.append(TExSVG::DrawTerm(aKind, aType, GetPtoMMX(aHandle), GetPtoMMY(aHandle),
                                          static_cast<float>(b), 0, pen, aFactor, aSize, fColor,
                                          aFill, 8, true));
    };
    term(1, fFromType, fClockWise, GetSizeFrom(), fFromColor);
    term(3, fToType, !fClockWise, GetSizeTo(), fToColor);
}

} // namespace qdx
