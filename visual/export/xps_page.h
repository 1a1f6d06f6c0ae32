#pragma once

// A one-page fixed document drawn through QPainter and saved as a zipped package.

#include <QIODevice>
#include <QPaintDevice>
#include <QSizeF>
#include <QString>
#include <memory>

namespace qdx::vcl {

struct TXpsPageContent;
class TXpsPaintEngine;

// One XPS FixedPage drawn through QPainter. The page is aPageSize in XPS units (1/96 inch); the
// device reports aDpi as its logical and physical resolution, so a painter draws on it in pixels
// of aDpi exactly as on a QImage or a QPdfWriter of that resolution, and the drawing fills the
// page.
class TXpsPage : public QPaintDevice {
public:
    TXpsPage(QSizeF aPageSize, int aDpi);
    ~TXpsPage() override;
    QPaintEngine* paintEngine() const override;
    // The OPC package holding this one page, written to aOut (a QSaveFile in the export);
    // false with a reason in aError when it cannot be written. A closed aOut is opened for
    // writing; aOut is left open for its owner to commit or close. Save after the painter ends.
    bool Save(QIODevice& aOut, QString* aError) const;

protected:
    int metric(PaintDeviceMetric aMetric) const override;

private:
    int mDpi;
    std::unique_ptr<TXpsPageContent> mContent;
    std::unique_ptr<TXpsPaintEngine> mEngine;
};

} // namespace qdx::vcl
