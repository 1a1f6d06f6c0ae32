/*
 * Tokenises a markup string once, at construction, and turns plain character positions into markup
 * positions by counting only the shown tokens.
 */
#include "visual/editor/markup_tags.h"

namespace qdx::vcl {

TMarkupTags::TMarkupTags(const QString& aMarkup) : fMarkup(aMarkup), fTokens(RichTokens(aMarkup)) {}

int32_t TMarkupTags::PlainCharEnd(int32_t aIndex) const {
    int32_t index = 0;
    for (const TRichTextToken& token : fTokens)
        if (token.Shown() && index++ == aIndex) return token.End;
    return static_cast<int32_t>(fMarkup.size());
}

} // namespace qdx::vcl
