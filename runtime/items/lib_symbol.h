#pragma once

#include <QString>

namespace qdx {

// A symbol definition kept by a document or a symbol library.
class TQDXBaseLibSymbol {
public:
    TQDXBaseLibSymbol() = default;
    virtual ~TQDXBaseLibSymbol() = default;

    TQDXBaseLibSymbol(const TQDXBaseLibSymbol&) = delete;
    TQDXBaseLibSymbol& operator=(const TQDXBaseLibSymbol&) = delete;

    QString Guid() const { return fGuid; }
    void SetGuid(const QString& aValue) { fGuid = aValue; }
    bool Used() const { return fUsed; }
    void SetUsed(bool aValue) { fUsed = aValue; }

    // Recompute the bounding rectangle and the translation to the insertion origin.
    virtual void UpdateBounds() {}
    virtual void AdjustTranslate() {}

protected:
    QString fGuid;
    bool fUsed = false;
};

} // namespace qdx
