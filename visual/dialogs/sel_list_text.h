#pragma once

// Before a run: the user picks the value of one value list. The opener stores GetText as the
// list's answer when the dialog is accepted.

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class fSelListText;
}

namespace qdx {
class TQDValList;
}

namespace qdx::vcl {

class TQDXLabelVCL;

class TfSelListText : public QDialog {
    Q_OBJECT
public:
    explicit TfSelListText(QWidget* aParent = nullptr);
    ~TfSelListText() override;

    // The choices the label offers for aList (its host's, or the list's own values).
    void Ini(TQDXLabelVCL* aLabel, const TQDValList& aList);
    // The choices already gathered; aCurrent is preselected, the first when it is not offered.
    void IniChoices(const QString& aListName, const QStringList& aChoices, const QString& aCurrent);
    // Empty when there is nothing to choose.
    QString GetText() const;

private:
    std::unique_ptr<Ui::fSelListText> fUi;
};

} // namespace qdx::vcl
