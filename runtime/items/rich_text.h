#pragma once

#include "runtime/items/paragraph.h"
#include "runtime/items/rich_text_format.h"

#include <functional>

namespace qdx {

// Measures aText set in aFormat: its width in base units at drawn size.
using TQDXMeasureTextFunc = std::function<int32_t(const QString&, const TRichTextFormat&)>;

// A paragraph whose text is markup. The item keeps the markup parsed into formats and runs,
// starting from its own font (the base format); the renderer lays the runs out into the draw
// segments, which the caret mappings and SVG read.
class TQDXBaseRichText : public TQDXBasePara {
public:
    TQDXBaseRichText(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseRichText(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);

    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    void WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType, float aFactor,
                  bool aID) override;
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void FillData(bool aCalc) override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;

    void IniRichText();

    // Normalises the markup; a new markup is stored, parsed and laid out again.
    void SetText(const QString& aValue) override;
    void SetRichText(const QString& aValue) { SetText(aValue); }
    void SetRichTextValue(const QString& aValue) { SetText(aValue); }
    QString GetRichText() const { return fText; }

    // The base format; each change parses the markup again.
    void SetFontHeight(float aValue) override;
    void SetFontName(const QString& aValue) override { SetRichFontName(aValue); }
    void SetFontColor(TAlphaColor aValue) override { SetRichFontColor(aValue); }
    void SetBold(bool aValue) override { SetRichBold(aValue); }
    void SetItalic(bool aValue) override { SetRichItalic(aValue); }
    void SetUnderline(bool aValue) override { SetRichUnderline(aValue); }
    void SetStrikeout(bool aValue) override { SetRichStrikeout(aValue); }
    void SetRichFontName(const QString& aValue);
    void SetRichFontColor(TAlphaColor aValue);
    void SetRichBold(bool aValue);
    void SetRichItalic(bool aValue);
    void SetRichUnderline(bool aValue);
    void SetRichStrikeout(bool aValue);

    void ParseRichText();
    // Parses aText from the base format and the item's alignment.
    void ParseRichTextInto(const QString& aText, TRichTextFormats& aFormats,
                           TRichTextParsedSegments& aSegments, bool aDropBreaks) const;
    static bool ExtractTag(const QString& aText, int32_t& aPos, QString& aName, QString& aValue);

    // Word-wraps aSegments into aDraw within aMaxW by aMaxH, measuring through aMeasure; a
    // line's pitch is its highest format times aInterline.
    static void CalcPrintLayout(TRichTextParsedSegments aSegments, TRichTextFormats aFormats,
                                TRichTextDrawSegments& aDraw, int64_t aMaxW, int64_t aMaxH,
                                int32_t aBaseH, float aInterline, TQDXHorzAlign aAlign,
                                const TQDXMeasureTextFunc& aMeasure);

    // Caret positions count from 0. Each character of the text the parse shows is one plain
    // character: one outside tags, an escaped "<", a line break (a "BR" tag, a CR, an LF, a CR
    // LF or LF CR pair).
    QString GetPlainText() const;
    int32_t PlainPosToRichPos(int32_t aPlainPos) const;
    int32_t RichPosToPlainPos(int32_t aRichPos) const;
    bool GetSegmentAtPlainPos(int32_t aPlainPos, int32_t& aSegIdx, int32_t& aPosInSeg) const;

    const TRichTextFormats& Formats() const { return fFormats; }
    const TRichTextParsedSegments& ParsedSegments() const { return fParsedSegments; }
    const TRichTextDrawSegments& DrawSegments() const { return fDrawSegments; }
    const std::vector<TRichTextLine>& Lines() const { return fLines; }
    // The renderer's layout.
    void SetDrawSegments(TRichTextDrawSegments aValue) { fDrawSegments = std::move(aValue); }
    // The format a segment of the layout names; the base format when the markup changed since
    // the layout was made and has no such format.
    TRichTextFormat FormatOf(const TRichTextDrawSegment& aSegment) const;

    // The format the markup starts from: the item's font.
    TRichTextFormat BaseFormat() const;

private:
    // aDecorate: the span carries its underline and strike-out, which the SVG otherwise draws
    // as rectangles of its own.
    void WriteSpan(QString& aText, const TRichTextDrawSegment& aSegment, float aRatio,
                   const std::function<QString(float)>& aVal, bool aDecorate) const;

    TRichTextFormats fFormats;
    TRichTextParsedSegments fParsedSegments;
    TRichTextDrawSegments fDrawSegments;
    std::vector<TRichTextLine> fLines;
};

} // namespace qdx
