// The preview control beside an editor, as a host places them: after every change, the last one
// included, it shows what the preview window opened then shows.

#include "beside_editor.h"
#include "modal_watch.h"
#include "runtime/core/interfaces.h"
#include "runtime/data/data.h"
#include "runtime/editing/act.h"
#include "runtime/model/counter.h"
#include "runtime/model/layer.h"
#include "visual/editor/editor.h"
#include "visual/preview/preview_window.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/image.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/qrcode.h"
#include "visual/renderers/text.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

using qdx::test::TModalWatch;

// Places an item (a picture from aDir) and makes the change to it that comes last.
struct TLastChange {
    const char* name;
    std::function<TQDXBaseItem*(TQDXLabelVCL&, const QString& aDir)> place;
    std::function<void(TQDXBaseItem&)> change;
};

void PrintTo(const TLastChange& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

void QuarterTurn(TQDXBaseItem& aItem) {
    dynamic_cast<IQDXAngle&>(aItem).SetAngle(TQDXAngle::ag90);
}

TQDXBaseItem* PlacePicture(TQDXLabelVCL& aLabel, const QString& aDir) {
    return TQDXFactory::AddBaseImage(&aLabel, 10000, 10000, 60000, 20000,
                                     QDir(aDir).filePath(QStringLiteral("wide.png")));
}

// Long enough that turned it reaches above the paper.
TQDXBaseItem* PlaceText(TQDXLabelVCL& aLabel, const QString&) {
    TQDXText* text = TQDXFactory::AddBaseText(&aLabel, 10000, 40000);
    text->SetText(QStringLiteral("Turned text reaching far"));
    return text;
}

TQDXBaseItem* PlaceBarcode(TQDXLabelVCL& aLabel, const QString&) {
    TQDXBarcode* code =
        TQDXFactory::AddBaseBarcode(&aLabel, 10000, 40000, "590123412345", TQDXBarType::btEAN13);
    code->SetCheckSum(true);
    return code;
}

TQDXBaseItem* PlaceQRCode(TQDXLabelVCL& aLabel, const QString&) {
    return TQDXFactory::AddBaseQRCode(&aLabel, 10000, 30000, QStringLiteral("LOT 2031"));
}

TQDXBaseItem* PlaceNutriScore(TQDXLabelVCL& aLabel, const QString&) {
    return TQDXFactory::AddBaseNutriScore(&aLabel, 10000, 30000, 40000, 20000);
}

TQDXBaseItem* PlacePolyText(TQDXLabelVCL& aLabel, const QString&) {
    TQDXPolyText* poly = TQDXFactory::AddBasePolyText(&aLabel, 10000, 30000);
    for (const char* run : {"Lot ", "2031"})
        poly->AddElement(QString::fromLatin1(run), QString())->SetFontHeight(5);
    return poly;
}

TQDXBaseItem* PlaceMarker(TQDXLabelVCL& aLabel, const QString&) {
    return AddMarker(aLabel, 20, 20);
}

void FillRed(TQDXBaseItem& aItem) {
    dynamic_cast<IQDXBack&>(aItem).SetBackColor(0xFFCC2020);
}

// Hidden in the editor, printed all the same: by its own options or by its layer's.
TQDXBaseItem* PlaceHiddenMarker(TQDXLabelVCL& aLabel, const QString&) {
    TQDXBaseItem* marker = AddMarker(aLabel, 20, 20);
    marker->SetOptions({TQDLayerOp::lopPrint, TQDLayerOp::lopExport});
    return marker;
}

TQDXBaseItem* PlaceOnHiddenLayer(TQDXLabelVCL& aLabel, const QString&) {
    TQDXLayer* layer = aLabel.AddLayer();
    layer->SetOptions({TQDLayerOp::lopPrint, TQDLayerOp::lopExport});
    TQDXBaseItem* marker = AddMarker(aLabel, 20, 20);
    marker->SetLayer(layer);
    return marker;
}

// A text bound to a field of JSON records, its data copies made as the preview window makes
// them before the change.
TQDXBaseItem* PlaceBoundText(TQDXLabelVCL& aLabel, const QString&) {
    TQDXData& data = *aLabel.Data();
    data.SetJson(QStringLiteral(R"({"r": [{"code": "AX-17", "lot": "Lot 2031"},)"
                                R"( {"code": "BX-18", "lot": "Lot 2032"}]})"));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    TQDXText* text = TQDXFactory::AddBaseText(&aLabel, 10000, 20000);
    text->SetFontHeight(6);
    text->SetData(TQDXFillType::ftJson, QStringLiteral("code"), QString());
    aLabel.CheckPrintData();
    return text;
}

// A text numbered by a counter, its copies made as for the bound text above.
TQDXBaseItem* PlaceCountedText(TQDXLabelVCL& aLabel, const QString&) {
    aLabel.Data()->SetLinkData(true);
    auto* counter = new TQDXCounter(&aLabel);
    counter->SetName(QStringLiteral("Serial"));
    counter->SetTextBefore(QStringLiteral("No. "));
    counter->SetNumFrom(41);
    TQDXText* text = TQDXFactory::AddBaseText(&aLabel, 10000, 20000);
    text->SetFontHeight(6);
    text->SetData(TQDXFillType::ftCounter, counter->Name(), QString());
    aLabel.CheckPrintData();
    return text;
}

void Enlarge(TQDXBaseItem& aItem) {
    dynamic_cast<TQDXText&>(aItem).SetFontHeight(12);
}

void Rebind(TQDXBaseItem& aItem) {
    dynamic_cast<IQDXData&>(aItem).SetData(TQDXFillType::ftJson, QStringLiteral("lot"), {});
}

// The item copied and pasted beside itself: a bound item of a new number, whose data copies the
// preview finds as it finds the item's.
void Paste(TQDXBaseItem& aItem) {
    TQDXBaseLabel& label = *aItem.QDXLab();
    label.ClearSelection(false);
    label.AddToSelection(&aItem, false);
    label.CopySelection();
    label.PasteSelection();
}

// Beside the editor, with a picture file for the items that show one.
class PreviewBeside : public PreviewBesideEditor {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        QImage picture(60, 20, QImage::Format_RGB32);
        picture.fill(QColor(30, 30, 140));
        ASSERT_TRUE(picture.save(fDir.filePath(QStringLiteral("wide.png"))));
        PreviewBesideEditor::SetUp();
    }

    QTemporaryDir fDir;
};

class PreviewFollows : public PreviewBeside, public ::testing::WithParamInterface<TLastChange> {};

TEST_P(PreviewFollows, TheLastChangeShowsAsInTheWindow) {
    TQDXBaseItem* item = GetParam().place(fLabel, fDir.path());
    // An edit before, in a batch, as the editor's tools make them.
    fLabel.BeginUpdate(true);
    item->SetPenWidth(0.3f);
    fLabel.EndUpdate();
    // The host's event loop has drawn the page before the change comes.
    const QImage before = fPreview->BackSurface().copy();
    GetParam().change(*item);
    EXPECT_NE(fPreview->BackSurface(), before);

    const QImage control = fPreview->viewport()->grab().toImage();
    const QImage window = WindowPage();
    const QString name = QString::fromUtf8(GetParam().name);
    control.save(QDir::temp().filePath(QStringLiteral("preview_follows_%1.png").arg(name)));
    ASSERT_EQ(control.size(), window.size());
    EXPECT_EQ(control, window);
    // The paper's edge bounds what shows, as it bounds the print.
    const QRect paper = fPreview->PaperRect();
    for (int x = 0; x < control.width(); ++x)
        EXPECT_EQ(control.pixelColor(x, paper.top() - 2), fPreview->BackColor()) << x;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreviewFollows,
    ::testing::Values(TLastChange{"picture_turned", PlacePicture, QuarterTurn},
                      TLastChange{"text_turned", PlaceText, QuarterTurn},
                      TLastChange{"barcode_turned", PlaceBarcode, QuarterTurn},
                      TLastChange{"qr_code_turned", PlaceQRCode, QuarterTurn},
                      TLastChange{"nutri_score_turned", PlaceNutriScore, QuarterTurn},
                      TLastChange{"poly_text_turned", PlacePolyText, QuarterTurn},
                      TLastChange{"fill_changed", PlaceMarker, FillRed},
                      TLastChange{"hidden_item_fill_changed", PlaceHiddenMarker, FillRed},
                      TLastChange{"hidden_layer_fill_changed", PlaceOnHiddenLayer, FillRed},
                      TLastChange{"bound_text_enlarged", PlaceBoundText, Enlarge},
                      TLastChange{"bound_text_rebound", PlaceBoundText, Rebind},
                      TLastChange{"bound_text_pasted", PlaceBoundText, Paste},
                      TLastChange{"counted_text_enlarged", PlaceCountedText, Enlarge}),
    [](const ::testing::TestParamInfo<TLastChange>& aInfo) {
        return std::string(aInfo.param.name);
    });

// The copies made again after a change are filled for the page the control shows, not the first.
TEST_F(PreviewBeside, AChangeKeepsThePageShown) {
    TQDXBaseItem* text = PlaceBoundText(fLabel, fDir.path());
    fLabel.GoToPage(2, true, true);
    fPreview->Draw();
    const QImage before = fPreview->BackSurface().copy();
    Enlarge(*text);
    EXPECT_NE(fPreview->BackSurface(), before);
    EXPECT_EQ(fLabel.PrintInfo()->CurrentPage(), 2);

    const QImage control = fPreview->viewport()->grab().toImage();
    control.save(QDir::temp().filePath(QStringLiteral("preview_follows_page_kept.png")));
    EXPECT_EQ(control, WindowPage(2));
    EXPECT_NE(control, WindowPage(1));
}

// Mended: an item the host placed between batches announced nothing, so the views beside went
// on showing the label without it until some later change.
TEST_F(PreviewBeside, AnItemTheHostPlacesShowsAtOnce) {
    const std::function<TQDXBaseItem*(TQDXLabelVCL&, const QString&)> places[] = {
        PlaceQRCode, PlaceNutriScore, PlacePicture, PlaceBarcode, PlaceMarker};
    for (const auto& place : places) {
        fPreview->Draw();
        const QImage before = fPreview->BackSurface().copy();
        place(fLabel, fDir.path());
        EXPECT_NE(fPreview->BackSurface(), before);
        EXPECT_EQ(fPreview->viewport()->grab().toImage(), WindowPage());
    }
}

// Mended: a text being typed into in the editor was drawn in the preview as the editor draws it,
// without its label's place on the paper (and, on a sheet, in one label only).
TEST_F(PreviewBeside, ATextEditedInPlaceShowsInThePreviewAsItStands) {
    TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 10000, 20000);
    text->SetText(QStringLiteral("Lot 2031"));
    const QImage still = WindowPage();
    fLabel.SetSelection(text, TQDXItemState::isSelected);
    fLabel.EditSelText();
    fLabel.SetAction(TQDXEdAction::eaEdText);
    ASSERT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText);
    const QImage typing = WindowPage();
    fLabel.ResetAction();
    typing.save(QDir::temp().filePath(QStringLiteral("preview_follows_text_in_place.png")));
    EXPECT_EQ(typing, still);
}

// A question is put when the window opens, not on every change: the control beside keeps the
// answer given there and shows, after a change, what the window opened again shows with it.
TEST_F(PreviewBeside, AChangeAfterAnAnsweredQuestionAsksNothing) {
    fLabel.Data()->SetLinkData(true);
    TQDAskField* question = fLabel.Data()->CreateAskField();
    question->SetName(QStringLiteral("Lot"));
    question->SetQuestion(QStringLiteral("Which lot?"));
    question->SetAskType(TQDXAskType::atText);
    question->SetAnsText(QStringLiteral("Lot 1"));
    TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 10000, 20000);
    text->SetFontHeight(6);
    text->SetData(TQDXFillType::ftAsk, question->Name(), QString());
    {
        const auto answer = TModalWatch::AnswerInputs({QStringLiteral("Lot 2031")});
        TfPreview window;
        window.Ini(&fLabel);
        ASSERT_EQ(answer->Asked, QStringList{QStringLiteral("Which lot?|Answer:")});
    }
    ASSERT_EQ(question->AnsText(), QStringLiteral("Lot 2031"));

    QStringList opened;
    QImage control;
    {
        TModalWatch watch([&](QWidget* aModal) {
            opened << QString::fromLatin1(aModal->metaObject()->className());
            if (auto* dialog = qobject_cast<QDialog*>(aModal)) dialog->reject();
        });
        text->SetFontHeight(12);
        QApplication::processEvents();
        control = fPreview->viewport()->grab().toImage();
        QApplication::processEvents();
    }
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u',').toStdString();
    EXPECT_EQ(question->AnsText(), QStringLiteral("Lot 2031"));
    control.save(QDir::temp().filePath(QStringLiteral("preview_follows_answered_question.png")));

    // Opened again, the window asks again; the same answer shows the same page.
    const auto again = TModalWatch::AnswerInputs({QStringLiteral("Lot 2031")});
    const QImage window = WindowPage();
    EXPECT_EQ(again->Asked.size(), 1);
    ASSERT_EQ(control.size(), window.size());
    EXPECT_EQ(control, window);
}

} // namespace
} // namespace qdx::vcl::test
