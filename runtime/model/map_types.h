#pragma once

#include "runtime/core/flags.h"

#include <cstdint>

namespace qdx {

// Map tile providers, in their stored order (one byte in layer records).
enum class TQDXMapProvider : uint8_t {
    mpOpenStreetMap,
    mpCartoDB,
    mpESRI,
    mpOpenTopo,
    mpSIGPAC,
    mpIGNBase,
    mpIGNPNOA,
    mpGoogleRoad,
    mpGoogleSatellite,
    mpGoogleTerrain,
    mpGoogleHybrid,
    mpHereMapsSatellite,
    mpCartoDark,
    mpCartoVoyager,
};
constexpr int kMapProviderCount = 14;

using TQDXMapProviders = TFlags<TQDXMapProvider, uint16_t>;

enum class TQDXMapServiceType : uint8_t { mstTiles, mstWMS, mstWMTS };

} // namespace qdx
