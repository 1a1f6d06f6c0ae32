#pragma once

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/describe/json_utils.h"

#include <QString>

namespace qdx {

// A symbol definition kept by a document or a symbol library. Until the element kinds exist,
// its record and JSON object carry the GUID alone.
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

    virtual void WriteData(TBinaryWriter& aWriter) const { aWriter.WriteString(fGuid); }
    virtual void ReadData(TBinaryReader& aReader) { fGuid = aReader.ReadString(); }
    virtual TJsonObject WriteJson() const {
        TJsonObject json = TJsonObject::object();
        json["Guid"] = fGuid.toStdString();
        return json;
    }
    // False, with the reason in aMsg, when the object is no valid definition. An empty GUID is
    // kept, as the binary record keeps it.
    virtual bool ParseJson(const TJsonObject& aJson, QString& aMsg) {
        const auto guid = aJson.is_object() ? aJson.find("Guid") : aJson.end();
        if (guid == aJson.end() || !guid->is_string()) {
            aMsg = QStringLiteral("Symbol definition without a GUID");
            return false;
        }
        fGuid = QString::fromStdString(guid->get<std::string>());
        return true;
    }

protected:
    QString fGuid;
    bool fUsed = false;
};

} // namespace qdx
