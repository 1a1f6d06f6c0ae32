#pragma once

// The map picture chooser: tile provider, zoom and centre, a place search on one of two
// geocoding services, and Request Map, which has the label component compose the picture into
// the mapping's file. OK is offered once a composition has ended after the last request. The
// label's OnComposeImage is the dialog's own while it lives and is given back afterwards.

#include "runtime/model/map_types.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QCheckBox;
class QRadioButton;

namespace Ui {
class fSelMap;
}

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

class TQDXLabelVCL;

class TfSelMap : public QDialog {
    Q_OBJECT
public:
    // Starts the composition of the map picture for the label; it fires the label's
    // OnComposeImage when the picture is stored: by default the label component's own
    // ComposeImage. A failure raises and leaves OK disabled.
    using TComposeImage =
        std::function<void(TQDXLabelVCL& aLabel, const QString& aLat, const QString& aLon,
                           int aZoom, int aWidth, int aHeight)>;
    static TComposeImage ComposeImage;

    explicit TfSelMap(QWidget* aParent = nullptr);
    ~TfSelMap() override;

    // aImgWidth or aImgHeight 0: the selected item's size at 96 dpi gives it.
    void Ini(TQDXLabelVCL* aLabel, bool adjustScale, int aImgWidth, int aImgHeight);

    // Latitude and longitude of aPlace; false when the service found none. A failed request
    // shows the geocoding error first.
    bool GeocodingFromNominatim(const QString& aPlace, double& aLat, double& aLon);
    bool GeocodingFromGoogle(const QString& aPlace, double& aLat, double& aLon);

    int ImgWidth() const { return fImgWidth; }
    int ImgHeight() const { return fImgHeight; }

    QComboBox* cbMapProvider() const;
    QComboBox* cbZoom() const;
    QLineEdit* edLatitude() const;
    QLineEdit* edLongitude() const;
    QLineEdit* edLocation() const;
    QPushButton* butGetMap() const;
    QPushButton* butSearch() const;
    QPushButton* butOK() const;
    QPushButton* butCancel() const;
    QCheckBox* ckShowCenter() const;
    QCheckBox* ckAsignScale() const;
    QRadioButton* rbGoogle() const;

    static QString ProviderText(TQDXMapProvider aProvider);

private:
    void FillLanguage();
    void FillProviders();
    void OnGetMap();
    void butGetMapClick();
    // The degrees aEdit holds, within -aLimit .. aLimit; nothing, after saying why, otherwise.
    std::optional<double> Degrees(QLineEdit& aEdit, const QLabel& aCaption, double aLimit);
    void butSearchClick();
    void ShowGeocodingError(const QString& aError);

    std::unique_ptr<Ui::fSelMap> fUi;
    TQDXLabelVCL* fLabel = nullptr;
    std::function<void(qdx::TQDXBaseLabel*)> fKeptCompose;
    bool fKept = false;
    int fImgWidth = 0;
    int fImgHeight = 0;
};

} // namespace qdx::vcl
