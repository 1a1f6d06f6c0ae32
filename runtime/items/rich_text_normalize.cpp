// Tidying rich-text markup before an item stores it.

#include "runtime/items/rich_text_markup.h"

#include <algorithm>

namespace qdx {

namespace {

bool IsStyleName(const QString& aName) {
    static const QString kStyles[] = {
        QStringLiteral("B"),  QStringLiteral("I"),  QStringLiteral("U"),  QStringLiteral("S"),
        QStringLiteral("FN"), QStringLiteral("FS"), QStringLiteral("FC"), QStringLiteral("BC")};
    return std::find(std::begin(kStyles), std::end(kStyles), aName) != std::end(kStyles);
}

// A tag that stands for one character of the text: a line break or an escaped "<".
bool IsCharacter(const QString& aName) {
    return aName == QLatin1String("BR") || aName == QLatin1String("LT");
}

bool HasValue(const QString& aName) {
    return aName.size() == 2 && !IsCharacter(aName);
}

struct TTag {
    QString Name; // without "/"
    QString Key;
    bool Closing = false;
    int32_t End = 0; // 0-based index after the tag
};

class TNormalizer {
public:
    explicit TNormalizer(const QString& aText) : fText(aText) {}

    QString Run() {
        const auto length = static_cast<int32_t>(fText.size());
        int32_t i = 0;
        while (i < length) {
            TTag tag;
            if (!ReadTag(i, tag)) {
                fOut.append(fText.at(i++));
                fLastWasTag = false;
                continue;
            }
            const QString source = fText.mid(i, tag.End - i);
            const QString upper = source.toUpper();
            const int32_t start = i;
            i = tag.End;
            if (fLastWasTag && upper == fLastTag && !IsCharacter(tag.Name)) continue;
            if (!IsStyleName(tag.Name)) {
                Copy(source);
            } else if (!tag.Closing) {
                if (!fStack.empty() && fStack.back().Name == tag.Name &&
                    fStack.back().ValueKey == tag.Key)
                    continue;
                Copy(source);
                fStack.push_back({tag.Name, tag.Key});
            } else {
                i = Close(tag, fText.mid(start, tag.End - start));
            }
        }
        return fOut;
    }

private:
    // The tag at aPos; a "<" that ends the text is no tag.
    bool ReadTag(int32_t aPos, TTag& aTag) const {
        if (fText.at(aPos) != QLatin1Char('<') || aPos + 1 >= fText.size()) return false;
        int32_t pos = aPos + 1;
        QString name, value;
        ExtractTag(fText, pos, name, value);
        aTag.Closing = name.startsWith(QLatin1Char('/'));
        aTag.Name = aTag.Closing ? name.mid(1) : name;
        aTag.Key = HasValue(aTag.Name) ? value.toUpper() : QString();
        aTag.End = pos - 1;
        return true;
    }

    void Copy(const QString& aTag) {
        fOut.append(aTag);
        fLastWasTag = true;
        fLastTag = aTag.toUpper();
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
            QString blanks;
            TTag reopen;
            while (next < fText.size()) {
                if (QStringLiteral(" \t\r\n").contains(fText.at(next))) {
                    blanks.append(fText.at(next++));
                } else if (ReadTag(next, reopen) && reopen.Closing && IsStyleName(reopen.Name) &&
                           !OpenBelowTop(reopen.Name)) {
                    next = reopen.End;
                } else {
                    break;
                }
            }
            if (next < fText.size() && ReadTag(next, reopen) && !reopen.Closing &&
                reopen.Name == aTag.Name && reopen.Key == fStack.back().ValueKey) {
                fOut.append(blanks);
                fLastWasTag = blanks.isEmpty() && fLastWasTag;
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
};

} // namespace

QString NormalizeRichText(const QString& aText) {
    if (aText.isEmpty() || !aText.contains(QLatin1Char('<'))) return aText;
    return TNormalizer(aText).Run();
}

} // namespace qdx
