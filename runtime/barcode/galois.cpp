/*
 * Implements arithmetic in a Galois field through exponent and logarithm tables, polynomials on
 * top of it, and a Reed-Solomon encoder that uses both. Encode treats the data as a polynomial,
 * shifts it up by the number of error-correction words, divides by a generator and stores the
 * remainder behind the data. Polynomials refer to their field by address and refuse to combine
 * when the addresses differ, so work that belongs together must share one field object, which has
 * to outlive its polynomials and encoders.
 */
#include "runtime/barcode/galois.h"

#include <algorithm>

namespace qdx {

// Walks through the powers of 2: FExpTable[i] is 2^i, and FLogTable is its inverse.
TGenericGF::TGenericGF(int32_t aPrimitive, int32_t aSize, int32_t aGeneratorBase)
    : FExpTable(static_cast<size_t>(aSize)), FLogTable(static_cast<size_t>(aSize)), FSize(aSize),
      FPrimitive(aPrimitive), FGeneratorBase(aGeneratorBase) {
    int32_t x = 1;
    for (int32_t i = 0; i < FSize; ++i) {
        FExpTable[static_cast<size_t>(i)] = x;
        x *= 2;
        // Doubling past the field size is reduced by the primitive polynomial: with 0x11D, 128
        // doubles to 256 and becomes 29.
        if (x >= FSize) x = (x ^ FPrimitive) & (FSize - 1);
    }
    // Stops one short because the last power is 1 again; including it would overwrite the
    // logarithm of 1, which is 0, with 255 in a field of 256. The entry for 0 has no meaning, so
    // callers test for zero first.
    for (int32_t i = 0; i < FSize - 1; ++i)
        FLogTable[static_cast<size_t>(FExpTable[static_cast<size_t>(i)])] = i;
}

const TGenericGF& TGenericGF::QRCodeField256() {
    static const TGenericGF field(0x11D, 256, 0);
    return field;
}

// Adds logarithms modulo the order of the multiplicative group. With 0x11D, 128 times 2 is Exp(7 +
// 1) = 29.
int32_t TGenericGF::Multiply(int32_t a, int32_t b) const {
    if (a == 0 || b == 0) return 0;
    return Exp((Log(a) + Log(b)) % (FSize - 1));
}

// For 1 this reads Exp(FSize - 1), the extra last table entry, which is 1. Zero has no inverse and
// gives 0.
int32_t TGenericGF::Inverse(int32_t a) const {
    if (a == 0) return 0;
    return Exp(FSize - 1 - Log(a));
}

std::optional<TGenericGFPoly> TGenericGF::BuildMonomial(int32_t aDegree,
                                                        int32_t aCoefficient) const {
    if (aDegree < 0) return std::nullopt;
    if (aCoefficient == 0) return GetZero();
    std::vector<int32_t> coefficients(static_cast<size_t>(aDegree) + 1, 0);
    coefficients[0] = aCoefficient;
    return TGenericGFPoly(*this, std::move(coefficients));
}

// Establishes what the other methods rely on: at least one coefficient, and a nonzero first one
// unless the polynomial is zero. IsZero looks only at the first entry and GetDegree only at the
// length. {0, 0, 7} becomes {7}.
TGenericGFPoly::TGenericGFPoly(const TGenericGF& aField, std::vector<int32_t> aCoefficients)
    : FField(&aField), FCoefficients(std::move(aCoefficients)) {
    if (FCoefficients.empty()) {
        FCoefficients = {0};
        return;
    }
    if (FCoefficients.size() > 1 && FCoefficients[0] == 0) {
        const auto first = std::find_if(FCoefficients.begin(), FCoefficients.end(),
                                        [](int32_t c) { return c != 0; });
        if (first == FCoefficients.end())
            FCoefficients = {0};
        else
            FCoefficients.erase(FCoefficients.begin(), first);
    }
}

std::optional<TGenericGFPoly> TGenericGFPoly::AddOrSubtract(const TGenericGFPoly& aOther) const {
    if (aOther.FField != FField) return std::nullopt;
    if (IsZero()) return aOther;
    if (aOther.IsZero()) return *this;
    const std::vector<int32_t>& smaller =
        FCoefficients.size() <= aOther.FCoefficients.size() ? FCoefficients : aOther.FCoefficients;
    const std::vector<int32_t>& larger =
        FCoefficients.size() <= aOther.FCoefficients.size() ? aOther.FCoefficients : FCoefficients;
    std::vector<int32_t> sum(larger);
    // Coefficients start at the highest degree, so the shorter array is aligned at its end: {1, 2,
    // 3} plus {5, 6} is {1, 7, 5}. Leading terms that cancel are dropped by the constructor.
    const size_t shift = larger.size() - smaller.size();
    for (size_t i = 0; i < smaller.size(); ++i)
        sum[shift + i] = TGenericGF::AddOrSubtract(smaller[i], larger[shift + i]);
    return TGenericGFPoly(*FField, std::move(sum));
}

std::optional<TGenericGFPoly> TGenericGFPoly::Multiply(const TGenericGFPoly& aOther) const {
    if (aOther.FField != FField) return std::nullopt;
    if (IsZero() || aOther.IsZero()) return FField->GetZero();
    std::vector<int32_t> product(FCoefficients.size() + aOther.FCoefficients.size() - 1, 0);
    for (size_t i = 0; i < FCoefficients.size(); ++i)
        for (size_t j = 0; j < aOther.FCoefficients.size(); ++j)
            product[i + j] ^= FField->Multiply(FCoefficients[i], aOther.FCoefficients[j]);
    return TGenericGFPoly(*FField, std::move(product));
}

// Multiplying by x^aDegree appends that many zeros, as the lowest powers come last.
std::optional<TGenericGFPoly> TGenericGFPoly::MultiplyByMonomial(int32_t aDegree,
                                                                 int32_t aCoefficient) const {
    if (aDegree < 0) return std::nullopt;
    if (aCoefficient == 0) return FField->GetZero();
    std::vector<int32_t> product(FCoefficients.size() + static_cast<size_t>(aDegree), 0);
    for (size_t i = 0; i < FCoefficients.size(); ++i)
        product[i] = FField->Multiply(FCoefficients[i], aCoefficient);
    return TGenericGFPoly(*FField, std::move(product));
}

std::optional<std::pair<TGenericGFPoly, TGenericGFPoly>>
TGenericGFPoly::Divide(const TGenericGFPoly& aOther) const {
    if (aOther.FField != FField || aOther.IsZero()) return std::nullopt;
    TGenericGFPoly quotient = FField->GetZero();
    TGenericGFPoly remainder = *this;
    const int32_t inverseLeading = FField->Inverse(aOther.GetCoefficient(aOther.GetDegree()));
    // Long division: scale makes the leading terms equal, so they cancel and the degree falls on
    // each turn. The zero test is needed for a constant divisor, since the zero polynomial also
    // has degree 0 and the loop would not end.
    while (remainder.GetDegree() >= aOther.GetDegree() && !remainder.IsZero()) {
        const int32_t degreeDifference = remainder.GetDegree() - aOther.GetDegree();
        const int32_t scale =
            FField->Multiply(remainder.GetCoefficient(remainder.GetDegree()), inverseLeading);
        quotient = *quotient.AddOrSubtract(*FField->BuildMonomial(degreeDifference, scale));
        remainder = *remainder.AddOrSubtract(*aOther.MultiplyByMonomial(degreeDifference, scale));
    }
    return std::make_pair(std::move(quotient), std::move(remainder));
}

// Entry d of the cache is the generator of degree d, so it has to start with the constant 1 for
// degree 0.
TReedSolomonEncoder::TReedSolomonEncoder(const TGenericGF& aField)
    : FField(aField), FCachedGenerators{aField.GetOne()} {}

// Extends the cache one factor at a time. With base 0, degree 1 is {1, 1} and degree 2 is {1, 3,
// 2}. A later call for a higher degree can reallocate the cache and invalidate the returned
// reference.
const TGenericGFPoly& TReedSolomonEncoder::BuildGenerator(int32_t aDegree) {
    while (static_cast<int32_t>(FCachedGenerators.size()) <= aDegree) {
        const int32_t d = static_cast<int32_t>(FCachedGenerators.size());
        const TGenericGFPoly factor(FField, {1, FField.Exp(d - 1 + FField.GetGeneratorBase())});
        FCachedGenerators.push_back(*FCachedGenerators.back().Multiply(factor));
    }
    return FCachedGenerators[static_cast<size_t>(aDegree)];
}

void TReedSolomonEncoder::Encode(std::vector<int32_t>& aToEncode, int32_t aECBytes) {
    const int32_t dataBytes = static_cast<int32_t>(aToEncode.size()) - aECBytes;
    if (aECBytes <= 0 || dataBytes <= 0) return;
    const TGenericGFPoly& generator = BuildGenerator(aECBytes);
    const TGenericGFPoly info(
        FField, std::vector<int32_t>(aToEncode.begin(), aToEncode.begin() + dataBytes));
    const TGenericGFPoly shifted = *info.MultiplyByMonomial(aECBytes, 1);
    const std::vector<int32_t> remainder = shifted.Divide(generator)->second.GetCoefficients();
    // The remainder has lost its leading zeros, so they are put back to keep each codeword in its
    // place: 10 error-correction words and 8 coefficients need two zeros in front.
    const size_t zeros = static_cast<size_t>(aECBytes) - remainder.size();
    std::fill_n(aToEncode.begin() + dataBytes, zeros, 0);
    std::copy(remainder.begin(), remainder.end(), aToEncode.begin() + dataBytes + zeros);
}

} // namespace qdx
