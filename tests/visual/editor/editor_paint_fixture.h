/*
 * Lets a test read what the editor painted as geometry, pens, brushes and texts instead of pixels.
 * Record runs a paint callback on a recording device and turns its entries into TShape values;
 * Pass hands it the surface's whole Draw. Texts, Stroked and Filled then pick from that list and
 * keep the paint order, so a later shape lies over an earlier one.
 */
#pragma once

// An editor whose paint pass (or a part of it) is recorded shape by shape on a device of the
// surface's size, at the surface's 96 dpi.

#include "editor_fixture.h"

#include "runtime/editing/act.h"
#include "support/visual/recording_device.h"

#include <QPainter>
#include <functional>
#include <vector>

namespace qdx::vcl::test {

// A recorded shape in device pixels.
struct TShape {
    QRectF fBox;
    QPen fPen;
    QBrush fBrush;
    bool fAntiAlias = false;
    QString fText;
    QFont fFont;
    QPointF fAt;
    QPainterPath fPath;
};

class EditorPaintTest : public EditorTest {
protected:
    // TAct's state is static and outlives the fixture: a draw type or picked points left by one
    // test would bring a preview into the next one's pass.
    void TearDown() override {
        TAct::fDrawType = TQDXDrawType::dtNone;
        TAct::fCurAction = TQDXEdAction::eaNone;
        TAct::fCurState = TQDXEdState::edPickPoint;
        TAct::fPoints.clear();
        TAct::fPos1 = 0;
    }
    std::vector<TShape> Record(const std::function<void(QPainter&)>& aPaint) {
        qdx::test::TRecordingDevice device(Surface().width(), Surface().height(), 96);
        {
            // The painter lives in its own block because its destructor ends the painting, which
            // has to happen before the device is read.
            QPainter painter(&device);
            aPaint(painter);
        }
        std::vector<TShape> shapes;
        for (const qdx::test::TPainted& painted : device.Painted()) {
            TShape shape;
            // Path and text position are mapped to device pixels here, while the pen is copied as
            // recorded, so its width and dashes are not scaled.
            shape.fPath = painted.fTransform.map(painted.fPath);
            shape.fBox = shape.fPath.boundingRect();
            shape.fPen = painted.fPen;
            shape.fBrush = painted.fBrush;
            shape.fAntiAlias = painted.fAntiAlias;
            shape.fText = painted.fText;
            shape.fFont = painted.fFont;
            shape.fAt = painted.fTransform.map(painted.fAt);
            shapes.push_back(shape);
        }
        return shapes;
    }
    std::vector<TShape> Pass() {
        return Record([&](QPainter& p) { Surface().Draw(p, Surface().rect()); });
    }
    static std::vector<TShape> Texts(const std::vector<TShape>& aShapes) {
        std::vector<TShape> texts;
        for (const TShape& shape : aShapes)
            if (!shape.fText.isEmpty()) texts.push_back(shape);
        return texts;
    }
    static std::vector<TShape> Stroked(const std::vector<TShape>& aShapes, const QColor& aColor) {
        std::vector<TShape> found;
        for (const TShape& shape : aShapes)
            if (shape.fText.isEmpty() && shape.fPen.style() != Qt::NoPen &&
                shape.fPen.color() == aColor)
                found.push_back(shape);
        return found;
    }
    // Only solid brushes count. A shape with both an outline and a fill can be found by Stroked as
    // well, but a text by neither.
    static std::vector<TShape> Filled(const std::vector<TShape>& aShapes, const QColor& aColor) {
        std::vector<TShape> found;
        for (const TShape& shape : aShapes)
            if (shape.fText.isEmpty() && shape.fBrush.style() == Qt::SolidPattern &&
                shape.fBrush.color() == aColor)
                found.push_back(shape);
        return found;
    }
};

} // namespace qdx::vcl::test
