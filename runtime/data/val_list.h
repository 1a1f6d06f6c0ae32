#pragma once

#include <QString>
#include <QStringList>

namespace qdx {

class TQDXData;
class TBinaryReader;
class TBinaryWriter;

// A named list of texts; before a print the user picks one and items bound to the list show it.
class TQDValList {
public:
    explicit TQDValList(TQDXData* aOwner) : fOwner(aOwner) {}

    QString Name() const { return fName; }
    // Raises "The text cannot be empty" or "The name must be unique" (another list of the same
    // engine with exactly this name); the old name stays then.
    void SetName(const QString& aValue);
    // The document readers store names without checking them.
    void ReadName(const QString& aValue) { fName = aValue; }
    QString AnsText() const { return fAnsText; }
    void SetAnsText(const QString& aValue);
    bool Active() const { return fActive; }
    // Set by the print check for the lists that printable items use.
    void SetActive(bool aValue) { fActive = aValue; }
    const QStringList& Values() const { return fValues; }
    const QStringList& GetValues() const { return fValues; }
    // Values compare without regard to letter case by the user's locale.
    void AddValue(const QString& aValue);
    bool DeleteValue(const QString& aValue);
    void AssignValues(const QStringList& aValues) { fValues = aValues; }

    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(TBinaryReader& aReader);

    // The values as one text, each followed by CR LF, and back.
    QString ValuesText() const;
    void SetValuesText(const QString& aText);

private:
    TQDXData* fOwner;
    QString fName;
    QString fAnsText;
    bool fActive = false;
    QStringList fValues;
};

} // namespace qdx
