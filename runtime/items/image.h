#pragma once

#include "runtime/core/interfaces.h"
#include "runtime/core/item_enums.h"
#include "runtime/items/bound_item.h"
#include "runtime/model/item_2d.h"
#include "runtime/model/layer.h"
#include "runtime/model/undo_props.h"

#include <QByteArray>
#include <QIODevice>
#include <QSize>

namespace qdx {

// An encoded raster picture (JPEG, PNG or GIF) in the box of points 1 and 2, optionally framed,
// filtered and kept to its aspect ratio. Its bytes come from the document, from a file in the
// label's image folder or from a data field. The renderer decodes them and reports the pixel
// size; this class only keeps, stores and writes them.
class TQDXBaseImage : public TQDXBound2DItem,
                      public IQDXLink,
                      public IQDXWidthHeight,
                      public IQDXAngle,
                      public IQDXImageUndo,
                      public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBaseImage(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseImage(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    TJsonObject WriteJson() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;
    void FillData(bool aCalc) override;

    void IniImage();

    // Copies the file into the image folder unless a file of its name is there already, and
    // shows it from there. A file that cannot be copied raises EQDXError and changes nothing.
    void SetFileName(const QString& aPath);
    QString FileName() const { return fFile; }
    // The encoded picture is the whole content of aStream.
    void LoadStream(QIODevice& aStream);

    TQDXImgFilter Filter() const { return fFilter; }
    void SetFilter(TQDXImgFilter aValue);
    TQDXFrame Frame() const { return fFrame; }
    void SetFrame(TQDXFrame aValue);
    bool AspectRatio() const { return fAspectRatio; }
    void SetAspectRatio(bool aValue);
    bool Embeded() const { return fEmbeded; }
    void SetEmbeded(bool aValue);
    TQDXImgAlign ImageAlign() const { return fImgAlign; }
    void SetImageAlign(TQDXImgAlign aValue);
    TQDXImgType ImageType() const { return fImageType; }
    // In label units; the padding is at most a quarter of the item's height, the corner radius
    // at most the height.
    float GetPadding() const;
    void SetPadding(float aValue);
    float GetRadio() const;
    void SetRadio(float aValue);
    // A rectangle frame that is not filled with a visible colour keeps its outline inside the
    // box, every other frame centres it on its edges; the picture starts where the outline ends.
    bool FrameOutlineInside() const {
        return fFrame == TQDXFrame::pfRectangle && !(fFill && Alpha() != 0);
    }

    const QByteArray& Bytes() const { return fArrayB; }
    bool NeedRead() const { return fNeedRead; }
    // The size stored with the picture, taken from its header when its source is set; tests set
    // it by hand.
    int32_t ImgWidth() const { return fImgWidth; }
    int32_t ImgHeight() const { return fImgHeight; }
    void SetImgSize(int32_t aWidth, int32_t aHeight);
    void SetNeedRead(bool aValue) { fNeedRead = aValue; }
    // The size in pixels the shown picture's header declares, read without drawing it; the
    // stored size when the bytes declare none.
    QSize PixelSize() const;

    // IQDXWidthHeight: the 2D base's size in label units.
    float GetHeight() const override { return TQDX2DItem::GetHeight(); }
    float GetWidth() const override { return TQDX2DItem::GetWidth(); }
    void SetHeight(float aValue) override { TQDX2DItem::SetHeight(aValue); }
    void SetWidth(float aValue) override { TQDX2DItem::SetWidth(aValue); }

    // IQDXLink. A position outside 1 to 16 answers the centre of the bounds, so that a link
    // stored against it still has an end to draw to.
    TQDXBase LinkPoint(uint16_t aPos) const override;
    int32_t InternalID() const override { return fInID; }
    bool CheckLink(int64_t aX, int64_t aY, TQDLink& aLink) override;

    // IQDXData; pictures take no format.
    QString SymFillName() const override { return QString(); }
    QString GetFormat() const override { return QString(); }
    TQDXFillType StoredFillType() const { return fBinding.fFillType; }

    // IQDXAngle
    TQDXAngle GetAngle() const override { return fAngle; }
    void SetAngle(TQDXAngle aValue) override { TQDX2DItem::SetAngle(aValue); }

    // IQDXImageUndo
    int32_t GetFrameOrd() const override { return Ord(fFrame); }
    void SetFrameOrd(int32_t aValue) override;
    int32_t GetFilterOrd() const override { return Ord(fFilter); }
    void SetFilterOrd(int32_t aValue) override;

protected:
    TQDXMarkerSet BindingMarkers() const override { return TQDXMarkerSet::msPicture; }
    bool BindingFormatted() const override { return false; }
    QString fFile;
    TQDXImgFilter fFilter = TQDXImgFilter::ifNone;
    bool fAspectRatio = true;
    bool fEmbeded = true;
    TQDXImgAlign fImgAlign = TQDXImgAlign::iaCenter;
    TQDXFrame fFrame = TQDXFrame::pfNone;
    int32_t fImgWidth = 0;
    int32_t fImgHeight = 0;
    int32_t fImgAngWidth = 0;
    int32_t fImgAngHeight = 0;
    int32_t fRadio = 0;
    int32_t fPadding = 0;
    TQDXImgType fImageType = TQDXImgType::itNone;
    QByteArray fArrayB;

private:
    // A stored name that is not a plain name inside the image folder is dropped, with a load
    // warning, so that a document cannot make the program read another file.
    void ConfineFileName();
    // An embedded picture that names a file of the image folder and has no bytes yet takes the
    // file's own bytes, so that the document carries it and drawing never has to write them.
    void EmbedFileBytes();
    // Appends the href of the image element: a data URL of the bytes, or the file in the image
    // folder; false when there is neither.
    bool AppendHref(QString& aOut) const;
    // The bytes of the picture shown: the embedded ones, else the file's.
    QByteArray ShownBytes() const;
    // Stores the size the new source's header declares, none for bytes of no known format.
    void LearnPixelSize();
};

} // namespace qdx
