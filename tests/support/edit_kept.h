#pragma once

// What an edit of a label leaves is what its document keeps: the bytes the binary format writes
// after the edit are the bytes a reload from each format gives, and those its Undo and Redo give.

#include <QByteArray>
#include <gtest/gtest.h>

namespace qdx::test {

template <class TLabel> QByteArray SavedBytes(TLabel& aLabel) {
    QByteArray bytes;
    aLabel.SaveToStream(bytes);
    return bytes;
}

// aLabel after one recorded edit, aBefore its bytes before; TReload reads the reloads.
template <class TReload, class TLabel>
void ExpectEditKept(TLabel& aLabel, const QByteArray& aBefore) {
    const QByteArray after = SavedBytes(aLabel);
    TReload binary;
    binary.LoadFromStream(after);
    EXPECT_TRUE(SavedBytes(binary) == after) << "binary reload";
    TReload json;
    json.LoadFromJsonText(aLabel.GetJsonUtf8(false));
    EXPECT_TRUE(SavedBytes(json) == after) << "JSON reload";
    aLabel.Undo();
    EXPECT_TRUE(SavedBytes(aLabel) == aBefore) << "undo";
    aLabel.Redo();
    EXPECT_TRUE(SavedBytes(aLabel) == after) << "redo";
}

} // namespace qdx::test
