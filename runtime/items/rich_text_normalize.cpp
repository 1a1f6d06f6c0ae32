// Tidying rich-text markup before an item stores it.

#include "runtime/items/rich_text_markup.h"

#include <algorithm>

#include <utility>

namespace qdx {

namespace {

bool IsStyleName(const QString& aName) {
    static const QString kStyles[] = {
        QStringLiteral("B"),  QStringLiteral("I"),  QStringLiteral("U"),  QStringLiteral("S"),
        QStringLiteral("FN"), QStringLiteral("FS"), QStringLiteral("FC"), QStringLiteral("BC")};
    return std::find(std::begin(kStyles), std::end(kStyles), aName) != std::end(kStyles);
}

bool HasValue(const QString& aName) {
    return aName == QLatin1String("FN") || aName == QLatin1String("FS") ||
           aName == QLatin1String("FC") || aName == QLatin1String("BC");
}

bool IsLineEndChar(QChar aChar) {
    return aChar == QLatin1Char('\r') || aChar == QLatin1Char('\n');
}

struct TTag {
    QString Name; // without "/"
    QString Key;
    bool Closing = false;
    // A line break or an escaped "<": a character of the text, never collapsed.
    bool Character = false;
    int32_t End = 0; // 0-based index after the tag
};

class TNormalizer {
public:
    explicit TNormalizer(const QString& aText) : fText(aText) {}

    QString Run() {
        const auto length = static_cast<int32_t>(fText.size());
        int32_t i = 0;
        while (i < length) {
            const TRichTextToken token = ReadRichToken(fText, i);
            TTag tag;
            if (!ReadTag(token, tag)) {
                WriteText(token);
                i = token.End;
                continue;
            }
            const QString source = fText.mid(i, tag.End - i);
            i = tag.End;
            if (fLastWasTag && source.toUpper() == fLastTag && !tag.Character) continue;
            if (!IsStyleName(tag.Name)) {
                Copy(source);
            } else if (!tag.Closing) {
                if (!fStack.empty() && fStack.back().Name == tag.Name &&
                    fStack.back().ValueKey == tag.Key)
                    continue;
                Copy(source);
                fStack.push_back({tag.Name, tag.Key});
            } else {
                i = Close(tag, source);
            }
        }
        return fOut;
    }

private:
    // The tag a token is; a "<" that ends the text is no tag.
    bool ReadTag(const TRichTextToken& aToken, TTag& aTag) const {
        if (!aToken.IsTag() || aToken.Start + 1 >= fText.size()) return false;
        aTag.Closing = aToken.Name.startsWith(QLatin1Char('/'));
        aTag.Name = aTag.Closing ? aToken.Name.mid(1) : aToken.Name;
        aTag.Key = HasValue(aTag.Name) ? aToken.Value.toUpper() : QString();
        aTag.Character = aToken.Kind != TRichTextTokenKind::tkTag;
        aTag.End = aToken.End;
        return true;
    }
    bool ReadTag(int32_t aPos, TTag& aTag) const {
        return ReadTag(ReadRichToken(fText, aPos), aTag);
    }

    void Copy(const QString& aTag) {
        fOut.append(aTag);
        fLastWasTag = true;
        fLastTag = aTag.toUpper();
        fLoneLineEnd = QChar();
    }

    // Characters of the text. A CR and an LF that dropped tags kept apart would read as one
    // line end once they meet, and a line break would be lost: the second is written as a "BR"
    // tag then.
    void WriteText(const TRichTextToken& aToken) {
        const QStringView source = QStringView(fText).mid(aToken.Start, aToken.End - aToken.Start);
        fLastWasTag = false;
        if (aToken.Kind == TRichTextTokenKind::tkLineEnd && source.size() == 1 &&
            !fLoneLineEnd.isNull() && fLoneLineEnd != source.front()) {
            fOut.append(QStringLiteral("<BR>"));
            fLoneLineEnd = QChar();
            return;
        }
        fOut.append(source);
        // Pairs the line ends at the end of the output as a reader will.
        for (const QChar c : source) {
            if (!IsLineEndChar(c))
                fLoneLineEnd = QChar();
            else
                fLoneLineEnd = !fLoneLineEnd.isNull() && fLoneLineEnd != c ? QChar() : c;
        }
    }

    // Open below the tag being closed, the top of the stack.
    bool OpenBelowTop(const QString& aName) const {
        return std::any_of(fStack.begin(), fStack.end() - 1,
                           [&](const auto& aOpen) { return aOpen.Name == aName; });
    }

    // A closing style tag; answers where the walk goes on.
    int32_t Close(const TTag& aTag, const QString& aSource) {
        if (!fStack.empty() && fStack.back().Name == aTag.Name) {
            // The same format opened again after nothing but white space: keep it open. Stray
            // closing tags in between are dropped anyway, so they do not part the two.
            int32_t next = aTag.End;
            std::vector<TRichTextToken> blanks;
            TTag reopen;
            while (next < fText.size()) {
                if (QStringLiteral(" \t\r\n").contains(fText.at(next))) {
                    blanks.push_back(ReadRichToken(fText, next));
                    next = blanks.back().End;
                } else if (ReadTag(next, reopen) && reopen.Closing && IsStyleName(reopen.Name) &&
                           !OpenBelowTop(reopen.Name)) {
                    next = reopen.End;
                } else {
                    break;
                }
            }
            if (next < fText.size() && ReadTag(next, reopen) && !reopen.Closing &&
                reopen.Name == aTag.Name && reopen.Key == fStack.back().ValueKey) {
                for (const TRichTextToken& blank : blanks)
                    WriteText(blank);
                return reopen.End;
            }
            Copy(aSource);
            fStack.pop_back();
            return aTag.End;
        }
        const auto open = std::find_if(fStack.rbegin(), fStack.rend(),
                                       [&](const auto& aOpen) { return aOpen.Name == aTag.Name; });
        // A stray closing tag is dropped and writes nothing, so what was written last stays the
        // last: the tags around it meet in the output, and normalising that must not change it.
        if (open == fStack.rend()) return aTag.End;
        // Crossing tags: those opened later close first and stay closed.
        const auto keep = static_cast<size_t>(fStack.rend() - open) - 1;
        while (fStack.size() > keep + 1) {
            Copy(QStringLiteral("</") + fStack.back().Name + QLatin1Char('>'));
            fStack.pop_back();
        }
        Copy(aSource);
        fStack.pop_back();
        return aTag.End;
    }

    const QString& fText;
    QString fOut;
    std::vector<TRichTextOpenTag> fStack;
    bool fLastWasTag = false;
    QString fLastTag;
    // The output's last character when it is a CR or an LF that pairs with nothing before it.
    QChar fLoneLineEnd;
};

} // namespace

QString NormalizeRichText(const QString& aText) {
    if (aText.isEmpty() || !aText.contains(QLatin1Char('<'))) return aText;
    // Closing crossing tags may bring a closed and reopened pair together that one pass has
    // already passed by: a stored markup must come out of a further pass as it went in, or every
    // store of it would be an edit. A pass or two more settle what is written by hand; the bound
    // keeps a markup built to oscillate from looping.
    QString text = TNormalizer(aText).Run();
    for (int pass = 0; pass < 8; ++pass) {
        QString again = TNormalizer(text).Run();
        if (again == text) break;
        text = std::move(again);
    }
    return text;
}

} // namespace qdx
