/*
 * Rewrites rich text markup token by token, so that a range of characters gains or loses a style
 * while its neighbours look as before. TStyleWalk follows the open style tags and the format after
 * each; StyledChars and TRestyler both feed it tokens in order. RestyledMarkup reads the wanted
 * tag, asks ShowsStyle whether an on/off style is to be added or taken away, and leaves the work
 * to TRestyler::Run, whose pieces Joined trims and concatenates. RealignedMarkup works separately:
 * it splits the tokens around one paragraph and sets the alignment tag there.
 */
#include "visual/editor/rich_text_restyle.h"

#include <QStringList>
#include <algorithm>

namespace qdx::vcl {
namespace {

bool OnOffStyle(const QString& aName) {
    return aName == QLatin1String("B") || aName == QLatin1String("I") ||
           aName == QLatin1String("U") || aName == QLatin1String("S");
}

bool IsAlignmentTag(const TRichTextToken& aToken) {
    static const QStringList kNames = {QStringLiteral("L"), QStringLiteral("/L"),
                                       QStringLiteral("C"), QStringLiteral("/C"),
                                       QStringLiteral("R"), QStringLiteral("/R")};
    return aToken.Kind == TRichTextTokenKind::tkTag && kNames.contains(aToken.Name);
}

// A name outside the four on/off styles gives false, so ShowsStyle reports it as not shown.
bool Has(const TRichTextFormat& aFormat, const QString& aName) {
    if (aName == QLatin1String("B")) return aFormat.Bold;
    if (aName == QLatin1String("I")) return aFormat.Italic;
    if (aName == QLatin1String("U")) return aFormat.Underline;
    return aName == QLatin1String("S") && aFormat.Strikeout;
}

// The style tags the parser holds open, token by token, and the format each one sets.
class TStyleWalk {
public:
    // fFormats starts with the base format and so stays one entry longer than fOpen; back() has a
    // value even when no tag is open.
    TStyleWalk(const std::vector<TRichTextToken>& aTokens, const TRichTextFormat& aBase)
        : fTokens(aTokens), fFormats{aBase} {}

    void Take(size_t aIndex) {
        const TRichTextToken& token = fTokens[aIndex];
        if (token.Kind != TRichTextTokenKind::tkTag) return;
        if (OpensFormat(token.Name)) {
            fOpen.push_back(aIndex);
            fFormats.push_back(StyledFormat(fFormats.back(), token.Name, token.Value));
        } else if (ClosesFormat(token.Name) && !fOpen.empty()) {
            // Both stacks shrink together, which brings back the format in force before the popped
            // tag. A closing tag with nothing open is skipped, so the base format can't be popped.
            fOpen.pop_back();
            fFormats.pop_back();
        }
    }

    // The open tags' token indices, the first opened first.
    const std::vector<size_t>& Open() const { return fOpen; }
    // Before() [i] is the format in force before Open() [i]; the last one is the current.
    const std::vector<TRichTextFormat>& Before() const { return fFormats; }

private:
    // Held by reference: the token vector has to outlive the walk, and Open() gives indices into
    // it.
    const std::vector<TRichTextToken>& fTokens;
    std::vector<size_t> fOpen;
    std::vector<TRichTextFormat> fFormats;
};

// A piece of the rewritten markup: a token as written, or a tag the rewrite adds.
struct TPiece {
    QString Text;
    TRichTextTokenKind Kind = TRichTextTokenKind::tkTag;
    bool Opens = false;
    bool Closes = false;
    bool Added = false;
};

// A line end of two characters, CR and LF in one token, doesn't count as lone.
bool LoneLineEnd(const TPiece& aPiece) {
    return aPiece.Kind == TRichTextTokenKind::tkLineEnd && aPiece.Text.size() == 1;
}

// An opening tag followed at once by a closing one changes nothing; a pair with an added tag in
// it goes. Not between a lone CR and a lone LF, which would then read as one line break.
QString Joined(const std::vector<TPiece>& aPieces) {
    // Pointers into aPieces, which doesn't change here. Working as a stack lets nested pairs
    // vanish from the inside out: once an inner pair is gone, the outer opening tag is on top for
    // the next closing one.
    std::vector<const TPiece*> kept;
    for (size_t i = 0; i < aPieces.size(); ++i) {
        const TPiece& piece = aPieces[i];
        if (piece.Closes && !kept.empty() && kept.back()->Opens &&
            (piece.Added || kept.back()->Added)) {
            // The neighbours the pair would leave side by side: the piece kept before the opening
            // tag and the next piece still to come. Two equal line ends, LF and LF, stay two
            // breaks without the pair; CR and LF don't, so there the pair stays.
            const TPiece* before = kept.size() > 1 ? kept[kept.size() - 2] : nullptr;
            const TPiece* after = i + 1 < aPieces.size() ? &aPieces[i + 1] : nullptr;
            if (before == nullptr || after == nullptr || !LoneLineEnd(*before) ||
                !LoneLineEnd(*after) || before->Text == after->Text) {
                kept.pop_back();
                continue;
            }
        }
        kept.push_back(&piece);
    }
    // Nothing follows to take a format from the tags added at the end.
    while (!kept.empty() && kept.back()->Opens && kept.back()->Added)
        kept.pop_back();
    QString markup;
    for (const TPiece* piece : kept)
        markup += piece->Text;
    return markup;
}

class TRestyler {
public:
    TRestyler(const QString& aMarkup, const TRichTextFormat& aBase, const TRichTextToken& aTag,
              const QString& aTagText, bool aOn)
        : fMarkup(aMarkup), fTokens(RichTokens(aMarkup)), fWalk(fTokens, aBase), fTag(aTag),
          fTagText(aTagText), fOn(aOn) {}

    TRestyled Run(int32_t aStart, int32_t aEnd) {
        // Each pass handles either one token outside the range or a whole run of shown tokens
        // inside it. plain counts the shown tokens passed so far, which makes it the plain
        // position of the next one.
        bool changed = false;
        int32_t plain = 0;
        for (size_t i = 0; i < fTokens.size();) {
            const bool shown = fTokens[i].Shown();
            if (!shown || plain < aStart || plain >= aEnd) {
                // Tags go through here even when they lie within the range. They end the current
                // run, and the walk has to take them before the next run reads its open tags.
                Keep(i);
                fWalk.Take(i);
                plain += shown ? 1 : 0;
                ++i;
                continue;
            }
            size_t end = i;
            // Stops at a token that isn't shown or at aEnd, so the same tags are open over the
            // whole run. In "a<I>b</I>c" with range 0 to 3 there are three runs of one character
            // each.
            for (; end < fTokens.size() && fTokens[end].Shown() && plain < aEnd; ++end)
                ++plain;
            changed |= Restyle(i, end);
            i = end;
        }
        return {Joined(fPieces), changed};
    }

private:
    // A tag opened again repeats its own text, value included, rather than being rebuilt from name
    // and value.
    QString Text(size_t aIndex) const { return EndedTokenText(fMarkup, fTokens[aIndex]); }

    void Keep(size_t aIndex) {
        const TRichTextToken& token = fTokens[aIndex];
        const bool style = token.Kind == TRichTextTokenKind::tkTag;
        fPieces.push_back({Text(aIndex), token.Kind, style && OpensFormat(token.Name),
                           style && ClosesFormat(token.Name), false});
    }

    void Open(const QString& aText) {
        fPieces.push_back({aText, TRichTextTokenKind::tkTag, true, false, true});
    }
    void Close(const QString& aName) {
        fPieces.push_back({QStringLiteral("</") + aName + QLatin1Char('>'),
                           TRichTextTokenKind::tkTag, false, true, true});
    }

    // The run of characters [aFrom, aTo) between two tags: the tags open over it that change
    // are closed before it, the new ones opened, and all of it undone after it.
    bool Restyle(size_t aFrom, size_t aTo) {
        // These stay valid through the method because nothing here calls fWalk.Take; the tags
        // added around the run leave the walk's state unchanged.
        const std::vector<size_t>& open = fWalk.Open();
        const std::vector<TRichTextFormat>& before = fWalk.Before();
        const size_t n = open.size();
        const auto named = [&](size_t aAt) { return fTokens[open[aAt]].Name == fTag.Name; };
        // Switching off takes every tag of the style away; setting a value replaces the tags of
        // the style just around the run and nests inside the others.
        size_t k = n;
        // k is the outermost open tag that has to be closed; those below it stay as they are. With
        // FN and then B open, a new FN finds B on top, so k stays at 2 and the new tag nests
        // inside both.
        if (fOn) {
            while (k > 0 && named(k - 1))
                --k;
        } else {
            k = 0;
            while (k < n && !named(k))
                ++k;
        }
        std::vector<size_t> reopened;
        // Works out the format the run would get before any piece is written: from the format
        // under tag k, through the tags that stay, to the new tag.
        TRichTextFormat format = before[k];
        for (size_t m = k; m < n; ++m)
            if (!named(m)) {
                reopened.push_back(open[m]);
                format = StyledFormat(format, fTokens[open[m]].Name, fTokens[open[m]].Value);
            }
        if (fOn) format = StyledFormat(format, fTag.Name, fTag.Value);
        // The run already looks as wanted, so it is copied without tags. Restyling "<B>a</B>b"
        // with B over both characters leaves a alone and adds a pair around b.
        if (format == before[n]) {
            for (size_t i = aFrom; i < aTo; ++i)
                Keep(i);
            return false;
        }
        // Innermost first. Testing m-- > k keeps the unsigned index from running below zero when k
        // is 0.
        for (size_t m = n; m-- > k;)
            Close(fTokens[open[m]].Name);
        for (const size_t index : reopened)
            Open(Text(index));
        if (fOn) Open(fTagText);
        for (size_t i = aFrom; i < aTo; ++i)
            Keep(i);
        if (fOn) Close(fTag.Name);
        for (size_t m = reopened.size(); m-- > 0;)
            Close(fTokens[reopened[m]].Name);
        // Opens every tag closed above again, the ones of this style too, so what follows sees the
        // same stack as before. Taking B off the b of "<B>abc</B>" gives "<B>a</B>b<B>c</B>".
        for (size_t m = k; m < n; ++m)
            Open(Text(open[m]));
        return true;
    }

    const QString& fMarkup;
    const std::vector<TRichTextToken> fTokens;
    // Refers to fTokens, which therefore has to be declared, and so built, before it.
    TStyleWalk fWalk;
    const TRichTextToken& fTag;
    const QString& fTagText;
    const bool fOn;
    std::vector<TPiece> fPieces;
};

} // namespace

// Element i describes plain character i, so ShowsStyle can index the result with plain positions.
std::vector<TStyledChar> StyledChars(const QString& aMarkup, const TRichTextFormat& aBase) {
    const std::vector<TRichTextToken> tokens = RichTokens(aMarkup);
    TStyleWalk walk(tokens, aBase);
    std::vector<TStyledChar> chars;
    for (size_t i = 0; i < tokens.size(); ++i) {
        walk.Take(i);
        if (tokens[i].Shown()) chars.push_back({walk.Before().back(), tokens[i].IsLineBreak()});
    }
    return chars;
}

bool ShowsStyle(const std::vector<TStyledChar>& aChars, int32_t aStart, int32_t aEnd,
                const QString& aName) {
    // Positions outside the text are cut off. An empty range, or one wholly past the end, gives
    // from >= to and so false.
    const auto from = static_cast<size_t>(std::max(aStart, 0));
    const auto to = static_cast<size_t>(std::clamp(aEnd, 0, static_cast<int32_t>(aChars.size())));
    bool text = false, textHas = true, breaksHave = true;
    for (size_t i = from; i < to; ++i) {
        const bool has = Has(aChars[i].Format, aName);
        if (aChars[i].LineBreak) {
            breaksHave = breaksHave && has;
        } else {
            text = true;
            textHas = textHas && has;
        }
    }
    // With a and b bold around a plain line break the answer is true; for a selection of breaks
    // alone their own formats decide.
    return from < to && (text ? textHas : breaksHave);
}

TRestyled RestyledMarkup(const QString& aMarkup, const TRichTextFormat& aBase, int32_t aStart,
                         int32_t aEnd, const QString& aOpenTag) {
    if (aOpenTag.isEmpty() || aStart >= aEnd) return {aMarkup, false};
    // Reads one token from the start of aOpenTag. Anything but a tag that opens a format leaves
    // the markup unchanged.
    const TRichTextToken tag = ReadRichToken(aOpenTag, 0);
    if (tag.Kind != TRichTextTokenKind::tkTag || !OpensFormat(tag.Name)) return {aMarkup, false};
    const QString text = EndedTokenText(aOpenTag, tag);
    // A mixed selection counts as not having the style, so the first use switches it on throughout
    // and the next one off.
    const bool on =
        !OnOffStyle(tag.Name) || !ShowsStyle(StyledChars(aMarkup, aBase), aStart, aEnd, tag.Name);
    return TRestyler(aMarkup, aBase, tag, text, on).Run(aStart, aEnd);
}

QString RealignedMarkup(const QString& aMarkup, int32_t aAt, const QString& aTag) {
    const std::vector<TRichTextToken> tokens = RichTokens(aMarkup);
    // The paragraph is the tokens from first up to last. For "ab", LF, "cd", LF, "ef" and aAt 4,
    // the first break ends at 3 and gives first 3, the second starts at 5 and gives last 5: "cd"
    // is wrapped.
    size_t first = 0, last = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].IsLineBreak()) continue;
        if (tokens[i].End <= aAt) first = i + 1;
        if (tokens[i].Start >= aAt) {
            last = i;
            break;
        }
    }
    QString head, paragraph, following, tail;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const TRichTextToken& token = tokens[i];
        const QString text = EndedTokenText(aMarkup, token);
        // Taken before the alignment is looked at, so tags after the paragraph have no say in what
        // is written as following.
        if (i >= last) {
            tail += text;
            continue;
        }
        // An alignment tag holds until the next one.
        if (IsAlignmentTag(token))
            following = token.Name.startsWith(QLatin1Char('/')) ? QString() : text;
        // Alignment tags before the paragraph stay in place, while those inside it are dropped, as
        // they would override aTag. Both still count for following: an R opened in the head is
        // written again after the closing tag.
        if (i < first)
            head += text;
        else if (!IsAlignmentTag(token))
            paragraph += text;
    }
    return head + QLatin1Char('<') + aTag + QLatin1Char('>') + paragraph + QStringLiteral("</") +
           aTag + QLatin1Char('>') + following + tail;
}

} // namespace qdx::vcl
