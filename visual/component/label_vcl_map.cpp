/*
 * Gives a label its pictures, either from a file the user picks or from a map put together out of
 * tiles. ComposeImage has the mapping work out the tiles, hands them to a TMapComposition and
 * returns while they download. The callback then stores the file name in the mapping, where the
 * map branch of AddBaseImage reads it. Refusals and results both arrive later through
 * ComposeFinished, but a call made while the mapping is loading does nothing and sends no signal.
 */
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/model/mapping.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/file_filter.h"
#include "visual/dialogs/sel_map.h"
#include "visual/renderers/image.h"

#include <QDir>
#include <QFileDialog>
#include <QNetworkAccessManager>

namespace qdx::vcl {

namespace {

// Tiles of these providers are marked as keyed, and TMapComposition drops a keyed address that is
// neither https nor local. Another provider goes unchecked until it is listed here.
bool KeyedProvider(TQDXMapProvider aProvider) {
    switch (aProvider) {
    case TQDXMapProvider::mpGoogleRoad:
    case TQDXMapProvider::mpGoogleSatellite:
    case TQDXMapProvider::mpGoogleTerrain:
    case TQDXMapProvider::mpGoogleHybrid:
        return true;
    default:
        return false;
    }
}

// Millionths of a degree with their signs: places that only differ in a sign or in how the
// number was written do not share a file.
QString MapFileName(const TQDXMapping& aMapping) {
    // Latitude 40.4168, longitude -3.7038 and zoom 15 give 40416800_-3703800_15.png. The size is
    // not in the name, so a new picture of the same place and zoom replaces the old one.
    return QStringLiteral("%1_%2_%3.png")
        .arg(qRound64(aMapping.Latitude() * 1e6))
        .arg(qRound64(aMapping.Longitude() * 1e6))
        .arg(aMapping.Zoom());
}

// The base unit is a thousandth of a millimetre, 25400 to the inch: 50800 gives 192 pixels.
int PixelsAt96(int64_t aBase) {
    return static_cast<int>(qRound64(static_cast<double>(aBase) * 96.0 / 25400.0));
}

} // namespace

TQDXBaseItem* TQDXLabelVCL::AddBaseImage(int64_t x, int64_t y, int64_t w, int64_t h, bool aMap,
                                         const QString&) {
    if (aMap) {
        const auto dialog = std::make_unique<TfSelMap>();
        dialog->Ini(this, false, PixelsAt96(w), PixelsAt96(h));
        if (dialog->exec() != QDialog::Accepted) return nullptr;
        return TQDXFactory::AddBaseImage(this, x, y, w, h, Mapping()->FileName());
    }
    QFileDialog dialog(nullptr, QString(), OpenImgFolder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(
        FileDialogFilter(TQDXMsg::GetDialogsValue(QStringLiteral("FilterPicture"))));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return nullptr;
    return TQDXFactory::AddBaseImage(this, x, y, w, h, dialog.selectedFiles().constFirst());
}

void TQDXLabelVCL::ComposeImage(const QString& aLatitud, const QString& aLongitud, int aZoom,
                                int aWidth, int aHeight) {
    TQDXMapping& mapping = *Mapping();
    // The running composition's zoom is left alone.
    if (mapping.Loading()) return;
    // Queued, so the caller has returned before the signal comes, as with a composition that ran.
    const auto refuse = [this](const QString& aError) {
        QMetaObject::invokeMethod(
            this, [this, aError] { emit ComposeFinished(false, 0, aError); }, Qt::QueuedConnection);
    };
    try {
        mapping.SetZoom(aZoom);
        if (!mapping.LoadMap(aLatitud, aLongitud, aWidth, aHeight)) {
            refuse(TQDXMsg::GetErrorValue(QStringLiteral("MapPosition")));
            return;
        }
    } catch (const EQDXError& e) {
        refuse(e.Text());
        return;
    }
    QList<TMapComposition::TTile> tiles;
    const bool keyed = KeyedProvider(mapping.Provider());
    for (int i = 0; i < mapping.GetNumTiles(); ++i) {
        const TQDXTileInfo tile = mapping.GetTile(i);
        tiles.append({tile.URL, tile.X, tile.Y, keyed});
    }
    const QString file = QDir(GetAbsoluteImagePath()).filePath(MapFileName(mapping));
    // The client is the label's child and serves later compositions too. The label's destructor
    // drops the composition first, so the reference it holds stays good.
    if (fNet == nullptr) fNet = new QNetworkAccessManager(this);
    fComposition = std::make_unique<TMapComposition>(
        *fNet, aWidth, aHeight, mapping.ShowCenter(), file,
        [this, file](bool aOk, int aFailed, const QString& aError) {
            // The composition is inside its own call: it goes once the events run again.
            fComposition.release()->deleteLater();
            TQDXMapping& map = *Mapping();
            if (aOk) {
                map.SetFileName(file);
                if (OnComposeImage) OnComposeImage(this);
            }
            // Cleared before the signal, so a slot may start the next composition straight away.
            map.SetLoading(false);
            emit ComposeFinished(aOk, aFailed, aError);
        });
    fComposition->Start(tiles);
}

} // namespace qdx::vcl
