#pragma once

namespace qdx {

class TQDXBaseLabel;

// The background of the sheet (colour, gradient or picture).
class TQDXBackSurf {
public:
    TQDXBackSurf(TQDXBaseLabel* aOwner, bool aCreateImage)
        : fOwner(aOwner), fCreateImage(aCreateImage) {}

    TQDXBackSurf(const TQDXBackSurf&) = delete;
    TQDXBackSurf& operator=(const TQDXBackSurf&) = delete;

    // Copies the stored settings, never the owner.
    void Assign(const TQDXBackSurf& aSource) { (void)aSource; }

private:
    TQDXBaseLabel* fOwner;
    bool fCreateImage;
};

} // namespace qdx
