#pragma once

// The dialog in which the user edits a text of several lines (a property of the selected items).
// It only shows and collects the text: the opener reads MemText() after an accepted exec().

#include <QDialog>
#include <QSize>
#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace Ui {
class fMem;
}

namespace qdx::vcl {

class TfMem : public QDialog {
    Q_OBJECT
public:
    explicit TfMem(QWidget* aParent = nullptr);
    ~TfMem() override;

    // A plain text gets a smaller window than a rich text, whose markup lines run longer.
    void Ini(const QString& aText, bool IsRichText);

    QPlainTextEdit* MemText() const;
    QPushButton* butOK() const;
    QPushButton* butCancel() const;

    void setVisible(bool aVisible) override;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void FillLanguage();

    std::unique_ptr<Ui::fMem> fUi;
    QSize fOuterSize; // the window size, frame included, to take when shown
};

} // namespace qdx::vcl
