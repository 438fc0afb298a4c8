#pragma once
// The one bounds rule of every record function of the signalling data
// library (the DTMF, 2-tone and 5-tone areas): a place outside its table (a
// code, entry, standard, list, column, tone, byte or bit other than those
// the area holds) or a list index below 0 (nothing picked) or past the
// list's last item changes nothing, and a write returns false. A read of
// such a place gives 0xFF, an empty byte, and a text read the empty text.

#include <cstdint>

constexpr int16_t Sig_Empty_Byte = 0xFF;

constexpr bool Sig_In(int v, int first, int last) { return v >= first && v <= last; }

// Item `index` of a list of `count` items: a pick, and one the list holds.
// An index past the list would store a byte that no item stands for.
constexpr bool Sig_Item_In(int index, long long count) { return index >= 0 && index < count; }
