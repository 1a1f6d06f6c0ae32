#pragma once

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/records.h"
#include "runtime/core/types.h"
#include "runtime/describe/json_utils.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace qdx {

class TQDXBaseDraw;
class TQDXBaseSym;

// One symbol definition: identity, units, insert point, connection points and the elements in
// drawing order, which it owns.
class TQDXBaseLibSymbol {
public:
    TQDXBaseLibSymbol();
    virtual ~TQDXBaseLibSymbol();

    TQDXBaseLibSymbol(const TQDXBaseLibSymbol&) = delete;
    TQDXBaseLibSymbol& operator=(const TQDXBaseLibSymbol&) = delete;

    virtual void UpdateBounds() = 0;
    virtual void AdjustTranslate() = 0;
    virtual QString JsonDef() const = 0;
    virtual std::unique_ptr<TQDXBaseLibSymbol> Clone() const = 0;
    virtual TJsonObject WriteJson() const = 0;
    // False, with the first missing part named in aMsg, when the definition is incomplete.
    virtual bool ParseJson(const TJsonObject& aJson, QString& aMsg) = 0;
    virtual void WriteData(TBinaryWriter& bW) const;
    virtual void ReadData(TBinaryReader& bR);

    // Frees every element and connection point; identity, units and insert point stay.
    void Clear();
    // 1-based; null for 0 or past the end. A negative index raises ERangeError.
    TQDXBaseSym* GetItem(int32_t aIndex) const;
    int32_t GetItemsCount() const { return static_cast<int32_t>(fItems.size()); }
    int32_t ItemsCount() const { return GetItemsCount(); }

    int16_t GetNumLinks() const { return static_cast<int16_t>(fLinks.size()); }
    int16_t NumLinks() const { return GetNumLinks(); }
    void SetNumLinks(int16_t aValue);
    // 1-based; (0, 0) outside the list, and setting there is ignored.
    TQDXk GetLink(int32_t aIndex) const;
    void SetLink(int32_t aIndex, const TQDXk& aValue);
    void AddBaseLink(int32_t aX, int32_t aY);
    // In the symbol's units.
    void AddNewLink(float aX, float aY);

    QString Guid() const { return fGuid; }
    void SetGuid(const QString& aValue) { fGuid = aValue; }
    QString Category() const { return fCategory; }
    void SetCategory(const QString& aValue) { fCategory = aValue; }
    QString Name() const { return fName; }
    void SetName(const QString& aValue);
    QString Note() const { return fNote; }
    void SetNote(const QString& aValue) { fNote = aValue; }
    bool Active() const { return fActive; }
    void SetActive(bool aValue) { fActive = aValue; }
    bool Used() const { return fUsed; }
    void SetUsed(bool aValue) { fUsed = aValue; }
    TQDXUnits Units() const { return fUnits; }
    // Stored coordinates stay: the same drawing is then given and taken in the new unit.
    void SetUnits(TQDXUnits aValue) { fUnits = aValue; }
    bool NotDrawScale() const { return fNotDrawScale; }
    void SetNotDrawScale(bool aValue) { fNotDrawScale = aValue; }
    int16_t Version() const { return fVersion; }

    float GetInsertX() const;
    float GetInsertY() const;
    void SetInsertX(float aValue);
    void SetInsertY(float aValue);
    float InsertX() const { return GetInsertX(); }
    float InsertY() const { return GetInsertY(); }
    int32_t BInsertX() const { return fInsertX; }
    int32_t BInsertY() const { return fInsertY; }

    int64_t BLeft() const { return fBounds.Left; }
    int64_t BTop() const { return fBounds.Top; }
    int64_t BRight() const { return fBounds.Right; }
    int64_t BBottom() const { return fBounds.Bottom; }
    int32_t BTX() const { return fTx; }
    int32_t BTY() const { return fTy; }
    float GetTx() const;
    float GetTy() const;
    float TX() const { return GetTx(); }
    float TY() const { return GetTy(); }

    // Base units to device units and millimetres. The drawing scale is left out only when
    // NotDrawScale is set and the units are millimetres.
    float DrawX(int64_t aValue, const TQDXBaseDraw& dw) const;
    float DrawY(int64_t aValue, const TQDXBaseDraw& dw) const;
    int32_t PrintX(int64_t aValue, const TQDXBaseDraw& dw) const;
    int32_t PrintY(int64_t aValue, const TQDXBaseDraw& dw) const;
    float DrawMM(int64_t aValue, const TQDXBaseDraw& dw) const;
    // The insert point (y for aPos 2, else x) at aDpi, without drawing scale.
    float Draw(uint16_t aPos, int32_t aDpi) const;
    int32_t Print(uint16_t aPos, int32_t aDpi) const;

protected:
    friend class TQDXBaseSym;

    // The drawing scale the conversions divide by.
    double ScaleOf(const TQDXBaseDraw& dw) const;

    QString fName;
    QString fCategory;
    QString fNote;
    TQDXUnits fUnits = TQDXUnits::unMM;
    bool fNotDrawScale = false;
    int32_t fInsertX = 0;
    int32_t fInsertY = 0;
    bool fActive = false;
    bool fUsed = false;
    bool fOpenPath = false;
    QString fGuid;
    std::vector<std::unique_ptr<TQDXBaseSym>> fItems;
    TQDXRect fBounds;
    int16_t fVersion = 0;
    int32_t fTx = 0;
    int32_t fTy = 0;
    std::vector<TQDXk> fLinks;
};

} // namespace qdx
