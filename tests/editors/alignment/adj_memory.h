#pragma once
// Radio memory whose alignment area the alignment editor takes in as it is.

#include <cstdint>
#include <vector>

#include "data/shared_state.h"

// A radio whose alignment area holds values every page shows as they are,
// so that a read can be compared byte for byte; the other bytes are random.
inline std::vector<uint8_t> Alignment_Memory(std::vector<uint8_t> m) {
  auto at = [&](int r, int c) -> uint8_t& { return m[Adj_Addr + 16 * r + c]; };
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 16; ++c) at(r, c) = static_cast<uint8_t>(at(r, c) % 64);
  for (int r = 8; r < 16; r += 2)
    for (int c = 0; c < 16; ++c) {
      at(r, c) = static_cast<uint8_t>(at(r, c) % 101);
      at(r + 1, c) = static_cast<uint8_t>(at(r + 1, c) % 11);
    }
  const int items[14] = {128, 64, 64, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 128};
  for (int c = 0; c < 14; ++c) at(16, c) = static_cast<uint8_t>(at(16, c) % items[c]);
  for (int r = 24; r < 28; ++r) {
    for (int c = 0; c < 6; ++c) at(r, c) = static_cast<uint8_t>(at(r, c) % 10);
    at(r, 7) = static_cast<uint8_t>(at(r, 7) % 2);
  }
  const char* pass = " AB12  -9+Z ";  // user "AB12" and super "-9+Z", centred
  for (int c = 0; c < 12; ++c) at(31, c) = static_cast<uint8_t>(pass[c]);
  return m;
}
