// A model call that raises inside one of the editor's handlers is shown to the user; nothing
// reaches Qt's event loop and the design is as it was.

#include "key_fixture.h"
#include "modal_watch.h"

#include "runtime/core/coord_range.h"

#include <QCoreApplication>

namespace qdx::vcl::test {
namespace {

using enum TQDXEdAction;

QByteArray Saved(TQDXLabelVCL& aLabel) {
    QByteArray bytes;
    aLabel.SaveToStream(bytes);
    return bytes;
}

// The circle's box reaches beyond the coordinate range: the factory refuses it.
TEST_F(KeyEditorTest, ATypedCircleBeyondTheRangeIsRefusedWithAMessage) {
    TQDXFactory::AddBaseLine(&fLabel, 10000, 10000, 60000, 10000);
    const QByteArray before = Saved(fLabel);
    const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
    fLabel.SetAction(eaCirclePR);
    Enter("40,30");
    ASSERT_EQ(TAct::fCurState, TQDXEdState::edPickRadio);
    EXPECT_NO_THROW(Enter("999999999"));
    QCoreApplication::processEvents();
    EXPECT_EQ(fLabel.ItemsCount(), 1);
    EXPECT_EQ(Saved(fLabel), before);
    ASSERT_EQ(watch->Texts.size(), 1);
    EXPECT_TRUE(watch->Texts.front().contains(QStringLiteral("coordinate range")))
        << watch->Texts.front().toStdString();
    // The tool ends as after a circle made, and the editor goes on.
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    fLabel.SetAction(eaCirclePR);
    Enter("40,30");
    Enter("10");
    EXPECT_EQ(fLabel.ItemsCount(), 2);
}

// A typed point beyond the coordinate range, absolute or from the last point, is refused with
// the range message: nothing is picked, the entry stays to be mended, and the next one goes on.
TEST_F(KeyEditorTest, ATypedPointBeyondTheCoordinateRangeIsRefusedWithTheRange) {
    struct TCase {
        const char* fFirst;
        const char* fEntry;
        const char* fShown;
    };
    const TCase cases[] = {
        {nullptr, "1000001000,0", "X must be between -1000000000 and 1000000000"},
        {nullptr, "0,100000000000000000000", "Y must be between -1000000000 and 1000000000"},
        {"999000000,0", "@2000000,0", "X must be between -1999000000 and 1000000"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fEntry);
        fLabel.SetAction(eaLine);
        if (c.fFirst != nullptr) {
            Enter(c.fFirst);
            ASSERT_EQ(TAct::NumPoints(), 1);
        }
        const int32_t picked = TAct::NumPoints();
        const auto watch = qdx::test::TModalWatch::CloseMessageBoxes();
        EXPECT_NO_THROW(Enter(c.fEntry));
        QCoreApplication::processEvents();
        ASSERT_EQ(watch->Texts.size(), 1);
        EXPECT_EQ(watch->Texts.front(), QString::fromLatin1(c.fShown));
        EXPECT_EQ(TAct::NumPoints(), picked);
        EXPECT_EQ(fEditor.feText, QString::fromLatin1(c.fEntry));
        EXPECT_EQ(fLabel.ItemsCount(), 0);
        fLabel.ResetAction();
        fEditor.ResetInputText(true);
    }
    // At the range's end the point is taken.
    fLabel.SetAction(eaLine);
    Enter("1000000000,1000000000");
    ASSERT_EQ(TAct::NumPoints(), 1);
    EXPECT_EQ(TAct::GetPointX(0), kMaxCoord);
    EXPECT_EQ(TAct::GetPointY(0), kMaxCoord);
}

} // namespace
} // namespace qdx::vcl::test
