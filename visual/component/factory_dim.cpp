// The dimension operations of the factory: each builds a dimension of one kind from the
// constructions of runtime/items/dim_build.h and makes it a drawing item.

#include "runtime/core/units.h"
#include "runtime/items/dim_build.h"
#include "runtime/model/label.h"
#include "visual/component/factory.h"
#include "visual/renderers/dim.h"

namespace qdx::vcl {

namespace {

// The last step for each kind of dimension here. The item is created with the build's type, then
// given its points, and only then passed to CheckReadable, so the check sees a dimension that
// already has its geometry. Keep that order when adding a kind.
TQDXDim* MakeDim(TQDXBaseLabel* aOwner, const TQDXDimBuild& aBuild) {
    auto* dim = new TQDXDim(aOwner, aBuild.type, false);
    PlaceDim(*dim, aBuild.points);
    TQDXFactory::CheckReadable(aOwner, dim);
    return dim;
}

} // namespace

// Takes integer coordinates as they are, with no finite check and no unit conversion. DimLinear
// returns a build rather than an optional, so unlike AddBaseDimAngle this has no nullptr result.
TQDXDim* TQDXFactory::AddBaseDim(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                 int64_t y2, int64_t pX, int64_t pY) {
    return MakeDim(aOwner, DimLinear(*aOwner, x1, y1, x2, y2, pX, pY));
}

TQDXDim* TQDXFactory::AddDim(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2,
                             float pX, float pY) {
    // Must come before the conversions: once a value has become an int64_t, nothing shows that the
    // float was NaN or infinite.
    CheckFinite({x1, y1, x2, y2, pX, pY});
    // Read once, so both measured points and pX, pY are converted with the same units.
    const TQDXUnits u = aOwner->Units();
    return AddBaseDim(aOwner, SetValue(x1, u), SetValue(y1, u), SetValue(x2, u), SetValue(y2, u),
                      SetValue(pX, u), SetValue(pY, u));
}

TQDXDim* TQDXFactory::AddBaseDimAngle(TQDXBaseLabel* aOwner, int64_t x1, int64_t y1, int64_t x2,
                                      int64_t y2, int64_t x3, int64_t y3, int64_t x4, int64_t y4,
                                      int64_t pX, int64_t pY) {
    // DimAngle gives an empty optional when it has no dimension for these points.
    const std::optional<TQDXDimBuild> build = DimAngle(x1, y1, x2, y2, x3, y3, x4, y4, pX, pY);
    // Without a build no item is created, so callers must test for nullptr before using the
    // result.
    return build ? MakeDim(aOwner, *build) : nullptr;
}

// Converts all five points by the label's units and passes on the result of AddBaseDimAngle,
// including its nullptr.
TQDXDim* TQDXFactory::AddDimAngle(TQDXBaseLabel* aOwner, float x1, float y1, float x2, float y2,
                                  float x3, float y3, float x4, float y4, float pX, float pY) {
    CheckFinite({x1, y1, x2, y2, x3, y3, x4, y4, pX, pY});
    const TQDXUnits u = aOwner->Units();
    return AddBaseDimAngle(aOwner, SetValue(x1, u), SetValue(y1, u), SetValue(x2, u),
                           SetValue(y2, u), SetValue(x3, u), SetValue(y3, u), SetValue(x4, u),
                           SetValue(y4, u), SetValue(pX, u), SetValue(pY, u));
}

TQDXDim* TQDXFactory::AddBaseDimRadial1(TQDXBaseLabel* aOwner, int64_t aCenterX, int64_t aCenterY,
                                        int64_t aRadius, float aAngle) {
    // The centre and radius are integers here, so the angle is the one argument that can be NaN or
    // infinite.
    CheckFinite({aAngle});
    return MakeDim(aOwner,
                   DimCircle(*aOwner, TQDDimType::dmtRadial1, aCenterX, aCenterY, aRadius, aAngle));
}

TQDXDim* TQDXFactory::AddDimRadial1(TQDXBaseLabel* aOwner, float aCenterX, float aCenterY,
                                    float aRadius, float aAngle) {
    CheckFinite({aCenterX, aCenterY, aRadius, aAngle});
    const TQDXUnits u = aOwner->Units();
    // The angle is no length, so it goes on as given while the centre and radius are converted by
    // the label's units.
    return AddBaseDimRadial1(aOwner, SetValue(aCenterX, u), SetValue(aCenterY, u),
                             SetValue(aRadius, u), aAngle);
}

// Differs from AddBaseDimRadial1 only in the type given to DimCircle, so a change to one usually
// belongs in the other.
TQDXDim* TQDXFactory::AddBaseDimRadial2(TQDXBaseLabel* aOwner, int64_t aCenterX, int64_t aCenterY,
                                        int64_t aRadius, float aAngle) {
    CheckFinite({aAngle});
    return MakeDim(aOwner,
                   DimCircle(*aOwner, TQDDimType::dmtRadial2, aCenterX, aCenterY, aRadius, aAngle));
}

TQDXDim* TQDXFactory::AddDimRadial2(TQDXBaseLabel* aOwner, float aCenterX, float aCenterY,
                                    float aRadius, float aAngle) {
    // Covers the angle too, so a bad one is caught before any conversion; the base operation
    // checks it again for callers that start there.
    CheckFinite({aCenterX, aCenterY, aRadius, aAngle});
    const TQDXUnits u = aOwner->Units();
    return AddBaseDimRadial2(aOwner, SetValue(aCenterX, u), SetValue(aCenterY, u),
                             SetValue(aRadius, u), aAngle);
}

// DimCircle takes the radius for the diameter kinds as well: for a circle 30 across, pass 15, not
// 30.
TQDXDim* TQDXFactory::AddBaseDimDiameter1(TQDXBaseLabel* aOwner, int64_t aCenterX, int64_t aCenterY,
                                          int64_t aRadius, float aAngle) {
    CheckFinite({aAngle});
    return MakeDim(
        aOwner, DimCircle(*aOwner, TQDDimType::dmtDiameter1, aCenterX, aCenterY, aRadius, aAngle));
}

TQDXDim* TQDXFactory::AddDimDiameter1(TQDXBaseLabel* aOwner, float aCenterX, float aCenterY,
                                      float aRadius, float aAngle) {
    CheckFinite({aCenterX, aCenterY, aRadius, aAngle});
    const TQDXUnits u = aOwner->Units();
    // As with the radial kinds, aRadius is converted but not doubled, and the angle stays
    // unconverted.
    return AddBaseDimDiameter1(aOwner, SetValue(aCenterX, u), SetValue(aCenterY, u),
                               SetValue(aRadius, u), aAngle);
}

// Same arguments and check as AddBaseDimDiameter1; the type alone selects the other form.
TQDXDim* TQDXFactory::AddBaseDimDiameter2(TQDXBaseLabel* aOwner, int64_t aCenterX, int64_t aCenterY,
                                          int64_t aRadius, float aAngle) {
    CheckFinite({aAngle});
    return MakeDim(
        aOwner, DimCircle(*aOwner, TQDDimType::dmtDiameter2, aCenterX, aCenterY, aRadius, aAngle));
}

TQDXDim* TQDXFactory::AddDimDiameter2(TQDXBaseLabel* aOwner, float aCenterX, float aCenterY,
                                      float aRadius, float aAngle) {
    CheckFinite({aCenterX, aCenterY, aRadius, aAngle});
    const TQDXUnits u = aOwner->Units();
    // Ends in the integer operation like the other float versions, so both entry points build the
    // dimension the same way.
    return AddBaseDimDiameter2(aOwner, SetValue(aCenterX, u), SetValue(aCenterY, u),
                               SetValue(aRadius, u), aAngle);
}

} // namespace qdx::vcl
