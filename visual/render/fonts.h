#pragma once

// Fonts for measuring. Unhinted outlines scale linearly, so one font at a reference em measures
// every height of its family and style: a length at em E is the reference length × E / RefEm.

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace qdx::vcl {

constexpr int RefEm = 2048;

QFont MeasureFont(const QString& aFamily, bool aBold, bool aItalic, int aPixelSize,
                  bool aHinted = false);

// Metrics of a text at any em, from the reference font. The advances at the reference em are kept
// per thread, family and style, so a text is shaped once however often it is measured: a table
// or rich text wraps its texts again on every print and every label of a merge.
class TScaledMetrics {
public:
    TScaledMetrics(const QString& aFamily, bool aBold, bool aItalic);
    // Ascent plus descent at the reference em.
    double RefCell() const { return fMetrics.ascent() + fMetrics.descent(); }
    double Width(const QString& aText, double aEm) const;
    double Ascent(double aEm) const { return fMetrics.ascent() * aEm / RefEm; }
    double Descent(double aEm) const { return fMetrics.descent() * aEm / RefEm; }
    double Leading(double aEm) const { return fMetrics.leading() * aEm / RefEm; }

    // The reference advances of one family and style.
    struct TAdvances;

private:
    QFontMetricsF fMetrics;
    TAdvances* fAdvances;
};

} // namespace qdx::vcl
