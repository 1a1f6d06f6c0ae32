#pragma once

// What an edit of a label leaves is what its document keeps: the bytes the binary format writes
// after the edit are the bytes a reload from each format gives, and those its Undo and Redo give.

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>
#include <string>

namespace qdx::test {

template <class TLabel> QByteArray SavedBytes(TLabel& aLabel) {
    QByteArray bytes;
    aLabel.SaveToStream(bytes);
    return bytes;
}

// Where two saved documents part, as the first line their JSON texts differ in; TReload reads
// them.
template <class TReload> std::string Difference(const QByteArray& aGot, const QByteArray& aWanted) {
    if (aGot == aWanted) return {};
    TReload got, wanted;
    got.LoadFromStream(aGot);
    wanted.LoadFromStream(aWanted);
    const QList<QByteArray> gotLines = got.GetJsonUtf8(false).split('\n');
    const QList<QByteArray> wantedLines = wanted.GetJsonUtf8(false).split('\n');
    for (qsizetype i = 0; i < gotLines.size() && i < wantedLines.size(); ++i)
        if (gotLines[i] != wantedLines[i])
            return "JSON line " + std::to_string(i + 1) + ": " +
                   gotLines[i].trimmed().toStdString() + " instead of " +
                   wantedLines[i].trimmed().toStdString();
    qsizetype at = 0;
    while (at < aGot.size() && at < aWanted.size() && aGot[at] == aWanted[at])
        ++at;
    return "byte " + std::to_string(at) + " of " + std::to_string(aGot.size()) + " (" +
           std::to_string(aWanted.size()) + " wanted); the JSON texts agree";
}

// aLabel after one recorded edit, aBefore its bytes before; TReload reads the reloads.
template <class TReload, class TLabel>
void ExpectEditKept(TLabel& aLabel, const QByteArray& aBefore) {
    const QByteArray after = SavedBytes(aLabel);
    TReload binary;
    binary.LoadFromStream(after);
    const QByteArray binaryBytes = SavedBytes(binary);
    EXPECT_TRUE(binaryBytes == after)
        << "binary reload; " << Difference<TReload>(binaryBytes, after);
    TReload json;
    json.LoadFromJsonText(aLabel.GetJsonUtf8(false));
    const QByteArray jsonBytes = SavedBytes(json);
    EXPECT_TRUE(jsonBytes == after) << "JSON reload; " << Difference<TReload>(jsonBytes, after);
    aLabel.Undo();
    const QByteArray undone = SavedBytes(aLabel);
    EXPECT_TRUE(undone == aBefore) << "undo; " << Difference<TReload>(undone, aBefore);
    aLabel.Redo();
    const QByteArray redone = SavedBytes(aLabel);
    EXPECT_TRUE(redone == after) << "redo; " << Difference<TReload>(redone, after);
}

} // namespace qdx::test
