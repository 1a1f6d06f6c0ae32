#pragma once

// The runs of a poly text: pieces of text, each with its own font and colours, that may carry an
// application identifier and be bound to a data source entry.

#include "runtime/core/colors.h"
#include "runtime/describe/json_utils.h"
#include "runtime/items/data_binding.h"
#include "runtime/model/stored.h"

#include <QString>
#include <cstdint>

namespace qdx {

class TBinaryReader;
class TBinaryWriter;
class TQDXBasePoly;

// The styled piece of text and what the renderer measured of it. Lengths are base units at drawn
// size for the nominal font height.
class TQDXBaseData {
public:
    explicit TQDXBaseData(TQDXBasePoly* aOwner);
    virtual ~TQDXBaseData() = default;
    TQDXBaseData(const TQDXBaseData&) = delete;
    TQDXBaseData& operator=(const TQDXBaseData&) = delete;

    virtual void ReadJson(int32_t aVersion, const TJsonMembers& aJson);
    virtual void WriteData(TBinaryWriter& aWriter) const;
    virtual void ReadData(int32_t aVersion, TBinaryReader& aReader);

    TQDXBasePoly* Owner() const { return fOwner; }

    bool GetFillBack() const { return fFillBack; }
    TAlphaColor GetBackColor() const { return fBackColor; }
    TAlphaColor GetFontColor() const { return fFontColor; }
    QString GetFontName() const { return fFontName; }
    bool GetBold() const { return fBold; }
    bool GetItalic() const { return fItalic; }
    bool GetUnderline() const { return fUnderline; }
    bool GetStrikeout() const { return fStrikeout; }
    QString GetText() const { return fText; }
    int32_t GetBaseFontHeight() const { return fFontHeight; }
    // Millimetres.
    float GetFontHeight() const { return static_cast<float>(fFontHeight / 1000.0); }

    // Font name, height, bold, italic and text change the measures; the rest only the look.
    void SetFillBack(bool aValue);
    void SetBackColor(TAlphaColor aValue);
    void SetFontColor(TAlphaColor aValue);
    void SetFontName(const QString& aValue);
    void SetFontHeight(float aValue);
    void SetBold(bool aValue);
    void SetItalic(bool aValue);
    void SetUnderline(bool aValue);
    void SetStrikeout(bool aValue);
    void SetText(const QString& aValue);

    // The renderer's measures of the resolved text.
    void SetBaseSize(int32_t aWidth, int32_t aAscent, int32_t aDescent, double aRatio);
    int32_t BaseWidth() const { return fWidth; }
    int32_t BaseHeight() const { return fAscent + fDescent; }
    int32_t BaseAscent() const { return fAscent; }
    int32_t BaseDescent() const { return fDescent; }
    double GetRatio() const { return fRatio; }
    // The measures in the label's display unit.
    float GetWidth() const;
    float GetHeight() const;
    float GetAscent() const;
    float GetDescent() const;

protected:
    // aValue into aField through the owner's path, when it differs.
    template <class T, class V>
    void Store(const TQDXStored<TQDXBasePoly>& aProp, T& aField, const V& aValue);

    TQDXBasePoly* fOwner;
    bool fFillBack = false;
    TAlphaColor fBackColor = 0xFFFFFFFF;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    QString fFontName = QStringLiteral("Arial");
    TAlphaColor fFontColor = 0xFF000000;
    QString fText;
    int32_t fFontHeight = 6000;
    int32_t fWidth = 0;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    double fRatio = 1.0;
};

// A run with its binding, application identifier and format. Creating one appends it to its poly
// text, which owns and frees it.
class TQDXDataPoly : public TQDXBaseData {
public:
    explicit TQDXDataPoly(TQDXBasePoly* aOwner);

    void ReadJson(int32_t aVersion, const TJsonMembers& aJson) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader) override;
    // Appends the run's object to aArray and returns it.
    TJsonObject& WriteJson(TJsonArray& aArray) const;

    bool GetAddPar() const { return fAddPar; }
    QString GetField() const { return fBinding.fField; }
    TQDXFillType GetFillType() const { return fBinding.fFillType; }
    // The field name with the marker of its source kind in front.
    QString GetSymField() const { return fBinding.SymName(); }
    QString GetIA() const { return fIA; }
    QString GetFormat() const { return fBinding.fFormat; }
    bool IsData() const { return aIsData; }

    // A marker ("@", "{", "~", "?") binds; anything else, "=" included, unbinds.
    void SetField(const QString& aValue);
    // The name as given, without looking for a marker; the run keeps its source kind.
    void SetFieldName(const QString& aValue);
    void SetFormat(const QString& aValue);
    void SetIA(const QString& aValue);
    void SetAddPar(bool aValue);

    // The identifier, then the current record's value while the label prints a bound run, else
    // the run's own text.
    QString GetResText() const;
    // The current record's value of the binding, when the data engine can resolve it now.
    bool RecordValue(QString& aValue) const;
    // Bound, and the label's data holds a value for the binding now.
    bool HasValidData() const;

private:
    friend class TQDXBasePoly;
    // A new run's text and field name, and the style of the run before it (aStyle, or none).
    void Start(const QString& aText, const QString& aField, const TQDXBaseData* aStyle);
    // The binding, when it differs; the data flag follows it, as a read sets it.
    void StoreBinding(const TQDXBinding& aValue);

    bool fAddPar = false;
    QString fIA;
    // The format is the binding's.
    TQDXBinding fBinding;
    bool aIsData = false;
};

} // namespace qdx
