#pragma once

// The component's own prompts: value lists and typed questions in the system's dialogs; free
// text questions stay an input box.

#include "visual/print/prompts.h"

namespace qdx::vcl {

class TQDXFormPrompts : public TQDXDialogPrompts {
public:
    std::optional<QString> PickFromList(const QString& aListName, const QStringList& aChoices,
                                        const QString& aCurrent) override;
    std::optional<int32_t> AskInteger(const TQDAskField& aQuestion) override;
    std::optional<double> AskNumber(const TQDAskField& aQuestion) override;
    std::optional<TDateTime> AskDateTime(const TQDAskField& aQuestion) override;
};

} // namespace qdx::vcl
