#pragma once

// The editor of one JSON object as text (the data text of a document, the definition of a
// library symbol): shown indented, loaded from a file, re-formatted and checked, and handed back
// compact. The opener calls IniDialog, exec() and, when accepted, GetJson.

#include <QDialog>
#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace Ui {
class fJsonData;
}

namespace qdx::vcl {

class TfJsonData : public QDialog {
    Q_OBJECT
public:
    explicit TfJsonData(QWidget* aParent = nullptr);
    ~TfJsonData() override;

    // Shows aJson indented when it is a JSON object; otherwise the memo stays empty.
    void IniDialog(const QString& aJson);
    // The memo's object on one line; empty when the memo holds no object.
    QString GetJson() const;

    QPlainTextEdit* MemJson() const;

    // The message shown for text that is not a JSON object.
    static QString NotValidText();

private:
    void FillLanguage();
    void butOKClick();
    void butFormatClick();
    void butLoadClick();
    void ShowNotValid();

    std::unique_ptr<Ui::fJsonData> fUi;
};

} // namespace qdx::vcl
