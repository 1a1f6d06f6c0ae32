#pragma once

// The questions put to the user before a run. The component asks through this interface so that
// hosts (and tests) can answer in their own way; TQDXDialogPrompts asks with Qt's input dialogs.

#include "runtime/data/date_time.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace qdx {
class TQDAskField;
}

namespace qdx::vcl {

class IQDXPrompts {
public:
    virtual ~IQDXPrompts() = default;
    // One of aChoices for the value list aListName; nothing when the user cancels.
    virtual std::optional<QString> PickFromList(const QString& aListName,
                                                const QStringList& aChoices,
                                                const QString& aCurrent) = 0;
    // A free text; nothing when the user cancels.
    virtual std::optional<QString> AskText(const QString& aCaption, const QString& aPrompt,
                                           const QString& aDefault) = 0;
    // Typed answers of a question; nothing when the user cancels.
    virtual std::optional<int32_t> AskInteger(const TQDAskField& aQuestion) = 0;
    virtual std::optional<double> AskNumber(const TQDAskField& aQuestion) = 0;
    virtual std::optional<TDateTime> AskDateTime(const TQDAskField& aQuestion) = 0;
};

class TQDXDialogPrompts : public IQDXPrompts {
public:
    std::optional<QString> PickFromList(const QString& aListName, const QStringList& aChoices,
                                        const QString& aCurrent) override;
    std::optional<QString> AskText(const QString& aCaption, const QString& aPrompt,
                                   const QString& aDefault) override;
    std::optional<int32_t> AskInteger(const TQDAskField& aQuestion) override;
    std::optional<double> AskNumber(const TQDAskField& aQuestion) override;
    std::optional<TDateTime> AskDateTime(const TQDAskField& aQuestion) override;
};

} // namespace qdx::vcl
