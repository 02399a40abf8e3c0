// The shape of a host's one table of its errors: for each error, the I/O
// result code it stands for and, for an open it refuses as access denied,
// why, where the error alone tells. Each host lists its errors once in one
// (posix/host_error_codes.h, windows/host_error_codes.h).

#ifndef VARNHOLD_PLATFORM_SHARED_HOST_ERROR_TABLE_H_
#define VARNHOLD_PLATFORM_SHARED_HOST_ERROR_TABLE_H_

#include <array>
#include <cstddef>
#include <type_traits>

#include "platform/io_result.h"
#include "platform/open_result.h"

namespace varnhold {

template <typename HostError>
struct HostErrorRow {
  HostError host_error;
  IoCode code;  // the I/O result code it stands for
  // For code 5: why an open failing with it was refused, or kNone when the
  // host must look at the name to tell.
  AccessRefusal why = AccessRefusal::kNone;
};

// The row of host_error in table; for an error not listed there, a general
// failure of the device (150 + 12) with no cause.
template <typename HostError, std::size_t Rows>
constexpr HostErrorRow<HostError> RowOf(const std::array<HostErrorRow<HostError>, Rows>& table,
                                        std::type_identity_t<HostError> host_error) {
  for (const HostErrorRow<HostError>& row : table) {
    if (row.host_error == host_error) return row;
  }
  return {host_error, kIoGeneralFailure};
}

// Every error is listed once, and only rows of code 5 name a cause.
template <typename HostError, std::size_t Rows>
constexpr bool IsOneTable(const std::array<HostErrorRow<HostError>, Rows>& table) {
  for (std::size_t i = 0; i < Rows; ++i) {
    if (table[i].why != AccessRefusal::kNone && table[i].code != kIoAccessDenied) return false;
    for (std::size_t j = i + 1; j < Rows; ++j) {
      if (table[i].host_error == table[j].host_error) return false;
    }
  }
  return true;
}

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_SHARED_HOST_ERROR_TABLE_H_
