#include "runtime/core/json_parse.h"

#include "runtime/core/errors.h"

#include <optional>

namespace qdx {

namespace {

using TJson = nlohmann::ordered_json;

// The plain tree builder with a count of the open arrays and objects: a container is refused as
// it opens, so the tree built so far is never deeper than the limit. (The library's callback
// parser would do the same, but it scans every sibling when a value closes, which made a long
// array of objects cost quadratic time.)
class TDepthLimitedSax : public nlohmann::detail::json_sax_dom_parser<TJson> {
public:
    using TBase = nlohmann::detail::json_sax_dom_parser<TJson>;
    using TBase::TBase;

    bool start_object(std::size_t aElements) {
        Enter();
        return TBase::start_object(aElements);
    }
    bool end_object() {
        Leave();
        return TBase::end_object();
    }
    bool start_array(std::size_t aElements) {
        Enter();
        return TBase::start_array(aElements);
    }
    bool end_array() {
        Leave();
        return TBase::end_array();
    }

protected:
    int Depth() const { return fDepth; }
    void Leave() { --fDepth; }
    void Enter() {
        if (++fDepth > kJsonMaxDepth)
            throw EReadError(
                QStringLiteral("The JSON text nests deeper than %1 levels").arg(kJsonMaxDepth));
    }

private:
    int fDepth = 0;
};

// The whole text checked and built as ParseJsonText does it, except the objects in the top-level
// member's array, which are stepped over (their nesting still counted): they are read one at a
// time later. Other values in that array stay, so a reader refuses them as before.
class TLeaveOutSax : public TDepthLimitedSax {
public:
    TLeaveOutSax(TJson& aResult, const std::string& aMember)
        : TDepthLimitedSax(aResult), fMember(aMember) {}

    int Occurrences() const { return fOccurrences; }

    bool null() { return fSkipped > 0 || TBase::null(); }
    bool boolean(bool aValue) { return fSkipped > 0 || TBase::boolean(aValue); }
    bool number_integer(TJson::number_integer_t aValue) {
        return fSkipped > 0 || TBase::number_integer(aValue);
    }
    bool number_unsigned(TJson::number_unsigned_t aValue) {
        return fSkipped > 0 || TBase::number_unsigned(aValue);
    }
    bool number_float(TJson::number_float_t aValue, const TJson::string_t& aText) {
        return fSkipped > 0 || TBase::number_float(aValue, aText);
    }
    bool string(TJson::string_t& aValue) { return fSkipped > 0 || TBase::string(aValue); }
    bool binary(TJson::binary_t& aValue) { return fSkipped > 0 || TBase::binary(aValue); }
    bool key(TJson::string_t& aKey) {
        if (fSkipped > 0) return true;
        if (Depth() == 1) {
            fMemberKey = aKey == fMember;
            if (fMemberKey) ++fOccurrences;
        }
        return TBase::key(aKey);
    }
    bool start_object(std::size_t aElements) {
        if (fSkipped > 0 || (fInMember && Depth() == 2)) return SkipIn();
        return TDepthLimitedSax::start_object(aElements);
    }
    bool end_object() {
        if (fSkipped > 0) return SkipOut();
        return TDepthLimitedSax::end_object();
    }
    bool start_array(std::size_t aElements) {
        if (fSkipped > 0) return SkipIn();
        fInMember = fInMember || (Depth() == 1 && fMemberKey);
        return TDepthLimitedSax::start_array(aElements);
    }
    bool end_array() {
        if (fSkipped > 0) return SkipOut();
        if (Depth() == 2) fInMember = false;
        return TDepthLimitedSax::end_array();
    }

private:
    // Into and out of a container being stepped over, its nesting still counted.
    bool SkipIn() {
        Enter();
        ++fSkipped;
        return true;
    }
    bool SkipOut() {
        Leave();
        --fSkipped;
        return true;
    }

    const std::string& fMember;
    int fOccurrences = 0;
    bool fMemberKey = false;
    bool fInMember = false;
    int fSkipped = 0;
};

// Builds each object in the array of the top-level member's last occurrence on its own and
// hands it on; everything else is passed over. The text has been checked already.
class TMemberObjectsSax {
public:
    TMemberObjectsSax(const std::string& aMember, int aOccurrence,
                      const std::function<void(const TJson&)>& aVisit)
        : fMember(aMember), fOccurrence(aOccurrence), fVisit(aVisit) {}

    bool null() { return !fBuilder || fBuilder->null(); }
    bool boolean(bool aValue) { return !fBuilder || fBuilder->boolean(aValue); }
    bool number_integer(TJson::number_integer_t aValue) {
        return !fBuilder || fBuilder->number_integer(aValue);
    }
    bool number_unsigned(TJson::number_unsigned_t aValue) {
        return !fBuilder || fBuilder->number_unsigned(aValue);
    }
    bool number_float(TJson::number_float_t aValue, const TJson::string_t& aText) {
        return !fBuilder || fBuilder->number_float(aValue, aText);
    }
    bool string(TJson::string_t& aValue) { return !fBuilder || fBuilder->string(aValue); }
    bool binary(TJson::binary_t& aValue) { return !fBuilder || fBuilder->binary(aValue); }
    bool key(TJson::string_t& aKey) {
        if (fDepth == 1) fArmed = aKey == fMember && ++fSeen == fOccurrence;
        return !fBuilder || fBuilder->key(aKey);
    }
    bool start_object(std::size_t aElements) {
        if (fInMember && fDepth == 2) {
            fObject = TJson();
            fBuilder.emplace(fObject);
        }
        ++fDepth;
        return !fBuilder || fBuilder->start_object(aElements);
    }
    bool end_object() {
        --fDepth;
        if (!fBuilder) return true;
        fBuilder->end_object();
        if (fDepth == 2) {
            fBuilder.reset();
            fVisit(fObject);
        }
        return true;
    }
    bool start_array(std::size_t aElements) {
        if (fDepth == 1 && fArmed) fInMember = true;
        ++fDepth;
        return !fBuilder || fBuilder->start_array(aElements);
    }
    bool end_array() {
        --fDepth;
        if (fDepth == 1) fInMember = false;
        return !fBuilder || fBuilder->end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& aError) {
        throw aError;
    }

private:
    const std::string& fMember;
    const int fOccurrence;
    const std::function<void(const TJson&)>& fVisit;
    int fDepth = 0;
    int fSeen = 0;
    bool fArmed = false;
    bool fInMember = false;
    TJson fObject;
    std::optional<nlohmann::detail::json_sax_dom_parser<TJson>> fBuilder;
};

// Builds the document as TLeaveOutSax does while the text is read, when the member's array is
// the document's last member: the rest goes to aOnRest as the array opens, each of its objects
// to aVisit as it closes. Any other shape stops the read (TOtherShape): a member after the
// array, a second occurrence, a value of the array that is not an object, a member that is no
// array.
class TOnePassSax : public TDepthLimitedSax {
public:
    struct TOtherShape {};

    TOnePassSax(TJson& aResult, const std::string& aMember,
                const std::function<void(const TJson&)>& aOnRest,
                const std::function<void(const TJson&)>& aVisit)
        : TDepthLimitedSax(aResult), fResult(aResult), fMember(aMember), fOnRest(aOnRest),
          fVisit(aVisit) {}

    bool Complete() const { return fArrayDone; }

    bool null() { return Value() && (fBuilder ? fBuilder->null() : TBase::null()); }
    bool boolean(bool aValue) {
        return Value() && (fBuilder ? fBuilder->boolean(aValue) : TBase::boolean(aValue));
    }
    bool number_integer(TJson::number_integer_t aValue) {
        return Value() &&
               (fBuilder ? fBuilder->number_integer(aValue) : TBase::number_integer(aValue));
    }
    bool number_unsigned(TJson::number_unsigned_t aValue) {
        return Value() &&
               (fBuilder ? fBuilder->number_unsigned(aValue) : TBase::number_unsigned(aValue));
    }
    bool number_float(TJson::number_float_t aValue, const TJson::string_t& aText) {
        return Value() && (fBuilder ? fBuilder->number_float(aValue, aText)
                                    : TBase::number_float(aValue, aText));
    }
    bool string(TJson::string_t& aValue) {
        return Value() && (fBuilder ? fBuilder->string(aValue) : TBase::string(aValue));
    }
    bool binary(TJson::binary_t& aValue) {
        return Value() && (fBuilder ? fBuilder->binary(aValue) : TBase::binary(aValue));
    }
    bool key(TJson::string_t& aKey) {
        if (fBuilder) return fBuilder->key(aKey);
        if (Depth() == 1) {
            if (fArrayDone) throw TOtherShape();
            fMemberKey = aKey == fMember;
        }
        return TBase::key(aKey);
    }
    bool start_object(std::size_t aElements) {
        if (fBuilder) {
            Enter();
            return fBuilder->start_object(aElements);
        }
        if (fInArray) {
            Enter();
            fObject = TJson();
            fBuilder.emplace(fObject);
            return fBuilder->start_object(aElements);
        }
        if (fMemberKey) throw TOtherShape();
        return TDepthLimitedSax::start_object(aElements);
    }
    bool end_object() {
        if (!fBuilder) return TDepthLimitedSax::end_object();
        Leave();
        fBuilder->end_object();
        if (Depth() == 2) {
            fBuilder.reset();
            fVisit(fObject);
        }
        return true;
    }
    bool start_array(std::size_t aElements) {
        if (fBuilder) {
            Enter();
            return fBuilder->start_array(aElements);
        }
        if (fInArray) throw TOtherShape();
        const bool opens = fMemberKey;
        fMemberKey = false;
        const bool started = TDepthLimitedSax::start_array(aElements);
        if (opens) {
            fOnRest(fResult);
            fInArray = true;
        }
        return started;
    }
    bool end_array() {
        if (fBuilder) {
            Leave();
            return fBuilder->end_array();
        }
        if (fInArray && Depth() == 2) {
            fInArray = false;
            fArrayDone = true;
        }
        return TDepthLimitedSax::end_array();
    }

private:
    // A value outside the objects being built: the member's value must be an array, and the
    // array's values objects.
    bool Value() {
        if (fBuilder) return true;
        if (fMemberKey || fInArray) throw TOtherShape();
        return true;
    }

    TJson& fResult;
    const std::string& fMember;
    const std::function<void(const TJson&)>& fOnRest;
    const std::function<void(const TJson&)>& fVisit;
    bool fMemberKey = false;
    bool fInArray = false;
    bool fArrayDone = false;
    TJson fObject;
    std::optional<nlohmann::detail::json_sax_dom_parser<TJson>> fBuilder;
};

} // namespace

nlohmann::ordered_json ParseJsonText(const char* aText, std::size_t aSize, bool aAllowExceptions) {
    TJson result;
    TDepthLimitedSax sax(result, aAllowExceptions);
    TJson::sax_parse(aText, aText + aSize, &sax);
    if (sax.is_errored()) return TJson(TJson::value_t::discarded);
    return result;
}

TJsonMemberStream::TJsonMemberStream(const char* aText, std::size_t aSize, std::string aMember)
    : fText(aText), fSize(aSize), fMember(std::move(aMember)) {}

nlohmann::ordered_json TJsonMemberStream::ParseRest() {
    TJson result;
    TLeaveOutSax sax(result, fMember);
    TJson::sax_parse(fText, fText + fSize, &sax);
    fOccurrences = sax.Occurrences();
    return result;
}

void TJsonMemberStream::ForEachObject(
    const std::function<void(const nlohmann::ordered_json&)>& aVisit) const {
    if (fOccurrences == 0) return;
    TMemberObjectsSax sax(fMember, fOccurrences, aVisit);
    TJson::sax_parse(fText, fText + fSize, &sax);
}

bool TJsonMemberStream::ReadInOnePass(
    const std::function<void(const nlohmann::ordered_json&)>& aOnRest,
    const std::function<void(const nlohmann::ordered_json&)>& aVisit) const {
    TJson result;
    TOnePassSax sax(result, fMember, aOnRest, aVisit);
    try {
        TJson::sax_parse(fText, fText + fSize, &sax);
    } catch (const TOnePassSax::TOtherShape&) {
        return false;
    }
    return sax.Complete();
}

} // namespace qdx
