#pragma once

// The host of a design session as a user works it: the editor, the inspector and the preview
// control on a sheet of labels bound to CSV records, a second host that opens the document as each
// step saved it, the user's input (clicks, drags, keys, cells typed and lists picked, the dialogs
// answered) and the check of every step: one Undo gives back the saved document of before it and
// one Redo that of after it, only a real edit marks the document modified, the editor shows what a
// fresh pass shows and each preview what a preview opened then shows, what changed on the preview
// control lies within what it repainted, and the views show what the host on the saved document
// shows.

#include "design_host.h"
#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/describe/inspector_grid.h"
#include "runtime/editing/act.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "runtime/symbols/lib_symbol.h"
#include "runtime/symbols/library.h"
#include "support/visual/surface_grabs.h"
#include "visual/dialogs/mem_dialog.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/dialogs/sel_symbol.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/inspector/inspector_rows.h"
#include "visual/library/view_library.h"
#include "visual/preview/preview_fixture.h"
#include "visual/preview/preview_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace qdx::vcl::test {

using qdx::test::FormControl;
using qdx::test::TModalWatch;

// The sheet, what is open beside the editor and how many unbound rectangles share the label.
struct TWalkSetup {
    const char* fName;
    TSheet fSheet;
    bool fWindow;
    int fMany;
};

inline void PrintTo(const TWalkSetup& aSetup, std::ostream* aOut) {
    *aOut << aSetup.fName;
}

// A point of the label as fractions of its width and height.
struct TSpot {
    double fx, fy;
};

// One drawing tool as the user works it: the points clicked (a chain is ended by the right
// button), and what is typed after the clicks.
struct TTool {
    const char* fName;
    TQDXEdAction fAction;
    std::vector<TSpot> fSpots;
    QString fTyped = {};
};

// Slot (c, r) of a 6 x 5 grid over the upper part of the label: its corner, and a spot within.
inline TSpot Slot(int aColumn, int aRow, double aX = 0, double aY = 0) {
    return {0.04 + aColumn * 0.16 + aX * 0.13, 0.05 + aRow * 0.13 + aY * 0.11};
}

// Every kind the tool bar makes, each on its slot. The references of the dimensions and the
// link's shapes are drawn just before them, so nothing drawn later covers them.
inline std::span<const TTool> SessionTools() {
    using A = TQDXEdAction;
    static const TTool tools[] = {
        {"point", A::eaPoint, {Slot(0, 0, 0.5, 0.5)}},
        {"line", A::eaLine, {Slot(1, 0), Slot(1, 0, 1, 1)}},
        {"arrow line", A::eaArrowLine, {Slot(2, 0, 0, 1), Slot(2, 0, 1, 0)}},
        {"angle between them",
         A::eaDimAng,
         {Slot(1, 0, 0.5, 0.5), Slot(2, 0, 0.5, 0.5), Slot(1, 1, 0.5, 0)}},
        {"rectangle", A::eaRectangle, {Slot(3, 0), Slot(3, 0, 1, 1)}},
        {"polyline", A::eaPolyline, {Slot(4, 0), Slot(4, 0, 0.5, 1), Slot(4, 0, 1, 0)}},
        {"arc", A::eaArc, {Slot(5, 0), Slot(5, 0, 0.5, 0.6), Slot(5, 0, 1, 0)}},
        {"polygon", A::eaPolygon, {Slot(0, 1), Slot(0, 1, 1, 0), Slot(0, 1, 0.5, 1)}},
        {"Bezier curve",
         A::eaBezier,
         {Slot(1, 1), Slot(1, 1, 0.3, 1), Slot(1, 1, 0.7, 1), Slot(1, 1, 1, 0)}},
        {"circle by radius", A::eaCirclePR, {Slot(2, 1, 0.5, 0.5), Slot(2, 1, 1, 0.5)}},
        {"radius", A::eaDimRad1, {Slot(2, 1, 0.99, 0.5)}},
        {"diameter", A::eaDimDia1, {Slot(2, 1, 0.01, 0.5)}},
        {"circle by two points", A::eaCircle2P, {Slot(3, 1), Slot(3, 1, 1, 1)}},
        {"circle by three points",
         A::eaCircle3P,
         {Slot(4, 1, 0, 0.5), Slot(4, 1, 0.5, 0), Slot(4, 1, 1, 0.5)}},
        {"ellipse", A::eaEllipse, {Slot(5, 1, 0.5, 0.5), Slot(5, 1, 1, 0.5), Slot(5, 1, 0.5, 1)}},
        {"flowchart shape", A::eaFlow, {Slot(0, 2), Slot(0, 2, 1, 1)}},
        {"second flowchart shape", A::eaFlow, {Slot(1, 2), Slot(1, 2, 1, 1)}},
        {"sector by radius", A::eaSectorPR, {Slot(2, 2, 0.5, 0.5), Slot(2, 2, 1, 0.5)}},
        {"sector by two points", A::eaSector2P, {Slot(3, 2), Slot(3, 2, 1, 1)}},
        {"sector by three points",
         A::eaSector3P,
         {Slot(4, 2, 0, 0.5), Slot(4, 2, 0.5, 0), Slot(4, 2, 1, 0.5)}},
        {"level", A::eaLevel, {Slot(5, 2, 0.5, 0.5), Slot(5, 2, 1, 0.5)}},
        {"dimension", A::eaDim, {Slot(0, 3), Slot(1, 3), Slot(0, 3, 0.5, 0.8)}},
        {"text", A::eaText, {Slot(2, 3)}, QStringLiteral("Typed")},
        {"paragraph", A::eaParagraph, {Slot(3, 3), Slot(3, 3, 1, 1)}},
        {"rich text", A::eaRichText, {Slot(4, 3), Slot(5, 3, 1, 1)}},
        {"table", A::eaTable, {Slot(0, 4), Slot(1, 4, 1, 1)}},
        {"rank", A::eaRank, {Slot(2, 4), Slot(2, 4, 1, 0.5)}},
        {"Nutri-Score", A::eaNutriScore, {Slot(3, 4), Slot(3, 4, 1, 1)}},
        {"package", A::eaPackage, {Slot(4, 4), Slot(4, 4, 1, 1)}},
        {"picture", A::eaImage, {Slot(5, 4), Slot(5, 4, 1, 1)}},
        {"symbol", A::eaSymbol, {Slot(5, 0, 0.5, 0.5)}},
        {"poly text", A::eaPolyText, {Slot(3, 0, 0.5, 0.5)}},
        {"barcode", A::eaBarcode, {Slot(0, 0, 0.2, 0.2)}},
        {"PDF417", A::eaPDF417, {Slot(2, 2, 0.2, 0.2)}},
        {"Data Matrix", A::eaDataMatrix, {Slot(4, 1, 0.2, 0.2)}},
        {"QR Code", A::eaQRCode, {Slot(1, 3, 0.2, 0.2)}},
    };
    return tools;
}

class TSessionHost : protected TDesignHost {
protected:
    // Lays out the sheet, its records and items and shows both hosts.
    void OpenSession(const TWalkSetup& aSetup) {
        fSetup = aSetup;
        ASSERT_TRUE(fDir.isValid());
        const TWalkSetup& setup = fSetup;
        UseSheet(fLabel, setup.fSheet);
        LinkParts(fLabel, QDir(fDir.path()), TQDXCsvSep::scvComma);
        MakeLibrary();
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        fPicture = fDir.filePath(QStringLiteral("swatch.png"));
        ASSERT_TRUE(picture.save(fPicture));
        {
            TQDXUpdateBatch batch(fLabel, true);
            // The record's name on every label, and the many rectangles along the label's foot.
            TQDXFactory::AddBaseText(&fLabel, Base(0.62, 0), Base(0.55, 1))
                ->SetData(TQDXFillType::ftField, QStringLiteral("Name"), QString());
            for (int i = 0; i < setup.fMany; ++i) {
                const int columns = 100;
                const double x = 0.01 + (i % columns) * 0.0098;
                const double y =
                    0.74 + (i / columns) * 0.22 / ((setup.fMany + columns - 1) / columns);
                TQDXFactory::AddBaseRectangle(&fLabel, Base(x, 0), Base(y, 1), Base(0.008, 0),
                                              Base(0.02, 1));
            }
        }
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        fEditor->Rulers()->SetVisible({});
        fEditor->SetSnap({});
        fEditor->SetOrtoLines(false);
        fEditor->SetOptions(fEditor->Options()
                                .Include(TQDXEditorOption::eoRichToolbar)
                                .Include(TQDXEditorOption::eoEditOnDblClick));
        // The tools' state is shared by every editor: the host shows with the one a user starts
        // from, not whatever a test before left.
        TAct::Reset();
        TAct::fCurEditor = TQDXStEditor::seSelect;
        TAct::fDrawType = TQDXDrawType::dtNone;
        ShowHost();
        if (setup.fWindow) {
            fWindow = std::make_unique<TfPreview>(&fHost);
            fWindow->Ini(&fLabel);
            fWindow->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(fWindow.get()));
            // A page drawn whole, the window's size, beside it after every step: a new window at
            // every step would double what the walk costs.
            fWholePage = std::make_unique<TQDXPreview>();
            fWholePage->SetLabel(&fLabel);
            fWholePage->setFixedSize(fWindow->Preview()->size());
            fWholePage->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(fWholePage.get()));
        }
        fWatch = AnswerDialogs();
        fControlPaints = std::make_unique<TPaintedArea>(fPreview->viewport());
        fFile = fDir.filePath(QStringLiteral("session.eti"));
        fReload.fEditor->Rulers()->SetVisible({});
        fReload.fHost.resize(fHost.size());
        fReload.fLabel.SetLibraryFolder(fDir.path());
        fReload.ShowHost();
    }
    void CloseSession() {
        fWholePage.reset();
        fControlPaints.reset();
        fWatch.reset();
        fWindow.reset();
        TAct::Reset();
        TAct::fDrawType = TQDXDrawType::dtNone;
    }

    // The label's length along aAxis (0 across, 1 down) in base units at aFraction of it.
    int64_t Base(double aFraction, int aAxis) const {
        const TWalkSetup& setup = fSetup;
        return static_cast<int64_t>(
            aFraction * (aAxis == 0 ? setup.fSheet.labelW : setup.fSheet.labelH) * 1000);
    }
    using TDesignHost::At;
    QPoint At(TSpot aSpot) { return At(Base(aSpot.fx, 0), Base(aSpot.fy, 1)); }

    // A library folder with one category of one symbol, for the symbol tool's picker. The
    // document holds its definition already, as one that placed it before does: the picker adds a
    // definition outside the undo steps.
    void MakeLibrary() {
        TQDXLibrary library;
        library.SetCategory(QStringLiteral("Marks"));
        TQDXLibSymbol* symbol = library.AddSymbol(QStringLiteral("M1"), {}, QStringLiteral("mark"),
                                                  TQDXUnits::unMM, 0, 0);
        symbol->Rectangle(-3, -3, 3, 3, 0);
        const QString guid = symbol->Guid();
        const QString file = fDir.filePath(QStringLiteral("marks.lyp"));
        library.SaveToFile(file);
        fLabel.SetLibraryFolder(fDir.path());
        ASSERT_TRUE(TQDXLibrary().LoadSymGuidFromFile(file, guid, fLabel));
    }

    // Answers the dialogs the tools and cells open as a user does: something chosen or typed,
    // then OK or Close.
    std::unique_ptr<TModalWatch> AnswerDialogs() {
        return std::make_unique<TModalWatch>([this](QWidget* aModal) {
            if (qdx::test::AnswerColourOrFile(aModal, fHue, fPicture)) return;
            if (auto* memo = qobject_cast<TfMem*>(aModal)) {
                memo->MemText()->setPlainText(fMemo);
                QTest::mouseClick(memo->butOK(), Qt::LeftButton);
            } else if (qobject_cast<TfEdPoly*>(aModal) != nullptr) {
                auto* box = FormControl<QDialogButtonBox>(*aModal, "buttonBox");
                QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
            } else if (auto* picker = qobject_cast<TfSelSymbol*>(aModal)) {
                QTreeWidget* tree = picker->tvCategory();
                const auto found = tree->findItems(QStringLiteral("Marks"), Qt::MatchRecursive);
                if (!found.isEmpty()) tree->setCurrentItem(found.front());
                TQDXViewLibrary* view = picker->View();
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                  QPoint(view->MarginLeft() + 20, 20));
                QTest::mouseClick(FormControl<QPushButton>(*picker, "butOK"), Qt::LeftButton);
            } else if (auto* input = qobject_cast<QInputDialog*>(aModal)) {
                input->setTextValue(QStringLiteral("Lot"));
                input->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(aModal)) {
                fMessages << box->text();
                box->close();
            } else if (auto* other = qobject_cast<QDialog*>(aModal)) {
                // No step of the walk means to open another dialog: it is noted and cancelled.
                fMessages << QStringLiteral("step %1 opened %2")
                                 .arg(fSteps)
                                 .arg(QString::fromLatin1(other->metaObject()->className()));
                other->reject();
            }
        });
    }

    // The saved document once the views have taken the step.
    QByteArray Saved() {
        QApplication::processEvents();
        return SavedDocument(fLabel);
    }
    // Makes the items the selection, as a click and Shift-clicks leave it.
    void Pick(std::initializer_list<TQDXBaseItem*> aItems) {
        fLabel.ClearSelection(false);
        for (TQDXBaseItem* item : aItems)
            fLabel.AddToSelection(item, true);
        QApplication::processEvents();
    }
    TQDXBaseItem* Last() { return fLabel.GetItem(fLabel.ItemsCount()); }
    // The input rests after a step: the previews draw what it changed, as their timers would.
    void Rest() {
        QApplication::processEvents();
        fPreview->CatchUp();
        if (fWindow) fWindow->Preview()->CatchUp();
    }
    // An item the walk made, by its name: an Undo and Redo of its making make it anew under the
    // same internal number.
    TQDXBaseItem* Made(const std::string& aName) {
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i)
            if (fLabel.GetItem(i)->InID() == fMade.at(aName)) return fLabel.GetItem(i);
        ADD_FAILURE() << aName << " is gone";
        return nullptr;
    }

    // One step of the session, checked on the model and on what the views show.
    void Step(const std::string& aWhat, const std::function<void()>& aDo) {
        SCOPED_TRACE("step " + std::to_string(++fSteps) + ": " + aWhat);
        QElapsedTimer clock;
        clock.start();
        fLabel.SaveToFile(fFile, TQDXExt::lfBin);
        ASSERT_FALSE(fLabel.Modified());
        const QByteArray before = Saved();
        if (fDebug) fLabel.SaveToFile(fFile + QStringLiteral(".before.json"), TQDXExt::lfJSON);
        fControlPaints->Take();
        aDo();
        if (::testing::Test::HasFatalFailure()) return;
        Rest();
        const QByteArray after = Saved();
        ExpectPreviewsFollowTheStep();
        ExpectInspectorShowsTheSelection();
        {
            SCOPED_TRACE("after the step");
            const QImage painted = Painted(), fresh = Fresh();
            EXPECT_EQ(painted, fresh)
                << DifferingPixels(painted, fresh) << " pixels of the editor differ";
            if (!fShots.isEmpty() && painted != fresh) {
                const QString name =
                    QStringLiteral("%1_%2_step").arg(fSetup.fName).arg(fSteps, 3, 10, QChar('0'));
                painted.save(QDir(fShots).filePath(name + QStringLiteral("_editor.png")));
                fresh.save(QDir(fShots).filePath(name + QStringLiteral("_fresh.png")));
            }
        }
        ExpectReloadShowsTheSame("after the step");
        if (fDebug)
            std::cerr << aWhat << (after == before ? " (no change)" : " (changed)")
                      << ": save and step " << clock.restart() << " ms\n";
        EXPECT_EQ(fLabel.Modified(), after != before) << "only a real edit marks the document";
        const TSelectionLook look = LookOf(fLabel);
        if (after == before) {
            // Nothing changed and nothing was recorded: Undo takes back the step before.
            if (fPrevious) {
                fLabel.Undo();
                EXPECT_TRUE(Saved() == *fPrevious) << "a step that changed nothing is no step";
                fLabel.Redo();
                EXPECT_TRUE(Saved() == before);
            } else {
                EXPECT_TRUE(fLabel.IsUndoEmpty());
            }
        } else {
            if (fDebug) fLabel.SaveToFile(fFile + QStringLiteral(".after.json"), TQDXExt::lfJSON);
            fLabel.Undo();
            if (fDebug) fLabel.SaveToFile(fFile + QStringLiteral(".undone.json"), TQDXExt::lfJSON);
            EXPECT_TRUE(Saved() == before) << "one Undo gives back the document before the step";
            if (fDebug && !fShots.isEmpty() && Saved() != before)
                for (const char* kind : {".before.json", ".after.json", ".undone.json"})
                    QFile::copy(
                        fFile + QString::fromLatin1(kind),
                        QDir(fShots).filePath(QString::number(fSteps) + QString::fromLatin1(kind)));
            fLabel.Redo();
            EXPECT_TRUE(Saved() == after) << "one Redo gives back the document after it";
            fPrevious = before;
        }
        // The next step starts from the selection as this one left it.
        ShowLook(fLabel, look);
        if (fDebug) std::cerr << "  undo and redo " << clock.restart() << " ms\n";
        ExpectViewsShowFresh(aWhat);
        if (fDebug) std::cerr << "  views " << clock.restart() << " ms\n";
    }

    // After a step, before its undo: the preview control repainted all it changed of the page as it
    // showed before the step, and each preview shows what a preview opened now shows (the control
    // is compared with the host on the saved document below, but while a text is edited in place;
    // the window with a page drawn whole, as a new one draws it).
    void ExpectPreviewsFollowTheStep() {
        SCOPED_TRACE("the previews after the step");
        const QRegion painted = fControlPaints->Take();
        const QImage control = fPreview->viewport()->grab().toImage();
        fControlPaints->Take();
        if (!fControlShown.isNull()) {
            EXPECT_EQ(ChangedOutside(fControlShown, control, painted), 0)
                << "pixels of the preview control changed outside what it repainted";
        }
        if (!fLabel.Measure()->GridBeyondPaper().isEmpty()) return;
        if (Surface().ToolbarVisible() || TAct::fCurAction == TQDXEdAction::eaEdText) {
            const QImage opened = OpenedPage(fPreview->size());
            EXPECT_EQ(control, opened)
                << DifferingPixels(control, opened) << " pixels of the preview control differ";
        }
        if (fWindow) {
            const QImage shown = fWindow->Preview()->viewport()->grab().toImage();
            fWholePage->setFixedSize(fWindow->Preview()->size());
            fWholePage->Draw();
            const QImage whole = fWholePage->viewport()->grab().toImage();
            EXPECT_EQ(shown, whole)
                << DifferingPixels(shown, whole) << " pixels of the open preview window differ";
        }
    }

    QImage Painted() { return PaintedSurface(Surface()); }
    QImage Fresh() { return FreshSurface(Surface()); }
    // What a preview window opened now shows on page 1, its control of aSize.
    QImage OpenedPage(QSize aSize) {
        TfPreview window;
        window.Ini(&fLabel);
        window.Preview()->setFixedSize(aSize);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window.Preview()->viewport()->grab().toImage();
    }
    // The inspector's rows, as the step left them, are those an inspector opened now shows for
    // the selection: every operation that changes the selected items refreshes them.
    void ExpectInspectorShowsTheSelection() {
        if (fInspector->EditState().fEditing) return;
        TQDXInspector fresh;
        fresh.resize(fInspector->size());
        fresh.SetLabel(&fLabel);
        fresh.UpdateCtrl(TQDChange::chSelect, {});
        EXPECT_EQ(fInspector->Rows().dump(1), fresh.Rows().dump(1))
            << "the inspector's rows follow the step";
        fresh.SetLabel(nullptr);
    }
    // The views of a host that opens the saved document, at the same zoom, scrolling, page and
    // selection, show what this host's views show: nothing the screen keeps of an item lags
    // behind what the document holds.
    void ExpectReloadShowsTheSame(const char* aWhen) {
        SCOPED_TRACE(aWhen);
        if (Surface().ToolbarVisible() || TAct::fCurAction == TQDXEdAction::eaEdText) return;
        TQDXLabelVCL& label = fReload.fLabel;
        const QByteArray saved = Saved();
        // After an Undo and Redo that gave back the step's bytes, the host already holds them: its
        // round trips would repeat those of the step.
        if (saved != fReloadHolds) {
            label.LoadFromJsonText(fLabel.GetJsonUtf8(false));
            EXPECT_TRUE(SavedDocument(label) == saved) << "a reload of the JSON file gives it back";
            label.LoadFromStream(saved);
            EXPECT_TRUE(SavedDocument(label) == saved)
                << "a reload of the binary file gives it back";
            fReloadHolds = saved;
        }
        // The host on the saved file selects the same items as a fresh pick does: the grips, the
        // links that follow and the guide lines show the selection as the step left it.
        const TSelectionLook look = LookOf(fLabel);
        ShowLook(label, look);
        EXPECT_EQ(LookOf(label), look) << "the selection shows as a fresh pick of its items";
        fReload.fEditor->SetZoom(fEditor->Zoom());
        fReload.fEditor->HorzScroll()->setValue(fEditor->HorzScroll()->value());
        fReload.fEditor->VertScroll()->setValue(fEditor->VertScroll()->value());
        QApplication::processEvents();
        const QImage fresh = Fresh(), reloaded = FreshSurface(*fReload.fEditor->BackEditor());
        EXPECT_EQ(fresh, reloaded) << DifferingPixels(fresh, reloaded)
                                   << " pixels of the editor differ from a host on the saved file";
        EXPECT_EQ(fInspector->Rows().dump(1), fReload.fInspector->Rows().dump(1))
            << "the inspector's rows are those of the items";
        const QImage control = fPreview->viewport()->grab().toImage();
        const QImage opened = fReload.fPreview->viewport()->grab().toImage();
        EXPECT_EQ(control, opened) << DifferingPixels(control, opened)
                                   << " pixels of the preview control differ from a host on the "
                                      "saved file";
        if (!fShots.isEmpty() && ::testing::Test::HasFailure()) {
            const QString name = QStringLiteral("%1_%2_reload_%3")
                                     .arg(fSetup.fName)
                                     .arg(fSteps, 3, 10, QChar('0'))
                                     .arg(QString::fromLatin1(aWhen).replace(' ', '_'));
            reloaded.save(QDir(fShots).filePath(name + QStringLiteral("_editor.png")));
            fresh.save(QDir(fShots).filePath(name + QStringLiteral("_fresh.png")));
            opened.save(QDir(fShots).filePath(name + QStringLiteral("_control.png")));
        }
    }
    void ExpectViewsShowFresh(const std::string& aWhat) {
        QElapsedTimer clock;
        clock.start();
        QApplication::processEvents();
        const QImage painted = Painted(), fresh = Fresh();
        EXPECT_EQ(painted, fresh) << DifferingPixels(painted, fresh)
                                  << " pixels of the editor differ";
        ExpectReloadShowsTheSame("after its undo and redo");
        const QImage control = fPreview->viewport()->grab().toImage();
        fControlShown = control;
        if (const QString beyond = fLabel.Measure()->GridBeyondPaper(); !beyond.isEmpty()) {
            // The preview window refuses such a sheet; the control says why it shows no page.
            EXPECT_EQ(fPreview->Refusal(), beyond);
            return;
        }
        const QImage opened = OpenedPage(fPreview->size());
        EXPECT_EQ(control, opened)
            << DifferingPixels(control, opened) << " pixels of the preview control differ";
        if (fDebug) std::cerr << "  editor+control " << clock.restart() << " ms\n";
        if (fWindow) {
            const QImage shown = fWindow->Preview()->viewport()->grab().toImage();
            const QImage again = OpenedPage(fWindow->Preview()->size());
            EXPECT_EQ(shown, again)
                << DifferingPixels(shown, again) << " pixels of the open preview window differ";
        }
        if (!fShots.isEmpty() && (::testing::Test::HasFailure() || fSteps % 10 == 0)) {
            const QString name = QStringLiteral("%1_%2_%3")
                                     .arg(QString::fromLatin1(fSetup.fName))
                                     .arg(fSteps, 3, 10, QLatin1Char('0'))
                                     .arg(QString::fromStdString(aWhat).replace(' ', '_'));
            painted.save(QDir(fShots).filePath(name + QStringLiteral("_editor.png")));
            fresh.save(QDir(fShots).filePath(name + QStringLiteral("_fresh.png")));
            control.save(QDir(fShots).filePath(name + QStringLiteral("_control.png")));
            opened.save(QDir(fShots).filePath(name + QStringLiteral("_opened.png")));
        }
    }

    // The tool pressed on the tool bar and worked as the user does.
    void Draw(const TTool& aTool) {
        // The angle's references are picked into the selection: the user starts from none.
        if (aTool.fAction == TQDXEdAction::eaDimAng) fLabel.ClearSelection(true);
        fLabel.SetAction(aTool.fAction);
        for (const TSpot& spot : aTool.fSpots) {
            Hover(At(spot));
            Click(At(spot));
            if (fDebug)
                std::cerr << aTool.fName << " state " << int(TAct::fCurState) << " action "
                          << int(fLabel.GetAction()) << " selected " << fLabel.GetSelectionCount()
                          << " at " << At(spot).x() << "," << At(spot).y() << "\n";
        }
        if (!aTool.fTyped.isEmpty()) {
            QTest::keyClicks(&Surface(), aTool.fTyped);
            Key(Qt::Key_Return);
            Key(Qt::Key_Escape);
        }
        if (fLabel.GetAction() != TQDXEdAction::eaSelection && !aTool.fSpots.empty()) {
            // A chain ends by the right button at its last point.
            const QPoint last = At(aTool.fSpots.back());
            QTest::mouseClick(&Surface(), Qt::RightButton, {}, last);
        }
        EXPECT_EQ(fLabel.GetAction(), TQDXEdAction::eaSelection) << "the tool finished";
        fLabel.SetAction(TQDXEdAction::eaSelection);
    }

    // The first cell of the inspector's rows that aMatch takes: its row and number in the row.
    std::pair<int, int> CellWhere(const std::function<bool(const TJsonObject&, int)>& aMatch) {
        const TJsonArray& rows = fInspector->Rows();
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int p = 1; p <= rows[r].value("N", 0); ++p)
                if (aMatch(rows[r], p)) return {r, p};
        return {-1, -1};
    }
    static int PropOf(const TJsonObject& aRow, int aProp) {
        return aRow.value("Prop" + std::to_string(aProp), 0) & 0x7F;
    }
    std::pair<int, int> CellOfList(TQDListProp aList) {
        return CellWhere([aList](const TJsonObject& aRow, int aProp) {
            return PropOf(aRow, aProp) == static_cast<int>(TQDXInsProp::ipList) &&
                   aRow.value("List" + std::to_string(aProp), -1) == static_cast<int>(aList);
        });
    }
    std::pair<int, int> CellOf(TQDXInsProp aKind) {
        return CellWhere([aKind](const TJsonObject& aRow, int aProp) {
            return PropOf(aRow, aProp) == static_cast<int>(aKind);
        });
    }
    // The cell named aName (as the catalogue names it in English).
    std::pair<int, int> CellNamed(const char* aName) {
        return CellWhere([aName](const TJsonObject& aRow, int aProp) {
            return aRow.value("Name" + std::to_string(aProp), std::string()) == aName;
        });
    }
    // The least value the cell takes, as its row gives it.
    QString LeastOf(std::pair<int, int> aCell) {
        const TJsonObject& row = fInspector->Rows()[aCell.first];
        return QString::number(row.value("M" + std::to_string(aCell.second), 0.0), 'f', 2);
    }
    // X1 of the selection's corners.
    std::pair<int, int> CornerCell() const {
        return {RowIn(*fInspector, kKindBase, static_cast<int>(TQDXInsTypeBase::iyTwoPoint)), 1};
    }
    // A press on the cell where it takes one.
    void PressCell(std::pair<int, int> aCell, std::optional<QPoint> aAt = std::nullopt) {
        ASSERT_GE(aCell.first, 0) << "the selection shows the cell";
        fInspector->VScroll(TInsScroll::scThumb, aCell.first);
        if (!aAt) aAt = PressPointIn(*fInspector, aCell.first, aCell.second);
        ASSERT_TRUE(aAt.has_value());
        QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {}, *aAt);
    }
    // Button aButton of the selection's alignment cell: left, centre, right, then top, middle,
    // bottom.
    void PressAlign(int aButton) {
        std::pair<int, int> cell = CellOf(TQDXInsProp::ipAlignHorzVert);
        if (cell.first < 0) cell = CellOf(TQDXInsProp::ipAlignHorz);
        ASSERT_GE(cell.first, 0);
        fInspector->VScroll(TInsScroll::scThumb, cell.first);
        const auto kind =
            static_cast<TQDXInsProp>(PropOf(fInspector->Rows()[cell.first], cell.second));
        PressCell(cell, QPoint(AlignButtonX(kind, aButton, fInspector->RightGap(), 96) + 11,
                               CellCentreIn(*fInspector, cell.first, cell.second).y()));
    }
    // A number typed into the cell and Enter.
    void TypeInto(std::pair<int, int> aCell, const QString& aTyped) {
        PressCell(aCell);
        ASSERT_TRUE(fInspector->EditState().fEditing);
        QTest::keyClicks(fInspector, aTyped);
        QTest::keyClick(fInspector, Qt::Key_Return);
    }
    // The list of the cell opened and the entry aEntry (or the one after the current) picked.
    void PickEntry(std::pair<int, int> aCell, const QString& aEntry = {}) {
        PressCell(aCell);
        QComboBox* list = fInspector->ComboList();
        ASSERT_TRUE(list->isVisible());
        const int index = aEntry.isEmpty() ? (std::max(list->currentIndex(), 0) + 1) % list->count()
                                           : list->findText(aEntry);
        ASSERT_GE(index, 0) << aEntry.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // Formats the first four letters of the rich text through the in-place tool bar's button.
    void FormatInPlace(TQDXBaseItem* aRich, int aButton) {
        Pick({aRich});
        Surface().Drw().aSelStart = 0;
        Surface().Drw().aSelEnd = 4;
        Surface().Drw().aPos = 4;
        Surface().repaint();
        ASSERT_GT(Surface().ToolbarRects().size(), static_cast<size_t>(aButton));
        QTest::mouseClick(&Surface(), Qt::LeftButton, {},
                          Surface().ToolbarRects().at(aButton).center().toPoint());
    }

    TWalkSetup fSetup{};
    std::unique_ptr<TfPreview> fWindow;
    // The paints of the preview control since a step began, and what it showed before the step.
    std::unique_ptr<TPaintedArea> fControlPaints;
    QImage fControlShown;
    std::unique_ptr<TQDXPreview> fWholePage;
    std::unique_ptr<TModalWatch> fWatch;
    // A second host, which opens the document as each step saved it.
    TDesignHost fReload;
    QByteArray fReloadHolds; // the document fReload last opened
    QString fPicture, fFile;
    QString fMemo = QStringLiteral("Lot 7");
    QString fShots = qEnvironmentVariable("QDX_SESSION_SHOTS");
    bool fDebug = qEnvironmentVariableIsSet("QDX_DEBUG_WALK");
    int fHue = 0;
    int fSteps = 0;
    QStringList fMessages;
    std::optional<QByteArray> fPrevious;
    std::map<std::string, int32_t> fMade;
};

} // namespace qdx::vcl::test
