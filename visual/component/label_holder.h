#pragma once

// A form designer places widgets only, while the label component is a plain object: this widget
// owns one component for a designed form. It shows as an icon while designing and stays hidden at
// run time; hosts hand Kestro() to the views in code.

#include "visual/component/label_vcl.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace qdx::vcl {

class TQDXLabelHolder : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ImageFolder READ ImageFolder WRITE SetImageFolder)
    Q_PROPERTY(QString OpenImgFolder READ OpenImgFolder WRITE SetOpenImgFolder)
    Q_PROPERTY(QString LibraryFolder READ LibraryFolder WRITE SetLibraryFolder)
    Q_PROPERTY(QString LanguageFileName READ LanguageFileName WRITE SetLanguageFileName)
    Q_PROPERTY(bool Editable READ Editable WRITE SetEditable)
    Q_PROPERTY(bool LayerZOrder READ LayerZOrder WRITE SetLayerZOrder)
    Q_PROPERTY(QString PaperName READ PaperName WRITE SetPaperName)
    Q_PROPERTY(QString DataJson READ DataJson WRITE SetDataJson)

public:
    explicit TQDXLabelHolder(QWidget* aParent = nullptr);
    ~TQDXLabelHolder() override;

    TQDXLabelVCL* Kestro() const { return fKestro; }

    // The designer shows the holder; a form built at run time keeps it hidden.
    void SetDesignTime(bool aValue);

    QString ImageFolder() const { return fKestro->ImageFolder(); }
    void SetImageFolder(const QString& aValue) { fKestro->SetImageFolder(aValue); }
    QString OpenImgFolder() const { return fKestro->OpenImgFolder(); }
    void SetOpenImgFolder(const QString& aValue) { fKestro->SetOpenImgFolder(aValue); }
    QString LibraryFolder() const { return fKestro->LibraryFolder(); }
    void SetLibraryFolder(const QString& aValue) { fKestro->SetLibraryFolder(aValue); }
    QString LanguageFileName() const { return fKestro->LanguageFileName(); }
    void SetLanguageFileName(const QString& aValue) { fKestro->SetLngFileName(aValue); }
    bool Editable() const { return fKestro->Editable(); }
    void SetEditable(bool aValue) { fKestro->SetEditable(aValue); }
    bool LayerZOrder() const { return fKestro->LayerZOrder(); }
    void SetLayerZOrder(bool aValue) { fKestro->SetLayerZOrder(aValue); }
    QString PaperName() const;
    void SetPaperName(const QString& aValue);
    QString DataJson() const;
    // Text that is not valid JSON leaves the data as it was: a property sheet or a form file
    // must not be able to end the program that sets it.
    void SetDataJson(const QString& aValue);

    QSize sizeHint() const override;
    // The picture the holder shows, for a designer's widget box.
    static QPixmap Icon();

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    static void PaintTag(QPainter& painter, const QPalette& aPalette);

    TQDXLabelVCL* fKestro;
};

} // namespace qdx::vcl
