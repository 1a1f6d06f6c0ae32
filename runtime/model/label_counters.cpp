#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/model/counter.h"
#include "runtime/model/label.h"

#include <algorithm>

namespace qdx {

namespace {

// Counter names compare ignoring the case of ASCII letters only, so that a name's match does not
// depend on the user's locale.
bool SameCounterName(const QString& aA, const QString& aB) {
    if (aA.size() != aB.size()) return false;
    for (qsizetype i = 0; i < aA.size(); ++i) {
        char16_t a = aA[i].unicode();
        char16_t b = aB[i].unicode();
        if (a >= u'a' && a <= u'z') a = static_cast<char16_t>(a - u'a' + u'A');
        if (b >= u'a' && b <= u'z') b = static_cast<char16_t>(b - u'a' + u'A');
        if (a != b) return false;
    }
    return true;
}

} // namespace

void TQDXBaseLabel::AdoptCounter(TQDXCounter* aCounter) {
    fCounters.emplace_back(aCounter);
}

TQDXCounter* TQDXBaseLabel::GetCounter(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > GetCounterCount()) return nullptr;
    return fCounters[static_cast<size_t>(aIndex - 1)].get();
}

TQDXCounter* TQDXBaseLabel::FindCounter(const QString& aName) const {
    for (const auto& counter : fCounters)
        if (SameCounterName(counter->Name(), aName)) return counter.get();
    return nullptr;
}

bool TQDXBaseLabel::CounterName(const QString& aName, const TQDXCounter* aCounter) const {
    return std::any_of(fCounters.begin(), fCounters.end(), [&](const auto& counter) {
        return counter.get() != aCounter && SameCounterName(counter->Name(), aName);
    });
}

QString TQDXBaseLabel::CounterValue(const QString& aName) const {
    const TQDXCounter* counter = FindCounter(aName);
    return counter != nullptr ? counter->Value() : QString();
}

bool TQDXBaseLabel::RemoveCounter(TQDXCounter* aCounter) {
    const auto it =
        std::find_if(fCounters.begin(), fCounters.end(),
                     [aCounter](const auto& counter) { return counter.get() == aCounter; });
    if (it == fCounters.end()) return false;
    // An item is bound to the counter that FindCounter gives for its name. Comparing names
    // exactly here would leave items whose name differs in letter case bound to nothing.
    for (const auto& item : fItems) {
        auto* data = dynamic_cast<IQDXData*>(item.get());
        if (data != nullptr && data->FillType() == TQDXFillType::ftCounter &&
            FindCounter(data->FillName()) == aCounter)
            data->SetData(TQDXFillType::ftNone, QString(), QString());
    }
    fCounters.erase(it);
    return true;
}

} // namespace qdx
