#pragma once

#include "runtime/describe/json_utils.h"

// Sets the process-wide inspector density for one test and puts the old value back.
class TDpiGuard {
public:
    explicit TDpiGuard(int32_t aDpi) : fOld(qdx::TJSONUtils::DPI.load()) {
        qdx::TJSONUtils::DPI = aDpi;
    }
    ~TDpiGuard() { qdx::TJSONUtils::DPI = fOld; }
    TDpiGuard(const TDpiGuard&) = delete;
    TDpiGuard& operator=(const TDpiGuard&) = delete;

private:
    int32_t fOld;
};
