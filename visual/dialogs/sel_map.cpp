/*
 * Lets the user choose how a map picture is made and has the label make it. Ini comes first, since
 * the slots work on fLabel. A map request checks the degrees, writes the key, centre mark and
 * provider into the mapping and calls ComposeImage; the label's OnComposeImage then leads to
 * OnGetMap, which enables OK. A place search only fills the two degree edits, so its result
 * reaches the picture with the next request. The mapping is written at the request, not at OK.
 */
#include "visual/dialogs/sel_map.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/model/item_2d.h"
#include "runtime/model/mapping.h"
#include "ui_sel_map.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/geocoding.h"

#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <array>
#include <cmath>

namespace qdx::vcl {

namespace {

// Decimal degrees as the dialog shows them: a fixed count of decimals and a decimal comma.
QString CommaDegrees(double aValue, int aDecimals) {
    // QString::number writes a point whatever the locale, so the replacement is enough: 40.4168
    // with 5 decimals becomes "40,41680".
    return QString::number(aValue, 'f', aDecimals).replace(u'.', u',');
}

// Indexed by the numeric value of TQDXMapProvider, so the order here has to follow the enum. A new
// provider needs its text at the same position; a missing one would leave a null pointer at the
// end.
constexpr std::array<const char16_t*, kMapProviderCount> kProviderTexts = {
    u"OpenStreetMap",
    u"CartoDB",
    u"ESRI",
    u"OpenTopo",
    u"SIGPAC",
    u"IGN - Mapa Base",
    u"IGN - Ortofoto PNOA",
    u"Google Maps - Road",
    u"Google Maps - Satellite",
    u"Google Maps - Terrain",
    u"Google Maps - Hybrid",
    u"Here Maps - Normal",
    u"Carto - Dark Matter",
    u"Carto - Voyager",
};

} // namespace

// One hook shared by all dialogs of this class. When it is emptied, butGetMapClick stops after
// storing the settings in the mapping.
TfSelMap::TComposeImage TfSelMap::ComposeImage =
    [](TQDXLabelVCL& aLabel, const QString& aLat, const QString& aLon, int aZoom, int aWidth,
       int aHeight) { aLabel.ComposeImage(aLat, aLon, aZoom, aWidth, aHeight); };

TfSelMap::TfSelMap(QWidget* aParent) : QDialog(aParent), fUi(std::make_unique<Ui::fSelMap>()) {
    fUi->setupUi(this);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(fUi->butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(fUi->butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fUi->butGetMap, &QPushButton::clicked, this, &TfSelMap::butGetMapClick);
    connect(fUi->butSearch, &QPushButton::clicked, this, &TfSelMap::butSearchClick);
    // Degrees only: a sign in front, digits and one decimal comma or point.
    static const QRegularExpression kDegrees(QStringLiteral("[+-]?[0-9]{0,3}([.,][0-9]*)?"));
    // The pattern limits the characters, not the range: "999" passes here and is refused by
    // Degrees. An empty text matches as well and is also refused there.
    for (QLineEdit* degrees : {fUi->edLatitude, fUi->edLongitude})
        degrees->setValidator(new QRegularExpressionValidator(kDegrees, degrees));
}

TfSelMap::~TfSelMap() {
    // Without this the label would keep a handler that calls into a destroyed dialog. The label
    // has to outlive the dialog, as it is written to here.
    if (fLabel != nullptr && fKept) fLabel->OnComposeImage = std::move(fKeptCompose);
}

QString TfSelMap::ProviderText(TQDXMapProvider aProvider) {
    // at() throws for a value outside the table instead of reading past its end.
    return QString::fromUtf16(kProviderTexts.at(static_cast<size_t>(aProvider)));
}

void TfSelMap::Ini(TQDXLabelVCL* aLabel, bool adjustScale, int aImgWidth, int aImgHeight) {
    fLabel = aLabel;
    // On a second Ini the label already carries the dialog's own handler; keeping that one would
    // lose the host's handler for good.
    if (!fKept) {
        fKeptCompose = fLabel->OnComposeImage;
        fKept = true;
    }
    fLabel->OnComposeImage = [this](TQDXBaseLabel*) { OnGetMap(); };
    TQDXMapping* mapping = fLabel->Mapping();
    fUi->ckShowCenter->setChecked(mapping->ShowCenter());
    fUi->ckAsignScale->setVisible(adjustScale);
    const auto* item = dynamic_cast<const TQDX2DItem*>(fLabel->Select());
    // Width and height are settled separately: with 300 and 0 passed, the width stays 300 and the
    // height comes from the selected item. A passed 0 stays 0 when no 2D item is selected.
    fImgWidth = aImgWidth != 0 || item == nullptr ? aImgWidth : item->WidthPx(96);
    fImgHeight = aImgHeight != 0 || item == nullptr ? aImgHeight : item->HeightPx(96);
    fUi->butOK->setEnabled(false);
    FillLanguage();
    fUi->edLatitude->setText(CommaDegrees(mapping->Latitude(), 5));
    fUi->edLongitude->setText(CommaDegrees(mapping->Longitude(), 5));
    FillProviders();
}

void TfSelMap::FillLanguage() {
    setWindowTitle(TQDXMsg::GetDialogsValue(QStringLiteral("SelMap")));
    fUi->butOK->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Ok")));
    fUi->butCancel->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Cancel")));
    fUi->labProvider->setText(TQDXMsg::GetDialogsValue(QStringLiteral("MapProv")));
    fUi->labZoom->setText(TQDXMsg::GetEditorValue(QStringLiteral("Zoom")));
    fUi->butGetMap->setText(TQDXMsg::GetDialogsValue(QStringLiteral("GepMap")));
    const QString level = TQDXMsg::GetDialogsValue(QStringLiteral("Level"));
    fUi->cbZoom->clear();
    // The entries run from 0 without a gap, so the row index is the zoom level; butGetMapClick
    // passes currentIndex on as the zoom. Entries added or reordered here would shift it.
    for (int i = 0; i <= 20; ++i)
        fUi->cbZoom->addItem(level + QStringLiteral(" %1").arg(i));
    fUi->cbZoom->setCurrentIndex(15);
    fUi->ckShowCenter->setText(TQDXMsg::GetDialogsValue(QStringLiteral("ShowCenter")));
    fUi->labLatitude->setText(TQDXMsg::GetPropValue(QStringLiteral("Latitude")));
    fUi->labLongitude->setText(TQDXMsg::GetPropValue(QStringLiteral("Longitude")));
    fUi->ckAsignScale->setText(TQDXMsg::GetDialogsValue(QStringLiteral("AssignScale")));
    fUi->butSearch->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Search")));
    fUi->butSearch->setToolTip(TQDXMsg::GetDialogsValue(QStringLiteral("SearchLoc")));
    fUi->RGLoc->setTitle(TQDXMsg::GetDialogsValue(QStringLiteral("LocService")));
    fUi->rbNominatim->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Nominatim")));
    fUi->rbGoogle->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Google")));
    fUi->rbNominatim->setChecked(true);
}

void TfSelMap::FillProviders() {
    const TQDXMapping* mapping = fLabel->Mapping();
    fUi->cbMapProvider->clear();
    // The enum value is stored as item data because skipped providers break the match between row
    // and value: with only values 0 and 3 enabled, row 1 carries 3.
    for (int i = 0; i < kMapProviderCount; ++i) {
        const auto provider = static_cast<TQDXMapProvider>(i);
        if (!mapping->MapProviders().Contains(provider)) continue;
        fUi->cbMapProvider->addItem(ProviderText(provider), i);
    }
    // findData gives -1 when the mapping's provider is not among those offered, which leaves the
    // box without a selection.
    fUi->cbMapProvider->setCurrentIndex(
        fUi->cbMapProvider->findData(static_cast<int>(mapping->Provider())));
    // A document enables no provider until its host does.
    fUi->cbMapProvider->setPlaceholderText(
        fUi->cbMapProvider->count() == 0 ? TQDXMsg::GetErrorValue(QStringLiteral("NoMapProvider"))
                                         : QString());
}

void TfSelMap::OnGetMap() {
    fUi->butOK->setEnabled(true);
}

std::optional<double> TfSelMap::Degrees(QLineEdit& aEdit, const QLabel& aCaption, double aLimit) {
    QString text = aEdit.text().trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok && std::fabs(value) <= aLimit) return value;
    QMessageBox::warning(this, windowTitle(),
                         TQDXMsg::GetErrorValue(QStringLiteral("Degrees"))
                             .arg(aCaption.text(), aEdit.text())
                             .arg(-aLimit)
                             .arg(aLimit));
    aEdit.setFocus();
    aEdit.selectAll();
    return std::nullopt;
}

// Both edits are checked before anything is written to the mapping. A bad latitude ends the check,
// so the user sees one warning at a time.
void TfSelMap::butGetMapClick() {
    if (!Degrees(*fUi->edLatitude, *fUi->labLatitude, 90) ||
        !Degrees(*fUi->edLongitude, *fUi->labLongitude, 180))
        return;
    // This has to come before ComposeImage: the label may fire OnComposeImage during that call,
    // and disabling OK afterwards would undo what OnGetMap did.
    fUi->butOK->setEnabled(false);
    TQDXMapping* mapping = fLabel->Mapping();
    // The default key only fills in for a missing one: a key the host set is never replaced.
    if (mapping->MapApi().isEmpty()) mapping->SetMapApi(mapping->Endpoints().DefaultMapApi);
    mapping->SetShowCenter(fUi->ckShowCenter->isChecked());
    // Without an offered provider selected the document's own provider stays.
    if (fUi->cbMapProvider->currentIndex() >= 0)
        mapping->SetProvider(
            static_cast<TQDXMapProvider>(fUi->cbMapProvider->currentData().toInt()));
    if (!ComposeImage) return;
    // The degrees go on as the text typed, comma or point, not as the numbers Degrees parsed.
    try {
        ComposeImage(*fLabel, fUi->edLatitude->text(), fUi->edLongitude->text(),
                     fUi->cbZoom->currentIndex(), fImgWidth, fImgHeight);
    } catch (const std::exception& e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

void TfSelMap::butSearchClick() {
    const QString place = fUi->edLocation->text();
    if (place.isEmpty()) return;
    double lat = 0, lon = 0;
    // The request blocks in a local event loop; a second search must not start meanwhile.
    fUi->butSearch->setEnabled(false);
    bool found = false;
    try {
        found = fUi->rbGoogle->isChecked() ? GeocodingFromGoogle(place, lat, lon)
                                           : GeocodingFromNominatim(place, lat, lon);
    } catch (const std::exception& e) {
        // No exception may leave a slot: Qt would end the program.
        ShowGeocodingError(QString::fromUtf8(e.what()));
    }
    fUi->butSearch->setEnabled(true);
    // A failed request arrives here too, so its own message is followed by this one. The edits
    // keep their former degrees.
    if (!found) {
        QMessageBox::warning(this, windowTitle(),
                             TQDXMsg::GetErrorValue(QStringLiteral("LocNotFound")));
        return;
    }
    fUi->edLatitude->setText(CommaDegrees(lat, 6));
    fUi->edLongitude->setText(CommaDegrees(lon, 6));
}

// An empty text means that the request itself did not fail, so the geocoding methods can call this
// after each request without a check.
void TfSelMap::ShowGeocodingError(const QString& aError) {
    if (aError.isEmpty()) return;
    QMessageBox::warning(this, windowTitle(),
                         TQDXMsg::GetErrorValue(QStringLiteral("Geocoding")) +
                             QStringLiteral(": ") + aError);
}

// aLat and aLon are overwritten even when nothing was found; a caller should use them only after
// true.
bool TfSelMap::GeocodingFromNominatim(const QString& aPlace, double& aLat, double& aLon) {
    const TGeocodeResult result = GeocodeOpen(fLabel->Mapping()->Endpoints().OpenGeocoding, aPlace);
    ShowGeocodingError(result.fError);
    aLat = result.fLatitude;
    aLon = result.fLongitude;
    return result.fFound;
}

// The key sent is the one the mapping holds at this moment; within this dialog a default key is
// filled in only by butGetMapClick.
bool TfSelMap::GeocodingFromGoogle(const QString& aPlace, double& aLat, double& aLon) {
    TQDXMapping* mapping = fLabel->Mapping();
    const TGeocodeResult result =
        GeocodeKeyed(mapping->Endpoints().KeyedGeocoding, aPlace, mapping->MapApi());
    ShowGeocodingError(result.fError);
    aLat = result.fLatitude;
    aLon = result.fLongitude;
    return result.fFound;
}

// These accessors hand out widgets the dialog owns, so the pointers are good only while it lives.
QComboBox* TfSelMap::cbMapProvider() const {
    return fUi->cbMapProvider;
}
QComboBox* TfSelMap::cbZoom() const {
    return fUi->cbZoom;
}
QLineEdit* TfSelMap::edLatitude() const {
    return fUi->edLatitude;
}
QLineEdit* TfSelMap::edLongitude() const {
    return fUi->edLongitude;
}
QLineEdit* TfSelMap::edLocation() const {
    return fUi->edLocation;
}
QPushButton* TfSelMap::butGetMap() const {
    return fUi->butGetMap;
}
QPushButton* TfSelMap::butSearch() const {
    return fUi->butSearch;
}
QPushButton* TfSelMap::butOK() const {
    return fUi->butOK;
}
QPushButton* TfSelMap::butCancel() const {
    return fUi->butCancel;
}
QCheckBox* TfSelMap::ckShowCenter() const {
    return fUi->ckShowCenter;
}
QCheckBox* TfSelMap::ckAsignScale() const {
    return fUi->ckAsignScale;
}
QRadioButton* TfSelMap::rbGoogle() const {
    return fUi->rbGoogle;
}

} // namespace qdx::vcl
