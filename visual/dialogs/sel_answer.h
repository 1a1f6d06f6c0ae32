#pragma once

// Before a run: the answer to one integer, number or date-and-time question. The opener stores
// the typed answer when the dialog is accepted.

#include "runtime/data/date_time.h"

#include <QDialog>
#include <cstdint>
#include <memory>

namespace Ui {
class fSelAnswer;
}

namespace qdx {
class TQDAskField;
}

namespace qdx::vcl {

class TfSelAnswer : public QDialog {
    Q_OBJECT
public:
    explicit TfSelAnswer(QWidget* aParent = nullptr);
    ~TfSelAnswer() override;

    void Ini(const TQDAskField& aFld);
    // The number truncated toward zero, held within 32 bits.
    int32_t GetInteger() const;
    double GetNumber() const;
    // The picked date at the picked hour, minute and second, with no milliseconds.
    TDateTime GetDateTime() const;

private:
    std::unique_ptr<Ui::fSelAnswer> fUi;
};

} // namespace qdx::vcl
