#pragma once

// QR Code encoding: the encoder, its result record and the module matrix.
#include "runtime/barcode/byte_matrix.h"
#include "runtime/barcode/qr_encoder.h"
#include "runtime/barcode/qr_symbol.h"
