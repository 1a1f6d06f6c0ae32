#pragma once

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/colors.h"
#include "runtime/describe/json_utils.h"

#include <QString>
#include <cstdint>

namespace qdx {

class TQDXBaseLabel;

// Fill of the label background. The last four fit circular labels only, the two gradients
// rectangular ones only.
enum class TQDXBackStyle : uint8_t {
    biNone,
    biImage,
    biGradHor,
    biGradVer,
    biGraCircle,
    biHalf1,
    biHalf2,
    biQuarter
};

constexpr bool IsCircleStyle(TQDXBackStyle aStyle) {
    return aStyle == TQDXBackStyle::biGraCircle || aStyle == TQDXBackStyle::biHalf1 ||
           aStyle == TQDXBackStyle::biHalf2 || aStyle == TQDXBackStyle::biQuarter;
}

// The background of the label (colour, gradient or picture) and the editor's two align guides.
class TQDXBackSurf {
public:
    TQDXBackSurf(TQDXBaseLabel* aOwner, bool aCreateImage);

    TQDXBackSurf(const TQDXBackSurf&) = delete;
    TQDXBackSurf& operator=(const TQDXBackSurf&) = delete;

    // Copies the stored settings directly, never the owner.
    void Assign(const TQDXBackSurf& aSource);

    TAlphaColor Color() const { return fColor; }
    void SetColor(TAlphaColor aValue);
    TAlphaColor ToColor() const { return fToColor; }
    void SetToColor(TAlphaColor aValue);
    TAlphaColor AlignColor() const { return fAlignColor; }
    void SetAlignColor(TAlphaColor aValue);
    bool ShowAlign() const { return fShowAlign; }
    void SetShowAlign(bool aValue);
    bool Print() const { return fPrint; }
    void SetPrint(bool aValue);
    TQDXBackStyle Style() const { return fStyle; }
    void SetStyle(TQDXBackStyle aValue);
    QString FileImage() const { return fFileName; }
    // A file named by the user; a name whose file does not exist is dropped.
    void SetFileName(const QString& aValue);
    void ReadFileImage();

    // Guide positions in restricted user units, both ways.
    float GetAlignLeft() const;
    float GetAlignTop() const;
    void SetAlignLeft(float aValue);
    void SetAlignTop(float aValue);
    int32_t BaseAlignLeft() const { return fAlignLeft; }
    int32_t BaseAlignTop() const { return fAlignTop; }

    bool ChangingAlign() const { return fChangingAlign; }
    void SetChangingAlign(bool aValue) { fChangingAlign = aValue; }
    bool DrawAlign() const { return fDrawAlign; }
    void SetDrawAlign(bool aValue) { fDrawAlign = aValue; }
    bool NeedPaint() const { return fNeedPaint; }
    void SetNeedPaint(bool aValue) { fNeedPaint = aValue; }
    bool CreateImage() const { return fCreateImage; }
    // What the views are told once a stored setting changed: the background repainted, the
    // guides moved.
    void Repaint();
    void GuidesMoved();

    // A picture name read from a document must be a plain name inside the image folder; any
    // other is dropped.
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonObject& aParent) const;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson);

private:
    TQDXBaseLabel* fOwner;
    TQDXBackStyle fStyle = TQDXBackStyle::biNone;
    TAlphaColor fColor = 0xFFFFFFFF;
    TAlphaColor fToColor = 0xFFFFFFFF;
    TAlphaColor fAlignColor = 0xFFFF0000;
    QString fFileName;
    int32_t fAlignLeft = 0;
    int32_t fAlignTop = 0;
    bool fShowAlign = false;
    bool fPrint = false;
    bool fChangingAlign = false;
    bool fDrawAlign = false;
    bool fNeedPaint = false;
    bool fCreateImage;
};

} // namespace qdx
