// libFuzzer target: the body of a place-search reply, read as each service's answer. A reply
// either names a finite position on the globe or nothing, and a body the JSON reader refuses is
// an error of the reply, never an exception.

#include "visual/dialogs/geocoding.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace qdx::vcl;

void Check(const TGeocodeResult& aResult) {
    if (!aResult.fFound) return;
    if (!std::isfinite(aResult.fLatitude) || !std::isfinite(aResult.fLongitude) ||
        std::fabs(aResult.fLatitude) > 90 || std::fabs(aResult.fLongitude) > 180)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const QByteArray body(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    TGeocodeResult open;
    ReadOpenReply(body, open);
    Check(open);
    TGeocodeResult keyed;
    ReadKeyedReply(body, keyed);
    Check(keyed);
    return 0;
}
