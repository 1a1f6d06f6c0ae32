// The layers dialog, driven by clicks on its table, buttons and menu.

#include "answer_yes.h"
#include "modal_watch.h"
#include "runtime/model/layer.h"
#include "runtime/model/mapping.h"
#include "runtime/model/measure.h"
#include "support/visual/gui.h"
#include "visual/component/label_vcl.h"
#include "visual/controls/spin_edit_float.h"
#include "visual/dialogs/back_margins.h"
#include "visual/dialogs/layer_grid.h"
#include "visual/dialogs/layers_dialog.h"
#include "visual/dialogs/sel_color.h"
#include "visual/dialogs/sel_map.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// Clicks through a TfLayers dialog bound to a label with three layers, then checks both the label
// and the table, so a change shown in only one of them fails. Layers and RowSel count from 1 while
// table rows count from 0; the cell helpers do the conversion. Tests change the label's options
// and callbacks first, then call Open, which hands the label to the dialog and shows it. A modal
// dialog keeps the triggering click from returning, so its watch must exist before that click and
// live until the dialog is answered.
class LayersDialog : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        fLabel.AddLayer()->SetName("Second");
        fLabel.AddLayer()->SetName("Third");
    }

    void Open() {
        fDialog.Ini(&fLabel);
        fDialog.show();
        // Clicks are aimed at cell rectangles, so the window has to be on screen and laid out
        // before a test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fDialog));
    }
    // Gives the centre of a cell in viewport coordinates; layer 3 is looked up as row 2. The point
    // is valid only for events sent to the viewport, as Click and DoubleClick do.
    QPoint Cell(int aLayer, int aCol) const {
        TLayerGrid* grid = fDialog.sgLayers();
        return grid->visualRect(grid->model()->index(aLayer - 1, aCol)).center();
    }
    void Click(int aLayer, int aCol) {
        QTest::mouseClick(fDialog.sgLayers()->viewport(), Qt::LeftButton, {}, Cell(aLayer, aCol));
    }
    void DoubleClick(int aLayer, int aCol) {
        QTest::mouseDClick(fDialog.sgLayers()->viewport(), Qt::LeftButton, {}, Cell(aLayer, aCol));
    }
    QString Text(int aLayer, int aCol) const {
        return fDialog.sgLayers()->item(aLayer - 1, aCol)->text();
    }

    // Widgets need the application before the members are made.
    bool fGui = (test::UseGui(), true);
    // Typed and displayed numbers depend on the locale: with a decimal point "12.5" can be entered
    // and "12.50" expected on any machine.
    test::TLocaleGuard fLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
    TQDXLabelVCL fLabel;
    // Declared after fLabel so that it is destroyed first, since Ini gives it a pointer to that
    // label.
    TfLayers fDialog;
};

TEST_F(LayersDialog, ShowsEveryLayerWithTheLastSelected) {
    Open();
    // Two layers come from SetUp, and the label already has one of its own.
    ASSERT_EQ(fDialog.sgLayers()->rowCount(), 3);
    ASSERT_EQ(fDialog.sgLayers()->columnCount(), 11);
    EXPECT_EQ(fDialog.windowTitle(), "Layers");
    EXPECT_EQ(fDialog.sgLayers()->horizontalHeaderItem(4)->text(), "Fill Color");
    EXPECT_EQ(Text(2, TfLayers::colName), "Second");
    EXPECT_EQ(Text(1, TfLayers::colActive), "1");
    EXPECT_EQ(Text(2, TfLayers::colActive), "0");
    // Colours appear in the table as the plain decimal form of their 32-bit value.
    EXPECT_EQ(Text(1, TfLayers::colBackColor), QString::number(fLabel.GetLayer(1)->BackColor()));
    EXPECT_EQ(fDialog.RowSel(), 3);
    EXPECT_TRUE(fDialog.SBUp()->isEnabled());
    EXPECT_FALSE(fDialog.SBDown()->isEnabled());
    EXPECT_TRUE(fDialog.butDelete()->isEnabled());
}

// Mended: a check box took a double click, and one click changed nothing.
TEST_F(LayersDialog, OneClickOnAFlagCellTogglesThatOption) {
    Open();
    // Puts the current cell in the name column first, so the later check on currentColumn starts
    // from a known place.
    Click(1, TfLayers::colName);
    for (const auto& [col, op] : {std::pair{TfLayers::colPrint, TQDLayerOp::lopPrint},
                                  std::pair{TfLayers::colView, TQDLayerOp::lopVisible}}) {
        // The starting state is read, not assumed, so the test holds whether the option begins on
        // or off. The second click must bring back exactly this value.
        const bool before = fLabel.GetLayer(3)->Options().Contains(op);
        Click(3, col);
        EXPECT_NE(fLabel.GetLayer(3)->Options().Contains(op), before) << col;
        EXPECT_EQ(Text(3, col), before ? "0" : "1");
        // The cell never became the grid's current cell.
        EXPECT_NE(fDialog.sgLayers()->currentColumn(), col);
        Click(3, col);
        EXPECT_EQ(fLabel.GetLayer(3)->Options().Contains(op), before) << col;
    }
}

TEST_F(LayersDialog, TheActiveMarkIsExclusive) {
    Open();
    Click(2, TfLayers::colActive);
    EXPECT_EQ(fLabel.GetActiveLayer(), fLabel.GetLayer(2));
    // Layer 1 was the active one on opening, so its mark has to be cleared by the click on layer
    // 2.
    EXPECT_EQ(Text(1, TfLayers::colActive), "0");
    EXPECT_EQ(Text(2, TfLayers::colActive), "1");
    EXPECT_EQ(Text(3, TfLayers::colActive), "0");
}

TEST_F(LayersDialog, UpAndDownFollowTheMovedLayer) {
    Open();
    // Layer 3 is selected on opening, so Up exchanges "Third" with "Second" and the selection
    // moves along to 2.
    QTest::mouseClick(fDialog.SBUp(), Qt::LeftButton);
    EXPECT_EQ(fLabel.GetLayer(2)->Name(), "Third");
    EXPECT_EQ(Text(2, TfLayers::colName), "Third");
    EXPECT_EQ(fDialog.RowSel(), 2);
    // Up is already off at position 2: the button offers no way to move a layer above layer 1.
    EXPECT_FALSE(fDialog.SBUp()->isEnabled());
    EXPECT_TRUE(fDialog.SBDown()->isEnabled());
    QTest::mouseClick(fDialog.SBDown(), Qt::LeftButton);
    EXPECT_EQ(fLabel.GetLayer(3)->Name(), "Third");
    EXPECT_FALSE(fDialog.SBDown()->isEnabled());
}

TEST_F(LayersDialog, TheDefaultLayerCannotBeDeleted) {
    Open();
    // Opening selects layer 3, so the refusal below also shows that a click on a flag cell picks
    // the layer the buttons work on, even though the cell does not become current.
    Click(1, TfLayers::colPrint);
    auto watch = test::TModalWatch::CloseMessageBoxes();
    QTest::mouseClick(fDialog.butDelete(), Qt::LeftButton);
    EXPECT_EQ(watch->Texts, QStringList{"The default layer cannot be removed"});
    EXPECT_EQ(fLabel.GetLayersCount(), 3);
}

TEST_F(LayersDialog, DeleteAsksAndReadsTheLayersAgain) {
    Open();
    Click(2, TfLayers::colName);
    auto answers = test::AnswerYes();
    QTest::mouseClick(fDialog.butDelete(), Qt::LeftButton);
    EXPECT_EQ(answers->Texts, QStringList{"Delete selected layer?"});
    ASSERT_EQ(fLabel.GetLayersCount(), 2);
    EXPECT_EQ(fDialog.sgLayers()->rowCount(), 2);
    // "Third" moves up from 3 to 2 when "Second" goes, and the selection stays at number 2, which
    // is now the last layer.
    EXPECT_EQ(Text(2, TfLayers::colName), "Third");
    EXPECT_EQ(fDialog.RowSel(), 2);
}

TEST_F(LayersDialog, ATypedNameIsStoredAndTheCloseBoxEndsLikeOK) {
    Open();
    Click(2, TfLayers::colName);
    // A single click on a name cell opens its editor and gives it the focus. The cast yields null
    // if anything else has the focus, which the next check catches.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Walls");
    // The value -1 is neither Accepted nor Rejected, so the result checked below can only have
    // been set by closing. No Enter is sent either, which leaves it to the close to commit the
    // text.
    fDialog.setResult(-1);
    fDialog.close();
    EXPECT_FALSE(fDialog.isVisible());
    EXPECT_EQ(fDialog.result(), QDialog::Accepted);
    EXPECT_EQ(fLabel.GetLayer(2)->Name(), "Walls");
}

// Close ends the dialog as its close box does, storing a name still in its cell editor.
TEST_F(LayersDialog, CloseStoresATypedNameAndEndsLikeOK) {
    Open();
    Click(2, TfLayers::colName);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Walls");
    auto* buttons = fDialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    // The button is looked up by its standard role, so the test does not depend on its caption.
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    fDialog.setResult(-1);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(fDialog.isVisible());
    EXPECT_EQ(fDialog.result(), QDialog::Accepted);
    EXPECT_EQ(fLabel.GetLayer(2)->Name(), "Walls");
}

TEST_F(LayersDialog, AnEmptyNameIsRefusedAndTheRowReadAgain) {
    Open();
    Click(2, TfLayers::colName);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    // The refusal opens a message box when the editor commits, so the watch has to be in place
    // before Return and still alive while the events are processed.
    auto watch = test::TModalWatch::CloseMessageBoxes();
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits from the event loop.
    QApplication::processEvents();
    EXPECT_EQ(watch->Texts.size(), 1);
    EXPECT_EQ(fLabel.GetLayer(2)->Name(), "Second");
    EXPECT_EQ(Text(2, TfLayers::colName), "Second");
}

TEST_F(LayersDialog, TheNumberFieldFloatsOverTheHeightCell) {
    Open();
    Click(1, TfLayers::colHeight);
    TQDXSpinEditFloat* spin = fDialog.spinFloat();
    ASSERT_TRUE(spin->isVisible());
    EXPECT_EQ(spin->Increment(), 0.5L);
    spin->selectAll();
    // Neither Enter nor a change of focus follows, so the layer must take the height while it is
    // being typed. The cell then shows it with two decimals.
    QTest::keyClicks(spin, "12.5");
    EXPECT_FLOAT_EQ(fLabel.GetLayer(1)->GetFontHeight(), 12.5f);
    EXPECT_EQ(Text(1, TfLayers::colHeight), "12.50");
    Click(2, TfLayers::colName);
    EXPECT_FALSE(spin->isVisible());
}

TEST_F(LayersDialog, TheFontChooserOffersTheHostsFonts) {
    // The host fills the list through the reference. The handler is set before Open so that it is
    // there whenever the dialog asks for fonts.
    fLabel.OnGetFontListEvent = [](QObject*, QStringList& aList) {
        aList = QStringList{"Alpha", "Beta"};
    };
    Open();
    Click(1, TfLayers::colFontName);
    QComboBox* fonts = fDialog.cbData();
    ASSERT_TRUE(fonts->isVisible());
    EXPECT_EQ(fonts->count(), 2);
    // The index is -1 because no offered font is selected at first. Key Down therefore moves to
    // index 0, "Alpha", and that choice is stored in the layer at once.
    EXPECT_EQ(fonts->currentIndex(), -1);
    QTest::keyClick(fonts, Qt::Key_Down);
    EXPECT_EQ(fLabel.GetLayer(1)->FontName(), "Alpha");
    Click(2, TfLayers::colName);
    EXPECT_FALSE(fonts->isVisible());
    EXPECT_EQ(Text(1, TfLayers::colFontName), "Alpha");
}

TEST_F(LayersDialog, BackgroundEntriesFollowTheDocumentOptions) {
    // One set of label options with the visibility expected of the image, map and margins entries.
    // Margins are offered with either kind of background, so that flag is true whenever one of the
    // other two is.
    struct TOptionCase {
        TQDXLabelOptions fOptions;
        bool fImage, fMap, fMargins;
    };
    const TOptionCase cases[] = {
        {{}, false, false, false},
        {{TQDXLabelOption::loBackImageLayer}, true, false, true},
        {{TQDXLabelOption::loBackImageMap}, false, true, true},
    };
    for (const TOptionCase& c : cases) {
        fLabel.SetOptions(c.fOptions);
        // Each case gets its own dialog, bound after the options are set. It need not be shown,
        // because an action's visible flag does not depend on a window.
        TfLayers dialog;
        dialog.Ini(&fLabel);
        EXPECT_EQ(dialog.menuBackImage()->isVisible(), c.fImage);
        EXPECT_EQ(dialog.menuBackMap()->isVisible(), c.fMap);
        EXPECT_EQ(dialog.menuBackMargins()->isVisible(), c.fMargins);
    }
}

// Answers the colour dialog with aPick (or cancels it when invalid) after setting the alpha
// field to aAlpha, then confirms the colour-and-alpha dialog.
std::unique_ptr<test::TModalWatch> AnswerColor(QColor aPick, int aAlpha) {
    // The callback runs after this function has returned, and captures by value. A shared pointer
    // keeps one flag alive for all its calls, where a captured plain bool would be a constant
    // copy.
    auto picked = std::make_shared<bool>(false);
    return std::make_unique<test::TModalWatch>([=](QWidget* aModal) {
        if (auto* colors = qobject_cast<QColorDialog*>(aModal)) {
            auto* owner = qobject_cast<TfSelColor*>(colors->parentWidget());
            // The alpha goes in while the colour dialog is still open, so it is set whether the
            // colour is then accepted or cancelled.
            if (owner != nullptr) owner->seAlpha()->setValue(aAlpha);
            *picked = true;
            if (aPick.isValid()) {
                colors->setCurrentColor(aPick);
                colors->accept();
            } else {
                colors->reject();
            }
        } else if (auto* select = qobject_cast<TfSelColor*>(aModal); select && *picked) {
            // OK is held back until the colour dialog has been answered; otherwise the outer
            // dialog could be confirmed before a colour was picked.
            QTest::mouseClick(select->butOK(), Qt::LeftButton);
        }
    });
}

TEST_F(LayersDialog, ColoursAreStoredWithTheirAlpha) {
    fLabel.GetLayer(2)->SetColor(0xFF102030);
    Open();
    {
        // Red 10, green 20 and blue 30 are 0A, 14 and 1E in hex, and alpha 128 is 80, which gives
        // 0x800A141E. The block ends this watch before the next one starts.
        auto watch = AnswerColor(QColor(10, 20, 30), 128);
        DoubleClick(2, TfLayers::colBackColor);
    }
    EXPECT_EQ(fLabel.GetLayer(2)->BackColor(), 0x800A141Eu);
    // The alpha of 80 sets the top bit, so the cell must print the value as unsigned, 2148144158,
    // and not as a negative number.
    EXPECT_EQ(Text(2, TfLayers::colBackColor), QString::number(0x800A141Eu));
    {
        // Only the alpha changes: red, green and blue stay.
        auto watch = AnswerColor(QColor(), 128);
        DoubleClick(2, TfLayers::colColor);
    }
    EXPECT_EQ(fLabel.GetLayer(2)->Color(), 0x80102030u);
}

// Adds a small PNG in a source folder and a separate image folder for the label, so choosing the
// picture really involves a copy from one to the other.
class LayerPicture : public LayersDialog {
protected:
    void SetUp() override {
        // The base SetUp adds layer 2, which ChoosePicture and the tests below work on.
        LayersDialog::SetUp();
        ASSERT_TRUE(fFolder.isValid() && fSource.isValid());
        fLabel.SetOptions({TQDXLabelOption::loBackImageLayer});
        fLabel.SetImageFolder(fFolder.path());
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        fPicture = fSource.filePath("X.PNG");
        ASSERT_TRUE(image.save(fPicture, "PNG"));
    }
    // Selects layer 2, triggers the image entry and answers the file dialog with fPicture. Other
    // modal widgets are left alone, so a message box needs a second watch from the caller.
    void ChoosePicture() {
        test::TModalWatch watch([this](QWidget* aModal) {
            if (auto* files = qobject_cast<QFileDialog*>(aModal)) {
                files->selectFile(fPicture);
                // QFileDialog declares accept() as protected but QDialog has it public. The call
                // is virtual, so the file dialog's own version still runs.
                static_cast<QDialog*>(files)->accept();
            }
        });
        Click(2, TfLayers::colName);
        fDialog.menuBackImage()->trigger();
    }

    QTemporaryDir fFolder;
    QTemporaryDir fSource;
    QString fPicture;
};

TEST_F(LayerPicture, APictureInCapitalsIsReadAsPNG) {
    Open();
    ChoosePicture();
    const TQDXLayer* layer = fLabel.GetLayer(2);
    // The layer keeps the bare file name, without the path of the source folder.
    EXPECT_EQ(layer->FileImg(), "X.PNG");
    EXPECT_EQ(layer->ImageType(), TQDXImgType::itPng);
    EXPECT_TRUE(layer->Options().Contains(TQDLayerOp::lopImage));
    EXPECT_FALSE(layer->ImageBytes().isEmpty());
}

TEST_F(LayerPicture, APictureThatCannotBeCopiedLeavesTheLayerAsItWas) {
    // A folder below a regular file cannot be made, even by root.
    const QString blocker = fFolder.filePath("blocker");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    fLabel.SetImageFolder(blocker + "/images");
    TQDXLayer* layer = fLabel.GetLayer(2);
    // Recognisable old bytes and a copy of the options are set aside, so a partly applied change
    // would show up after the failed copy.
    layer->SetImageBytes("old");
    const TQDLayerOpts options = layer->Options();
    Open();
    // Two watches work together here: this one closes the error message, while the one inside
    // ChoosePicture answers the file dialog.
    auto boxes = test::TModalWatch::CloseMessageBoxes();
    ChoosePicture();
    ASSERT_EQ(boxes->Texts.size(), 1);
    EXPECT_TRUE(boxes->Texts[0].startsWith("Cannot copy")) << boxes->Texts[0].toStdString();
    EXPECT_TRUE(layer->FileImg().isEmpty());
    EXPECT_EQ(layer->ImageBytes(), "old");
    EXPECT_EQ(layer->Options(), options);
}

TEST_F(LayerPicture, AComposedMapBecomesTheLayersPicture) {
    fLabel.SetOptions({TQDXLabelOption::loBackImageMap});
    fLabel.Mapping()->SetMapProviders({TQDXMapProvider::mpOpenStreetMap});
    QList<QSize> sizes;
    // Replaces the map composition with a stub that notes the requested size, names the prepared
    // picture as the result and reports completion through OnComposeImage. The hook is static and
    // refers to locals of this test, so it has to be reset before they go out of scope.
    TfSelMap::ComposeImage = [this, &sizes](TQDXLabelVCL& aLabel, const QString&, const QString&,
                                            int, int aWidth, int aHeight) {
        sizes.append(QSize(aWidth, aHeight));
        aLabel.Mapping()->SetFileName(fPicture);
        aLabel.OnComposeImage(&aLabel);
    };
    Open();
    test::TModalWatch watch([](QWidget* aModal) {
        auto* map = qobject_cast<TfSelMap*>(aModal);
        if (map == nullptr) return;
        // OK is disabled until a map has been fetched, so the first visit presses Get Map and a
        // later one confirms.
        if (map->butOK()->isEnabled())
            QTest::mouseClick(map->butOK(), Qt::LeftButton);
        else
            QTest::mouseClick(map->butGetMap(), Qt::LeftButton);
    });
    Click(2, TfLayers::colName);
    fDialog.menuBackMap()->trigger();
    TfSelMap::ComposeImage = nullptr;
    // The label's own size at 96 dpi.
    const auto px = [this](TQDXMeasureType aType) {
        // With 25400 units to the inch, a size of 50800 becomes 50800 * 96 / 25400 = 192 pixels.
        return qRound(fLabel.Measure()->GetSize(aType, false) * 96.0 / 25400);
    };
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_EQ(sizes[0],
              QSize(px(TQDXMeasureType::mtLabelWidth), px(TQDXMeasureType::mtLabelHeight)));
    const TQDXLayer* layer = fLabel.GetLayer(2);
    EXPECT_TRUE(layer->Options().Contains(TQDLayerOp::lopMap));
    EXPECT_EQ(layer->FileImg(), "X.PNG");
}

TEST_F(LayersDialog, MarginsGoToTheLayer) {
    fLabel.SetOptions({TQDXLabelOption::loBackImageLayer});
    Open();
    test::TModalWatch watch([](QWidget* aModal) {
        auto* margins = qobject_cast<TfBackMargins*>(aModal);
        if (margins == nullptr) return;
        // Four different values make a mix-up between two sides visible.
        margins->seMarginTop()->SetValue(1);
        margins->seMarginLeft()->SetValue(2);
        margins->seMarginBottom()->SetValue(3);
        margins->seMarginRight()->SetValue(4);
        margins->accept();
    });
    Click(2, TfLayers::colName);
    fDialog.menuBackMargins()->trigger();
    const TQDXLayer* layer = fLabel.GetLayer(2);
    EXPECT_FLOAT_EQ(layer->GetImgMarTop(), 1);
    EXPECT_FLOAT_EQ(layer->GetImgMarLeft(), 2);
    EXPECT_FLOAT_EQ(layer->GetImgMarBottom(), 3);
    EXPECT_FLOAT_EQ(layer->GetImgMarRight(), 4);
}

} // namespace
} // namespace qdx::vcl
