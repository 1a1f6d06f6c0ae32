#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qdx {

class TGenericGF;

// A polynomial over a Galois field, coefficients highest degree first. Operations that cannot
// be carried out (another field, a negative degree, a zero divisor) answer nothing.
class TGenericGFPoly {
public:
    // Leading zeros are dropped; an all-zero array becomes the zero polynomial.
    TGenericGFPoly(const TGenericGF& aField, std::vector<int32_t> aCoefficients);

    const TGenericGF& Field() const { return *FField; }
    const std::vector<int32_t>& GetCoefficients() const { return FCoefficients; }
    int32_t GetDegree() const { return static_cast<int32_t>(FCoefficients.size()) - 1; }
    bool IsZero() const { return FCoefficients[0] == 0; }
    // The coefficient of x^aDegree.
    int32_t GetCoefficient(int32_t aDegree) const {
        return FCoefficients[FCoefficients.size() - 1 - static_cast<size_t>(aDegree)];
    }

    std::optional<TGenericGFPoly> AddOrSubtract(const TGenericGFPoly& aOther) const;
    std::optional<TGenericGFPoly> Multiply(const TGenericGFPoly& aOther) const;
    std::optional<TGenericGFPoly> MultiplyByMonomial(int32_t aDegree, int32_t aCoefficient) const;
    // Quotient and remainder.
    std::optional<std::pair<TGenericGFPoly, TGenericGFPoly>>
    Divide(const TGenericGFPoly& aOther) const;

private:
    const TGenericGF* FField;
    std::vector<int32_t> FCoefficients;
};

// A Galois field of characteristic 2 given by its primitive polynomial.
class TGenericGF {
public:
    TGenericGF(int32_t aPrimitive, int32_t aSize, int32_t aGeneratorBase);
    TGenericGF(const TGenericGF&) = delete;
    TGenericGF& operator=(const TGenericGF&) = delete;

    // GF(256) with x^8 + x^4 + x^3 + x^2 + 1 and generator base 0. The tables never change
    // once built, so one field serves every block, call and thread.
    static const TGenericGF& QRCodeField256();

    static int32_t AddOrSubtract(int32_t a, int32_t b) { return a ^ b; }
    int32_t Exp(int32_t a) const { return FExpTable[static_cast<size_t>(a)]; }
    int32_t Log(int32_t a) const { return FLogTable[static_cast<size_t>(a)]; }
    int32_t Multiply(int32_t a, int32_t b) const;
    int32_t Inverse(int32_t a) const;

    TGenericGFPoly GetZero() const { return TGenericGFPoly(*this, {0}); }
    TGenericGFPoly GetOne() const { return TGenericGFPoly(*this, {1}); }
    std::optional<TGenericGFPoly> BuildMonomial(int32_t aDegree, int32_t aCoefficient) const;

    int32_t GetSize() const { return FSize; }
    int32_t GetPrimitive() const { return FPrimitive; }
    int32_t GetGeneratorBase() const { return FGeneratorBase; }

private:
    std::vector<int32_t> FExpTable;
    std::vector<int32_t> FLogTable;
    int32_t FSize;
    int32_t FPrimitive;
    int32_t FGeneratorBase;
};

// Reed-Solomon error-correction codewords over a field; generators are cached per encoder.
class TReedSolomonEncoder {
public:
    explicit TReedSolomonEncoder(const TGenericGF& aField);

    // The product of (x - a^(i + base)) for i from 0 to aDegree - 1.
    const TGenericGFPoly& BuildGenerator(int32_t aDegree);
    // Overwrites the last aECBytes entries with the EC codewords of the entries before them;
    // leaves the array alone when there is no room for EC codewords or data.
    void Encode(std::vector<int32_t>& aToEncode, int32_t aECBytes);

private:
    const TGenericGF& FField;
    std::vector<TGenericGFPoly> FCachedGenerators;
};

} // namespace qdx
