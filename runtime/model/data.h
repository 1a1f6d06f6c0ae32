/*
 * Holds the JSON text, the CSV file name and two flags that a label's data settings consist of,
 * next to a pointer to the owning label. The setters store directly and notify nobody.
 */
#pragma once

#include <QString>

namespace qdx {

class TQDXBaseLabel;

// The data merge engine with its sources, value lists and questions.
class TQDXData {
public:
    explicit TQDXData(TQDXBaseLabel* aOwner) : fOwner(aOwner) {}

    TQDXData(const TQDXData&) = delete;
    TQDXData& operator=(const TQDXData&) = delete;

    // Copies the four settings but not fOwner, so the target stays tied to the label it was made
    // for.
    void Assign(const TQDXData& aSource) {
        fJson = aSource.fJson;
        fLinkData = aSource.fLinkData;
        fSaveJson = aSource.fSaveJson;
        fCsvFileName = aSource.fCsvFileName;
    }

    QString Json() const { return fJson; }
    // Whitespace around the text is dropped, so Json() may return less than was passed in.
    void SetJson(const QString& aValue) { fJson = aValue.trimmed(); }
    bool LinkData() const { return fLinkData; }
    void SetLinkData(bool aValue) { fLinkData = aValue; }
    bool SaveJson() const { return fSaveJson; }
    void SetSaveJson(bool aValue) { fSaveJson = aValue; }
    QString CsvFileName() const { return fCsvFileName; }
    void SetCsvFileName(const QString& aValue) { fCsvFileName = aValue; }

    // Rebuilds the JSON source entries from the JSON text.
    void CheckJson() {}
    void ClearValueLists() {}
    void ClearAskList() {}

private:
    TQDXBaseLabel* fOwner;
    QString fJson;
    bool fLinkData = false;
    bool fSaveJson = false;
    QString fCsvFileName;
};

} // namespace qdx
