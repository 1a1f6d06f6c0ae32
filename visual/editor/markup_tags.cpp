#include "visual/editor/markup_tags.h"

#include <algorithm>

namespace qdx::vcl {

TMarkupTags::TMarkupTags(const QString& aMarkup) : fMarkup(aMarkup), fTokens(RichTokens(aMarkup)) {}

bool TMarkupTags::Written(const TRichTextToken& aToken, const QString& aTag) const {
    return aToken.IsTag() && aToken.End - aToken.Start == aTag.size() &&
           QStringView(fMarkup).mid(aToken.Start, aTag.size()).compare(aTag, Qt::CaseInsensitive) ==
               0;
}

const TRichTextToken* TMarkupTags::Starting(qsizetype aPos) const {
    const auto found = std::lower_bound(
        fTokens.begin(), fTokens.end(), aPos,
        [](const TRichTextToken& aToken, qsizetype aAt) { return aToken.Start < aAt; });
    return found != fTokens.end() && found->Start == aPos ? &*found : nullptr;
}

const TRichTextToken* TMarkupTags::Ending(qsizetype aPos) const {
    const auto found = std::lower_bound(
        fTokens.begin(), fTokens.end(), aPos,
        [](const TRichTextToken& aToken, qsizetype aAt) { return aToken.End < aAt; });
    return found != fTokens.end() && found->End == aPos ? &*found : nullptr;
}

bool TMarkupTags::At(qsizetype aPos, const QString& aTag) const {
    const TRichTextToken* token = Starting(aPos);
    return token != nullptr && Written(*token, aTag);
}

int32_t TMarkupTags::Count(qsizetype aFrom, qsizetype aTo, const QString& aTag) const {
    return static_cast<int32_t>(std::count_if(fTokens.begin(), fTokens.end(), [&](const auto& t) {
        return t.Start >= aFrom && t.End <= aTo && Written(t, aTag);
    }));
}

int32_t TMarkupTags::CountNamed(qsizetype aFrom, qsizetype aTo, const QString& aName) const {
    return static_cast<int32_t>(std::count_if(fTokens.begin(), fTokens.end(), [&](const auto& t) {
        return t.Start >= aFrom && t.End <= aTo && t.Kind == TRichTextTokenKind::tkTag &&
               t.Name == aName;
    }));
}

int32_t TMarkupTags::PlainCharEnd(int32_t aIndex) const {
    int32_t index = 0;
    for (const TRichTextToken& token : fTokens)
        if (token.Shown() && index++ == aIndex) return token.End;
    return static_cast<int32_t>(fMarkup.size());
}

} // namespace qdx::vcl
