#include "runtime/core/msg.h"

#include "runtime/core/ini_file.h"
#include "runtime/core/msg_texts.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace qdx {

namespace {

using TTextMap = QHash<QString, QString>;

// Each language-file section with the key prefix its keys usually carry, in the order a reload
// applies them: a key found in two sections keeps the text of the later one.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 8> kSections{{
    {u"Error", u"err"},
    {u"Info", u"inf"},
    {u"Commands", u"cmd"},
    {u"Properties", u"pro"},
    {u"Dialogs", u"dia"},
    {u"Editor", u"edi"},
    {u"Actions", u"act"},
    {u"List", u"lis"},
}};

std::shared_ptr<const TTextMap> BuildBuiltIn() {
    auto map = std::make_shared<TTextMap>();
    const auto texts = BuiltInMsgTexts();
    map->reserve(static_cast<qsizetype>(texts.size()));
    for (const TQDXMsgText& text : texts)
        map->insert(QString::fromUtf16(text.Key), QString::fromUtf16(text.Text));
    return map;
}

// The published catalogue. Readers copy the pointer under the mutex and then read the immutable
// table without a lock, so a reload on the user-interface thread never blocks a print or export
// thread for longer than a pointer copy.
class TCatalogue {
public:
    static TCatalogue& Instance() {
        static TCatalogue instance;
        return instance;
    }

    std::shared_ptr<const TTextMap> Current() const {
        std::lock_guard lock(fMutex);
        return fCurrent;
    }

    void Publish(std::shared_ptr<const TTextMap> aMap) {
        std::lock_guard lock(fMutex);
        fCurrent.swap(aMap);
    }

private:
    TCatalogue() : fCurrent(BuildBuiltIn()) {}

    mutable std::mutex fMutex;
    std::shared_ptr<const TTextMap> fCurrent;
};

QString Lookup(const char16_t* aPrefix, const QString& aResName) {
    const auto map = TCatalogue::Instance().Current();
    const auto it = map->constFind(QString::fromUtf16(aPrefix) + aResName);
    return it == map->cend() ? TQDXMsg::NotFound() : *it;
}

} // namespace

QString TQDXMsg::GetErrorValue(const QString& aResName) {
    return Lookup(u"err", aResName);
}
QString TQDXMsg::GetInfoValue(const QString& aResName) {
    return Lookup(u"inf", aResName);
}
QString TQDXMsg::GetCommandValue(const QString& aResName) {
    return Lookup(u"cmd", aResName);
}
QString TQDXMsg::GetPropValue(const QString& aResName) {
    return Lookup(u"pro", aResName);
}
QString TQDXMsg::GetDialogsValue(const QString& aResName) {
    return Lookup(u"dia", aResName);
}
QString TQDXMsg::GetEditorValue(const QString& aResName) {
    return Lookup(u"edi", aResName);
}
QString TQDXMsg::GetActionsValue(const QString& aResName) {
    return Lookup(u"act", aResName);
}
QString TQDXMsg::GetListValue(const QString& aResName) {
    return Lookup(u"lis", aResName);
}

void TQDXMsg::LoadResources(const QString& aFileName) {
    auto builtIn = BuildBuiltIn();
    if (aFileName.isEmpty() || !QFileInfo(aFileName).isFile()) {
        TCatalogue::Instance().Publish(std::move(builtIn));
        return;
    }

    // The file is read whole before anything is applied; a failed read leaves the built-in texts.
    TIniFile ini;
    try {
        ini = TIniFile::Load(aFileName);
    } catch (...) {
        TCatalogue::Instance().Publish(std::move(builtIn));
        throw;
    }

    auto map = std::make_shared<TTextMap>(*builtIn);
    for (const auto& section : kSections)
        for (const TIniFile::TEntry& entry : ini.SectionValues(QString::fromUtf16(section.first)))
            map->insert(entry.Name, entry.Value);
    TCatalogue::Instance().Publish(std::move(map));
}

void TQDXMsg::SaveToIniFile(const QString& aFileName) {
    const auto map = TCatalogue::Instance().Current();

    // Lines "key=text" sorted ignoring letter case; exact comparison breaks ties so that the file
    // does not depend on the table's hash order.
    std::vector<std::pair<QString, QString>> lines;
    lines.reserve(static_cast<size_t>(map->size()));
    for (auto it = map->cbegin(); it != map->cend(); ++it)
        lines.emplace_back(it.key() + u'=' + it.value(), it.key());
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.first < b.first;
    });

    TIniFile ini;
    ini.WriteString(QStringLiteral("language"), QStringLiteral("name"), QStringLiteral("english"));
    for (const auto& [line, key] : lines) {
        const QStringView prefix = QStringView(key).first(std::min<qsizetype>(3, key.size()));
        for (const auto& [section, sectionPrefix] : kSections) {
            if (prefix == QStringView(sectionPrefix)) {
                ini.WriteString(QString::fromUtf16(section), key, map->value(key));
                break;
            }
        }
    }
    ini.Save(aFileName);
}

} // namespace qdx
