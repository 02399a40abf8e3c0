// What every decoded user and every encoded output record must satisfy,
// whatever bytes the user record held. The fuzz targets check these.

#ifndef VARNHOLD_FUZZ_RECORD_INVARIANTS_H_
#define VARNHOLD_FUZZ_RECORD_INVARIANTS_H_

#include <string>
#include <string_view>

#include "userlog/decoded_user.h"

namespace varnhold::fuzz {

// Texts from NUL-ended runs hold no NUL and keep their limits (30, 8, 64);
// the copies equal their originals; flag texts are X and .; date texts "19"
// and six digits; time texts four digits; flags 0 or 1; 2-bit numbers 0 to 3.
// Returns the first broken invariant, or an empty text.
std::string CheckDecodedUser(const DecodedUserFields& user);

// 836 bytes; byte 0 blank; every numeric column digits right-aligned, blanks
// only in front, at most one leading minus; every logical column T or F;
// every date column "19" and six digits. Returns the first broken
// invariant, or an empty text.
std::string CheckOutputRecord(std::string_view record);

// Writes what to standard error and aborts: the fuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);

}  // namespace varnhold::fuzz

#endif  // VARNHOLD_FUZZ_RECORD_INVARIANTS_H_
