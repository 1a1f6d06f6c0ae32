// A model call that raises inside one of the editor's handlers is shown to the user; nothing
// reaches Qt's event loop and the design is as it was.

#include "key_fixture.h"
#include "modal_watch.h"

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

} // namespace
} // namespace qdx::vcl::test
