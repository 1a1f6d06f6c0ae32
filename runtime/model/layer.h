#pragma once

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/colors.h"
#include "runtime/core/types.h"
#include "runtime/describe/json_members.h"
#include "runtime/model/map_types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace qdx {

class TQDXBaseLabel;

// Kind of a layer's background picture.
enum class TQDXImgType : uint8_t { itNone, itJpeg, itPng, itGif };

// A layer of a label: whether its items are shown, printed, selectable and exported, the style
// new items take while it is active, and an optional background or map picture. The label owns
// its layers; items refer to theirs.
class TQDXLayer {
public:
    // Both append the new layer to aOwner's layer list, which owns it from then on.
    explicit TQDXLayer(TQDXBaseLabel* aOwner);
    TQDXLayer(TQDXBaseLabel* aOwner, const QString& aName, TAlphaColor aColor,
              TAlphaColor aBackColor);

    TQDXLayer(const TQDXLayer&) = delete;
    TQDXLayer& operator=(const TQDXLayer&) = delete;

    // Every default but the name.
    void IniData();
    // Copies the stored settings directly; never the owner, the picture bytes, the strikeout
    // flag, the image type or the zoom.
    void Assign(const TQDXLayer& aSource);

    TQDXBaseLabel* Owner() const { return fOwner; }
    QString Name() const { return fName; }
    // An empty name raises EQDXError.
    void SetName(const QString& aValue);

    // With aUpdateItems the colour also goes to every item of the layer, in one update batch.
    TAlphaColor Color() const { return fColor; }
    void SetColor(TAlphaColor aValue, bool aUpdateItems = false);
    TAlphaColor BackColor() const { return fBackColor; }
    void SetBackColor(TAlphaColor aValue, bool aUpdateItems = false);
    TAlphaColor FontColor() const { return fFontColor; }
    void SetFontColor(TAlphaColor aValue, bool aUpdateItems = false);
    // Applies the layer's style to every item of the layer.
    void SetValues();

    QString FontName() const { return fFontName; }
    void SetFontName(const QString& aValue);
    // Millimetres.
    float GetFontHeight() const;
    void SetFontHeight(float aValue);
    float GetPenWidth() const;
    void SetPenWidth(float aValue);
    bool Bold() const { return fBold; }
    void SetBold(bool aValue);
    bool Italic() const { return fItalic; }
    void SetItalic(bool aValue);
    bool Underline() const { return fUnderline; }
    void SetUnderline(bool aValue);
    bool Strikeout() const { return fStrikeout; }
    void SetStrikeout(bool aValue);
    bool Fill() const { return fFill; }
    void SetFill(bool aValue);
    TQDLineType LineType() const { return fLineType; }
    void SetLineType(TQDLineType aValue);
    uint16_t ZPos() const { return fZPos; }
    void SetZPos(uint16_t aValue);

    TQDLayerOpts Options() const { return fOptions; }
    // lopImage and lopMap together raise EQDXError and change nothing.
    void SetOptions(TQDLayerOpts aValue);

    // The picture's file name inside the label's image folder. The setter takes a file named
    // by the user and copies it into the folder unless a file of that name is there already.
    QString FileImg() const { return fFileImg; }
    void SetFileImg(const QString& aValue);
    // A second name of the same property, kept for hosts that use it.
    QString BaclImage() const { return fFileImg; }
    void SetBaclImage(const QString& aValue) { SetFileImg(aValue); }
    TQDXImgType ImageType() const { return fImageType; }
    bool Embeded() const { return fEmbeded; }
    void SetEmbeded(bool aValue);
    bool PrintImg() const { return fPrintImg; }
    void SetPrintImg(bool aValue);
    const QByteArray& ImageBytes() const { return fArrayB; }
    void SetImageBytes(const QByteArray& aValue);
    void SetFileImgSize(int32_t aSize);
    // Its options or picture changed: the label looks for its background layer again.
    void BackChanged();

    // Picture margins in restricted user units.
    float GetImgMarLeft() const;
    float GetImgMarTop() const;
    float GetImgMarRight() const;
    float GetImgMarBottom() const;
    void SetImgMarLeft(float aValue);
    void SetImgMarTop(float aValue);
    void SetImgMarRight(float aValue);
    void SetImgMarBottom(float aValue);
    int32_t BaseImgMarLeft() const { return fImgMarLeft; }
    int32_t BaseImgMarTop() const { return fImgMarTop; }
    int32_t BaseImgMarRight() const { return fImgMarRight; }
    int32_t BaseImgMarBottom() const { return fImgMarBottom; }

    // The map the picture was made from; set only by reading and copying.
    int16_t Zoom() const { return fZoom; }
    TQDXMapProvider MapProvider() const { return fMapProvider; }
    double Latitude() const { return fLatitude; }
    double Longitude() const { return fLongitude; }
    bool ShowMapCenter() const { return fShowMapCenter; }

    // Picture and map names read from a document must be plain names inside the image folder;
    // any other is dropped.
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonArray& aLayers) const;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson);

private:
    int32_t Margin(float aValue, int32_t aLimit) const;
    void WritePictureBlock(TBinaryWriter& aWriter, bool aMap) const;
    void ReadPictureBlock(TBinaryReader& aReader, bool aMap);
    TJsonObject PictureJson(bool aMap) const;
    void ReadPictureJson(const TJsonMembers& aJson, bool aMap);
    // An embedded picture that names a file and has no bytes yet takes the file's own bytes.
    void EmbedFileBytes();

    TQDXBaseLabel* fOwner;
    QString fName;
    TAlphaColor fColor = 0xFF000000;
    TAlphaColor fBackColor = 0xFFFFFFFF;
    TQDLineType fLineType = TQDLineType::iiSolid;
    TQDLayerOpts fOptions;
    uint16_t fZPos = 0;
    int32_t fPenWidth = 100;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    QString fFontName;
    int32_t fFontHeight = 10000;
    TAlphaColor fFontColor = 0xFF000000;
    bool fFill = true;
    QString fFileImg;
    TQDXImgType fImageType = TQDXImgType::itNone;
    bool fEmbeded = true;
    bool fPrintImg = false;
    int32_t fImgMarLeft = 0;
    int32_t fImgMarTop = 0;
    int32_t fImgMarBottom = 0;
    int32_t fImgMarRight = 0;
    int16_t fZoom = 0;
    TQDXMapProvider fMapProvider = TQDXMapProvider::mpOpenStreetMap;
    double fLatitude = 0;
    double fLongitude = 0;
    bool fShowMapCenter = false;
    QByteArray fArrayB;
};

} // namespace qdx
