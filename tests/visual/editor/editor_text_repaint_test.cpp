// Texts drawn once keep what they found for their glyphs between passes: a text, font, style,
// scale or angle changed afterwards, or the shaped texts dropped, must show on the next pass just
// as an editor that never drew the drawing before shows it.

#include "editor_fixture.h"

#include "visual/component/factory.h"
#include "visual/renderers/text.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <functional>

namespace qdx::vcl::test {
namespace {

using TChange = std::function<void(TQDXText&)>;

// Texts in two families, one of them the same text twice, and another item after them, added in
// one batch as a host adds them; aChange, if any, made to the first text in the same batch.
void FillTexts(TQDXLabelVCL& aLabel, const TChange& aChange = {}) {
    aLabel.Measure()->SetLabelSizeMM(60, 40);
    aLabel.BeginUpdate(false);
    const QString family[] = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Serif")};
    const QString text[] = {QStringLiteral("Kept Wg 12"), QStringLiteral("Kept Wg 12"),
                            QStringLiteral("Other áß")};
    for (int i = 0; i < 3; ++i) {
        TQDXText* item = TQDXFactory::AddText(&aLabel, 4, 4 + 11.0f * i);
        item->SetFontName(family[i % 2]);
        item->SetFontHeight(4);
        item->SetText(text[i]);
    }
    TQDXFactory::AddRectangle(&aLabel, 40, 4, 10, 8);
    if (aChange) aChange(*static_cast<TQDXText*>(aLabel.GetItem(1)));
    aLabel.EndUpdate();
}

QImage Grab(TQDXEditor& aEditor) {
    TQDXBackEditor& surface = *aEditor.BackEditor();
    QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    surface.Draw(painter, surface.rect());
    return image;
}

class EditorTextRepaintTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        FillTexts(fLabel);
        fEditor.SetKestro(&fLabel);
        fEditor.SetZoom(TQDXZoom::zm200);
    }
    TQDXText& Text(TQDXLabelVCL& aLabel, int32_t aIndex) {
        return *static_cast<TQDXText*>(aLabel.GetItem(aIndex));
    }
};

TEST_F(EditorTextRepaintTest, AChangedTextShowsAsOnAFreshEditor) {
    struct TCase {
        const char* what;
        TChange change;
    };
    const TCase cases[] = {
        {"text", [](TQDXText& t) { t.SetText(QStringLiteral("Changed")); }},
        {"text of another", [](TQDXText& t) { t.SetText(QStringLiteral("Other áß")); }},
        {"family", [](TQDXText& t) { t.SetFontName(QStringLiteral("DejaVu Serif")); }},
        {"bold", [](TQDXText& t) { t.SetBold(true); }},
        {"italic", [](TQDXText& t) { t.SetItalic(true); }},
        {"height", [](TQDXText& t) { t.SetFontHeight(6); }},
        {"scale", [](TQDXText& t) { t.SetScaleX(1.6f); }},
        {"angle", [](TQDXText& t) { t.SetAngle(TQDXAngle::ag270); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TQDXLabelVCL label;
        FillTexts(label);
        TQDXEditor editor;
        editor.resize(fEditor.size());
        editor.show();
        editor.SetKestro(&label);
        editor.SetZoom(TQDXZoom::zm200);
        const QImage before = Grab(editor);
        c.change(Text(label, 1));

        TQDXLabelVCL freshLabel;
        FillTexts(freshLabel, c.change);
        TQDXEditor fresh;
        fresh.resize(fEditor.size());
        fresh.show();
        fresh.SetKestro(&freshLabel);
        fresh.SetZoom(TQDXZoom::zm200);

        QCoreApplication::processEvents();
        const QImage after = Grab(editor);
        EXPECT_NE(after, before);
        EXPECT_EQ(after, Grab(fresh));
    }
}

// Fonts added or removed drop every shaped text; what the items kept from before is not read.
TEST_F(EditorTextRepaintTest, DroppedShapedTextsAreShapedAgain) {
    const QImage before = Grab(fEditor);
    Q_EMIT qGuiApp->fontDatabaseChanged();
    EXPECT_EQ(Grab(fEditor), before);
    Text(fLabel, 3).SetText(QStringLiteral("Kept Wg 12"));
    Q_EMIT qGuiApp->fontDatabaseChanged();
    const QImage changed = Grab(fEditor);
    EXPECT_NE(changed, before);
    Text(fLabel, 3).SetText(QStringLiteral("Other áß"));
    EXPECT_EQ(Grab(fEditor), before);
}

} // namespace
} // namespace qdx::vcl::test
