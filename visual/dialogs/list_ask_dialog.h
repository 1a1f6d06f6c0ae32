#pragma once

// At design time: the document's questions, created and deleted, their text and answer type
// set. Every change reaches the document at once.

#include <QDialog>
#include <cstdint>
#include <memory>

namespace Ui {
class fListAsk;
}

namespace qdx {
class TQDXBaseLabel;
class TQDAskField;
} // namespace qdx

namespace qdx::vcl {

class TfListAsk : public QDialog {
    Q_OBJECT
public:
    explicit TfListAsk(QWidget* aParent = nullptr);
    ~TfListAsk() override;

    void Ini(TQDXBaseLabel* aLabel);

private:
    void FillLanguage();
    TQDAskField* Shown() const;
    void CargaValues();
    void cbListAskChange();
    void memQuestChange();
    void cbTypeChange();
    void butAddClick();
    void butDeleteClick();

    std::unique_ptr<Ui::fListAsk> fUi;
    TQDXBaseLabel* fLabel = nullptr;
    // The 0-based question shown; -1 none, -2 right after a deletion.
    int32_t fIdx = -1;
    bool fIntro = false;
};

} // namespace qdx::vcl
