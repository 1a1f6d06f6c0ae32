// Tidying rich-text markup before an item stores it. A closing style tag is read as the parser
// reads it, as the end of the tag opened last, so every character keeps the format it showed.

#include "runtime/items/rich_text_markup.h"

#include <vector>

namespace qdx {

namespace {

bool IsLineEndChar(QChar aChar) {
    return aChar == QLatin1Char('\r') || aChar == QLatin1Char('\n');
}

// Two style tags with the same name and key set the same format over the same one. A font name
// is taken with its letter case, so only its key keeps it.
QString ValueKey(const QString& aName, const QString& aValue) {
    if (aName == QLatin1String("FN")) return aValue;
    if (aName == QLatin1String("FS") || aName == QLatin1String("FC") ||
        aName == QLatin1String("BC"))
        return aValue.toUpper();
    return {};
}

struct TTag {
    QString Name; // opening: as read; closing: without "/"
    bool Opens = false;
    bool Closes = false;
    // A line break or an escaped "<": a character of the text, never collapsed.
    bool Character = false;
    QString Key;
};

// What the output's end says about what comes next: the last tag written and a line end that
// pairs with nothing before it.
struct TOutputEnd {
    bool LastWasTag = false;
    QString LastTag; // upper-cased
    QChar LoneLineEnd;
};

// A closing tag at the end of the output: an opening tag of the same format right after it takes
// both away, so the format stays open.
struct TClosed {
    TRichTextOpenTag Tag;
    qsizetype Start = 0;
    qsizetype End = 0;
    TOutputEnd Before;
};

class TNormalizer {
public:
    explicit TNormalizer(const QString& aText) : fText(aText) {}

    QString Run() {
        const auto length = static_cast<int32_t>(fText.size());
        for (int32_t i = 0; i < length;) {
            const TRichTextToken token = ReadRichToken(fText, i);
            i = token.End;
            // A "<" that ends the text is no tag: it is kept as it stands.
            if (!token.IsTag() || token.Start + 1 >= length) {
                WriteText(token);
                continue;
            }
            const TTag tag = ReadTag(token);
            const QString source = fText.mid(token.Start, token.End - token.Start);
            if (tag.Opens)
                Open(tag, source);
            else if (tag.Closes)
                Close(tag, source);
            else if (tag.Character || !fEnd.LastWasTag || source.toUpper() != fEnd.LastTag)
                Copy(source);
        }
        return fOut;
    }

private:
    static TTag ReadTag(const TRichTextToken& aToken) {
        TTag tag;
        tag.Opens = OpensFormat(aToken.Name);
        tag.Closes = ClosesFormat(aToken.Name);
        tag.Name = tag.Closes ? aToken.Name.mid(1) : aToken.Name;
        tag.Character = aToken.Kind != TRichTextTokenKind::tkTag;
        tag.Key = ValueKey(tag.Name, aToken.Value);
        return tag;
    }

    void Open(const TTag& aTag, const QString& aSource) {
        const TRichTextOpenTag open{aTag.Name, aTag.Key};
        const auto same = [&](const TRichTextOpenTag& aOpen) {
            return aOpen.Name == open.Name && aOpen.ValueKey == open.ValueKey;
        };
        if (!fStack.empty() && same(fStack.back())) {
            // Changes nothing; its closing tag is dropped with it.
            fStack.push_back({open.Name, open.ValueKey, false});
            return;
        }
        if (!fClosing.empty() && fClosing.back().End == fOut.size() && same(fClosing.back().Tag)) {
            fOut.truncate(fClosing.back().Start);
            fEnd = fClosing.back().Before;
            fClosing.pop_back();
        } else {
            Copy(aSource);
        }
        fStack.push_back(open);
    }

    void Close(const TTag& aTag, const QString& aSource) {
        // Nothing open: the parser passes it by, and what was written last stays the last, so
        // the tags around it meet in the output as they will when normalised again.
        if (fStack.empty()) return;
        const TRichTextOpenTag open = fStack.back();
        fStack.pop_back();
        if (!open.Kept) return;
        if (!fClosing.empty() && fClosing.back().End != fOut.size()) fClosing.clear();
        TClosed closed{open, fOut.size(), 0, fEnd};
        Copy(aTag.Name == open.Name ? aSource
                                    : QStringLiteral("</") + open.Name + QLatin1Char('>'));
        closed.End = fOut.size();
        fClosing.push_back(closed);
    }

    void Copy(const QString& aTag) {
        fOut.append(aTag);
        fEnd = {true, aTag.toUpper(), QChar()};
    }

    // Characters of the text. A CR and an LF that dropped tags kept apart would read as one
    // line end once they meet, and a line break would be lost: the second is written as a "BR"
    // tag then.
    void WriteText(const TRichTextToken& aToken) {
        const QStringView source = QStringView(fText).mid(aToken.Start, aToken.End - aToken.Start);
        fEnd.LastWasTag = false;
        if (aToken.Kind == TRichTextTokenKind::tkLineEnd && source.size() == 1 &&
            !fEnd.LoneLineEnd.isNull() && fEnd.LoneLineEnd != source.front()) {
            fOut.append(QStringLiteral("<BR>"));
            fEnd.LoneLineEnd = QChar();
            return;
        }
        fOut.append(source);
        // Pairs the line ends at the end of the output as a reader will.
        for (const QChar c : source) {
            if (!IsLineEndChar(c))
                fEnd.LoneLineEnd = QChar();
            else
                fEnd.LoneLineEnd =
                    !fEnd.LoneLineEnd.isNull() && fEnd.LoneLineEnd != c ? QChar() : c;
        }
    }

    const QString& fText;
    QString fOut;
    // The parser's stack over the input: one entry per style tag it has opened and not closed.
    std::vector<TRichTextOpenTag> fStack;
    TOutputEnd fEnd;
    // The closing tags written last, one after another: once an opening tag takes the last of
    // them away, the one before may meet its own opening tag.
    std::vector<TClosed> fClosing;
};

} // namespace

QString NormalizeRichText(const QString& aText) {
    if (aText.isEmpty() || !aText.contains(QLatin1Char('<'))) return aText;
    return TNormalizer(aText).Run();
}

} // namespace qdx
