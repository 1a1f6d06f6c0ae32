#pragma once

// The tokens of a rich text's markup where its reader finds them, for the editor's commands: a
// tag's text inside another tag's value, or written with the escaped "<", is no tag.

#include "runtime/items/rich_text_markup.h"

namespace qdx::vcl {

class TMarkupTags {
public:
    explicit TMarkupTags(const QString& aMarkup);

    // The markup position after plain character aIndex; the markup's length past the text.
    int32_t PlainCharEnd(int32_t aIndex) const;
    const std::vector<TRichTextToken>& Tokens() const { return fTokens; }

private:
    QString fMarkup;
    std::vector<TRichTextToken> fTokens;
};

} // namespace qdx::vcl
