#pragma once

// At design time: the document's value lists, created, deleted and filled. Changes reach the
// document at once; the values typed into the grid are written back before another list is
// shown, before a list is added and when the window closes.

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace Ui {
class fListVal;
}

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

class TfListVal : public QDialog {
    Q_OBJECT
public:
    explicit TfListVal(QWidget* aParent = nullptr);
    ~TfListVal() override;

    void Ini(TQDXBaseLabel* aLabel);
    void done(int aResult) override;

private:
    void FillLanguage();
    void CargaValues();
    void SaveValues();
    QStringList GridValues() const;
    void SetGridValues(const QStringList& aValues);
    void cbListValChange();
    void butAddClick();
    void butDeleteClick();
    void butAddValClick();
    void butDeleteValClick();

    std::unique_ptr<Ui::fListVal> fUi;
    TQDXBaseLabel* fLabel = nullptr;
    // The 0-based list shown; -1 none, -2 right after a deletion so that the next choice loads.
    int32_t fIdx = -1;
    bool fIntro = false;
    bool fModified = false;
};

} // namespace qdx::vcl
