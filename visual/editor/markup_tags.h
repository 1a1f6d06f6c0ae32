#pragma once

// The tags of a rich text's markup where its reader finds them, for the editor's formatting
// commands: a tag's text inside another tag's value, or written with the escaped "<", is no tag.

#include "runtime/items/rich_text_markup.h"

namespace qdx::vcl {

class TMarkupTags {
public:
    explicit TMarkupTags(const QString& aMarkup);

    // A tag written as aTag, in any letter case, begins at aPos.
    bool At(qsizetype aPos, const QString& aTag) const;
    // The tags written as aTag that lie within [aFrom, aTo).
    int32_t Count(qsizetype aFrom, qsizetype aTo, const QString& aTag) const;
    // The tags named aName ("/" in front of a closing one) that lie within [aFrom, aTo).
    int32_t CountNamed(qsizetype aFrom, qsizetype aTo, const QString& aName) const;
    // The token that begins, or ends, at aPos; nullptr when none does.
    const TRichTextToken* Starting(qsizetype aPos) const;
    const TRichTextToken* Ending(qsizetype aPos) const;
    // The markup position after plain character aIndex; the markup's length past the text.
    int32_t PlainCharEnd(int32_t aIndex) const;
    const std::vector<TRichTextToken>& Tokens() const { return fTokens; }

private:
    bool Written(const TRichTextToken& aToken, const QString& aTag) const;

    QString fMarkup;
    std::vector<TRichTextToken> fTokens;
};

} // namespace qdx::vcl
