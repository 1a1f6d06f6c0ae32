#pragma once

#include "runtime/core/colors.h"
#include "runtime/core/types.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_utils.h"

#include <QString>
#include <cstdint>

namespace qdx {

class TBinaryReader;
class TBinaryWriter;
class TQDXBaseLabel;

// How a radius or diameter dimension is laid out.
enum class TQDXRadialStyle : int16_t { rs01, rs02, rs03, rs04 };

// A named dimension style: the colours, line types, arrow heads, font, gaps and number format
// that dimensions refer to by the style's number. Lengths are base units (micrometres); the
// float accessors work in millimetres.
class TQDXDimStyle {
public:
    // Both constructors append the new style to aOwner's style list, which owns it from then
    // on. With aAddID the style takes a number one above the greatest of the other styles
    // (the loaders pass false and read the number); with aSetActive it becomes the active style.
    TQDXDimStyle(TQDXBaseLabel* aOwner, bool aAddID);
    TQDXDimStyle(TQDXBaseLabel* aOwner, const QString& aName, TAlphaColor aColor,
                 TAlphaColor aFillColor, bool aAddID, bool aSetActive);

    TQDXDimStyle(const TQDXDimStyle&) = delete;
    TQDXDimStyle& operator=(const TQDXDimStyle&) = delete;

    void IniDim();
    void AsignId();
    // Copies the look, not the number, head colour and size, arrow opening, strikeout,
    // extension size, prefix, changed mark or owner.
    void Assign(const TQDXDimStyle& aSource);

    TQDXBaseLabel* Owner() const { return fOwner; }
    int16_t ID() const { return fID; }
    QString Name() const { return fName; }
    QString Format() const { return fFormat; }
    QString Prefix() const { return fPrefix; }
    QString Suffix() const { return fSuffix; }
    TAlphaColor DimColor() const { return fDimColor; }
    TAlphaColor FillColor() const { return fFillColor; }
    TAlphaColor ExtColor() const { return fExtColor; }
    TAlphaColor HeadColor() const { return fHeadColor; }
    QString FontName() const { return fFontName; }
    TAlphaColor FontColor() const { return fFontColor; }
    bool Bold() const { return fBold; }
    bool Italic() const { return fItalic; }
    bool Underline() const { return fUnderline; }
    bool Strikeout() const { return fStrikeout; }
    TQDLineType DimLineType() const { return fDimLineType; }
    TQDLineType ExtLineType() const { return fExtLineType; }
    TQDXTextPos TextPos() const { return fTextPos; }
    TQDXRadialStyle RadialStyle() const { return fRadialStyle; }
    TQDXTermType HeadType() const { return fHeadType; }
    TQDXUnits Units() const { return fUnit; }
    int16_t ArrowOpen() const { return fArrowOpen; }
    bool Changed() const { return fChanged; }
    void SetChanged(bool aValue) { fChanged = aValue; }
    int32_t Ascent() const { return fAscent; }
    void SetAscent(int32_t aValue) { fAscent = aValue; }
    int32_t Descent() const { return fDescent; }
    void SetDescent(int32_t aValue) { fDescent = aValue; }

    // Millimetres.
    float GetDimBreak() const { return Mm(fDimBreak); }
    float GetDimPenWidth() const { return Mm(fDimPenWidth); }
    float GetDimSpace() const { return Mm(fDimSpace); }
    float GetExtGap() const { return Mm(fExtGap); }
    float GetExtPenWidth() const { return Mm(fExtPenWidth); }
    float GetExtSize() const { return Mm(fExtSize); }
    float GetFontHeight() const { return Mm(fFontHeight); }
    float GetHeadSize() const { return Mm(fHeadSize); }
    float DimBreak() const { return GetDimBreak(); }
    float DimPenWidth() const { return GetDimPenWidth(); }
    float DimSpace() const { return GetDimSpace(); }
    float ExtGap() const { return GetExtGap(); }
    float ExtPenWidth() const { return GetExtPenWidth(); }
    float ExtSize() const { return GetExtSize(); }
    float FontHeight() const { return GetFontHeight(); }
    float HeadSize() const { return GetHeadSize(); }
    // Micrometres.
    int32_t GetBaseFontHeight() const { return fFontHeight; }
    // The placement lengths as stored, base units.
    int32_t BaseDimBreak() const { return fDimBreak; }
    int32_t BaseExtGap() const { return fExtGap; }
    int32_t BaseExtSize() const { return fExtSize; }

    // Each setter does nothing for the stored value; otherwise it stores the value, limited
    // where the field has limits, and marks the style changed (SetName excepted). The
    // comparison comes before the limit, so any differing value marks the style changed.
    void SetName(const QString& aValue);
    void SetFormat(const QString& aValue);
    void SetPrefix(const QString& aValue);
    void SetSuffix(const QString& aValue);
    void SetDimColor(TAlphaColor aValue);
    void SetFillColor(TAlphaColor aValue);
    void SetExtColor(TAlphaColor aValue);
    void SetHeadColor(TAlphaColor aValue);
    void SetFontName(const QString& aValue);
    void SetFontColor(TAlphaColor aValue);
    void SetBold(bool aValue);
    void SetItalic(bool aValue);
    void SetUnderline(bool aValue);
    void SetStrikeout(bool aValue);
    void SetDimLineType(TQDLineType aValue);
    void SetExtLineType(TQDLineType aValue);
    void SetTextPos(TQDXTextPos aValue);
    void SetRadialStyle(TQDXRadialStyle aValue);
    void SetHeadType(TQDXTermType aValue);
    void SetUnits(TQDXUnits aValue);
    void SetArrowOpen(int16_t aValue);
    void SetDimPenWidth(float aValue);
    void SetExtPenWidth(float aValue);
    void SetFontHeight(float aValue);
    void SetHeadSize(float aValue);
    void SetDimBreak(float aValue);
    void SetDimSpace(float aValue);
    void SetExtSize(float aValue);
    void SetExtGap(float aValue);

    // A stored setting changed: the style is marked changed and its dimensions lay themselves
    // out again.
    void Restyled();

    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonArray& aArray) const;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson);

private:
    static float Mm(int32_t aBase) { return GetBaseValue(aBase); }
    // Converts aMM to base units; false when that is the stored value.
    static bool Differs(float aMM, int32_t aStored, int64_t& aBase, const char* aProp);
    template <typename T> void Store(T& aField, const T& aValue);
    template <typename F> void Change(F&& aStore);

    TQDXBaseLabel* fOwner;
    int16_t fID = 0;
    QString fName;
    TAlphaColor fDimColor = 0xFF808080;
    TAlphaColor fFillColor = 0xFF808080;
    TAlphaColor fExtColor = 0xFF808080;
    TAlphaColor fHeadColor = 0xFF808080;
    TQDLineType fDimLineType = TQDLineType::iiSolid;
    TQDLineType fExtLineType = TQDLineType::iiSolid;
    TQDXTermType fHeadType = TQDXTermType::ttFillArrow;
    int32_t fHeadSize = 1500;
    int32_t fDimPenWidth = 100;
    int32_t fExtPenWidth = 100;
    int16_t fArrowOpen = 8;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    TQDXTextPos fTextPos = TQDXTextPos::tpAbove;
    TQDXRadialStyle fRadialStyle = TQDXRadialStyle::rs01;
    QString fFontName = QStringLiteral("Arial");
    int32_t fFontHeight = 4000;
    TAlphaColor fFontColor = 0xFF000000;
    int32_t fDimBreak = 0;
    int32_t fDimSpace = 5000;
    int32_t fExtGap = 1500;
    int32_t fExtSize = 5000;
    QString fFormat;
    QString fPrefix;
    QString fSuffix;
    TQDXUnits fUnit = TQDXUnits::unMM;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    bool fChanged = false;
};

} // namespace qdx
