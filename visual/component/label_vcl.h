#pragma once

// The label component that host applications place on their forms: the document with its
// renderers, files, copy buffer and undo, without a widget of its own (the editor, inspector
// and preview attach to it as views).

#include "visual/component/map_compose.h"
#include "visual/component/shared_vcl.h"
#include "visual/export/export_thread.h"
#include "visual/print/print_thread.h"
#include "visual/print/prompts.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace qdx {
class TBinaryReader;
class TQDValList;
} // namespace qdx

namespace qdx::vcl {
class TQDXDraw;
class TQDXLink;
} // namespace qdx::vcl

Q_DECLARE_OPAQUE_POINTER(qdx::TQDXMeasure*)
Q_DECLARE_OPAQUE_POINTER(qdx::TQDXMapping*)
Q_DECLARE_OPAQUE_POINTER(qdx::TQDXBackSurf*)
Q_DECLARE_OPAQUE_POINTER(qdx::TQDXSettings*)
Q_DECLARE_OPAQUE_POINTER(qdx::TQDXData*)

namespace qdx::vcl {

class TQDXDraw;

class TQDXLabelVCL : public TQDXSharedVCL {
    Q_OBJECT
    Q_PROPERTY(qdx::TQDXMeasure* Measure READ Measure WRITE SetMeasure)
    Q_PROPERTY(qdx::TQDXMapping* Mapping READ Mapping WRITE SetMapping)
    Q_PROPERTY(qdx::TQDXBackSurf* BackSurf READ BackSurf WRITE SetBackSurf)
    Q_PROPERTY(qdx::TQDXSettings* Settings READ Settings WRITE SetSettings)
    Q_PROPERTY(qdx::TQDXLabelOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(qdx::TQDXData* Data READ Data WRITE SetData)
    Q_PROPERTY(qdx::TQDXUnits Units READ Units WRITE SetUnits)
    Q_PROPERTY(bool LayerZOrder READ LayerZOrder WRITE SetLayerZOrder)
    Q_PROPERTY(QString LanguageFileName READ LanguageFileName WRITE SetLngFileName)
    Q_PROPERTY(bool Editable READ Editable WRITE SetEditable)
    Q_PROPERTY(QString ImageFolder READ ImageFolder WRITE SetImageFolder)
    Q_PROPERTY(QString OpenImgFolder READ OpenImgFolder WRITE SetOpenImgFolder)
    Q_PROPERTY(QString LibraryFolder READ LibraryFolder WRITE SetLibraryFolder)
    Q_PROPERTY(qdx::TQDXEditorMode EditorMode READ EditorMode WRITE SetEditorMode)

public:
    // The host fills aList with the choices of the value list aListName and sets aFilled;
    // left false, the list's own values are offered.
    using TQDXGetListValues = std::function<void(QObject* aSender, const QString& aListName,
                                                 QStringList& aList, bool& aFilled)>;

    using TQDXSharedVCL::TQDXSharedVCL;
    // Waits for a running print job and export.
    ~TQDXLabelVCL() override;

    // The screen resolution as the host knows it; kept only, nothing drawn or printed reads it.
    void SetDPI(int32_t aDPIX, int32_t aDPIY);

    // Loads by the extension, ".eti" or ".json" exactly as written; any other loads nothing.
    void LoadFromFile(const QString& aFileName) override;
    // One item record from aReader; an unknown type number raises, since the record carries no
    // length to step over it.
    TQDXBaseItem* CreateFromStream(TBinaryReader& aReader, int32_t aVersion,
                                   TQDXReadType aReadType);
    // An element stream of undo and redo: a format version, then one item record.
    void CreateElementFromStream(const QByteArray& aStream) override;
    // Pastes the copy buffer; what the label refuses is shown in a message box, not raised.
    void PasteSelection() override;

    // --- Images and maps: label_vcl_map.cpp
    // A new image item from a picture file the user picks, or from a map the map dialog has
    // composed at the item's size; nullptr when the user cancels.
    TQDXBaseItem* AddBaseImage(int64_t x, int64_t y, int64_t w, int64_t h, bool aMap,
                               const QString& aFileName) override;
    // Starts composing the map picture around the position (texts with a decimal comma) and
    // returns; ComposeFinished ends it, after OnComposeImage when the picture was stored, and
    // reports a composition refused before it started (a zoom or a position the map does not
    // take). A call while one runs starts nothing; that one's end is reported. Raises nothing.
    void ComposeImage(const QString& aLatitud, const QString& aLongitud, int aZoom, int aWidth,
                      int aHeight);

    // --- Export: label_vcl_export.cpp
    // Checks the data of a copy of the document here when asked (its first page then), then
    // draws one page of that copy into aFileName on an export thread and returns; without the
    // check the page is the one the document stands on. ExportFinished reports the end, also of
    // an export refused before it started (one already running, a sheet beyond its paper, data
    // that fails its check). Raises nothing. The document keeps the answers its user gave and
    // nothing else of the export.
    void ExportDoc(TQDXExport aType, const QString& aFileName, int32_t aPage, float aScale,
                   uint16_t aQuality, bool aCheckData, bool aTransparent, bool aFit) override;
    bool Exporting() const { return fExportThread != nullptr; }

    // --- Dialogs: label_vcl_dialogs.cpp
    // Each opens its dialog modally for the call and writes back what the user confirms. None
    // raises: what the document refuses is shown to the user in a message box.
    // The sheet or drawing setup by the editor mode; OK writes it in one repainting batch,
    // interactive mode opens nothing.
    void EditProperties();
    // The layers, then a full repaint.
    void EditLayers();
    // Drawings only: the dimension styles, then the dimensions recalculated and repainted.
    void EditDimStyles();
    // A link between the items with the visible identifiers Id1 and Id2; nullptr, creating
    // nothing, unless both are items that take links.
    TQDXLink* AddLink(const QString& Id1, const QString& Id2, int16_t Idx1, int16_t Idx2,
                      TQDLinkType aType);
    // A new library symbol from the JSON definition the user confirms. Text that is no JSON
    // object, or a definition the symbol rejects, is reported in a message box and nothing is
    // added.
    void AddSymbolDef();
    // Shows the current library symbol's definition; nothing is taken back. Without a current
    // symbol nothing opens.
    void EditSymbolDef();

    // --- Preview: label_vcl_preview.cpp
    // The modal print-preview window over this label; true when it showed, once it closes. A
    // design Print would refuse (labels beyond the paper, data that fails its check) is
    // refused here too: the user reads why in a message box and nothing opens (false).
    bool Preview();

    // --- Printing: label_vcl_print.cpp
    // The label's check, then the prompts and one preview copy of every printable data-bound
    // item for each label position.
    void CheckPrintData() override;
    // One preview copy of every printable data-bound item for each label position.
    void MakePreviewCopies();
    // The check and the copies of CheckPrintData again after the document changed, with the
    // value lists' and questions' answers as they stand: nothing is asked, and the data source
    // is read again only where it changed (RecheckPrintData). The current page stays where it
    // still exists, filled from its records.
    void RenewPreviewCopies();
    void GetListValues() override;
    void GetAskValues() override;
    // Checks the data of a copy of the document here, then prints that copy on a print thread
    // and returns; PrintFinished reports the end, also of a job refused before it started: a
    // data check that failed, no printer, or a job already running (two jobs would print the
    // same counter numbers). Raises nothing. The document keeps the answers its user gave and
    // nothing else of the job: its pages, data and counters stand where they stood.
    void Print() override;
    bool Printing() const { return fPrintThread != nullptr; }
    // The print settings call this whenever their printer changes, loads included. Every job
    // opens its printer afresh with the driver's defaults, so nothing is kept to reset.
    void ResetPrinter() override {}
    // A printer index equal to the number of installed queues prints with Qt's PDF printer
    // into this file; empty leaves that index without a printer.
    QString PdfFileName() const { return fPdfFileName; }
    void SetPdfFileName(const QString& aValue) { fPdfFileName = aValue; }
    // An empty label of the class that prints a copy of this one: a descendant that creates
    // kinds of its own prints them from a label of its own class.
    virtual std::unique_ptr<TQDXLabelVCL> NewPrintLabel() const {
        return std::make_unique<TQDXLabelVCL>();
    }
    // The choices offered for a value list: the host's through OnGetListValues, or the list's
    // own values.
    QStringList ListChoices(const TQDValList& aList);
    // Where the prompts go; by default the system's list and answer dialogs.
    void SetPrompts(std::unique_ptr<IQDXPrompts> aPrompts);
    IQDXPrompts& Prompts();
    // A print's or an export's copy of aDesign puts its check's questions through aDesign: its
    // prompts, and its list choices with aDesign the sender. nullptr: the label's own again.
    void AskThrough(TQDXLabelVCL* aDesign) { fAsker = aDesign; }

    // The back-image layer's picture at the label position the context's offsets point at,
    // before its items: on aCanvas for the editor, the preview and exports (true when drawn),
    // and on the printer. Margins and the picture follow the label's quarter turn.
    bool DrawBackImage(QPainter& aCanvas, TQDXDraw& aDrw);
    void PrintBackImage(TQDXDraw& aDrw);

    TQDXGetListValues OnGetListValues;
    TNotifyEvent OnComposeImage;
    // The decoded background image of the back-image layer, cached between drawings.
    QImage LImage;

signals:
    // On the user-interface thread, once the job has ended.
    void PrintFinished(bool aOk, const QString& aError);
    // On the user-interface thread; the file is complete when aOk, untouched otherwise.
    void ExportFinished(bool aOk, const QString& aError);
    // On the user-interface thread, at the end of every map composition.
    void ComposeFinished(bool aOk, int aFailedTiles, const QString& aError);

private:
    TQDXLabelVCL& Asker() { return fAsker != nullptr ? *fAsker : *this; }
    void PrintThreadFinished();
    void ReportPrintLater(const QString& aError);
    void ExportThreadFinished();
    void ReportExportLater(const QString& aError);

    int32_t fDPIX = 0;
    int32_t fDPIY = 0;
    QString fPdfFileName;
    std::unique_ptr<IQDXPrompts> fPrompts;
    TQDXLabelVCL* fAsker = nullptr;
    std::unique_ptr<TPrintThread> fPrintThread;
    std::unique_ptr<TExportThread> fExportThread;
    QNetworkAccessManager* fNet = nullptr;
    std::unique_ptr<TMapComposition> fComposition;
};

} // namespace qdx::vcl
