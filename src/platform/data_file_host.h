// What each host's side of the data files gives the part they share.

#ifndef VARNHOLD_PLATFORM_DATA_FILE_HOST_H_
#define VARNHOLD_PLATFORM_DATA_FILE_HOST_H_

#include <cstdint>

#include "platform/data_file.h"

namespace varnhold {

// The size in bytes of the open file, asked of the host, into size. False,
// with the I/O result of the failure set, when the host cannot tell it.
bool QueryFileSize(const DataFile& file, std::int64_t& size);

}  // namespace varnhold

#endif  // VARNHOLD_PLATFORM_DATA_FILE_HOST_H_
