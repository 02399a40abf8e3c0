// Fuzzes the decoding of one user record and its encoding into an output
// record: any 512 bytes (shorter inputs are padded with zeros, longer ones
// cut) must decode and encode within the invariants.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "record_invariants.h"
#include "table/output_record.h"
#include "table/output_record_encoder.h"
#include "userlog/decoded_user.h"
#include "userlog/user_record.h"
#include "userlog/user_record_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnhold;
  UserLogRecord.fill(0);
  std::copy_n(data, std::min<std::size_t>(size, kUserRecordSize), UserLogRecord.begin());
  // Marks in the buffer: a column the encoder skipped cannot pass for a
  // number, a flag or a date.
  OutputRecord.fill('\x7f');
  DecodeUserRecord();
  if (const std::string broken = fuzz::CheckDecodedUser(DecodedUser); !broken.empty()) {
    fuzz::Fail(broken);
  }
  FillOutputRecord();
  const std::string_view record(OutputRecord.data(), OutputRecord.size());
  if (const std::string broken = fuzz::CheckOutputRecord(record); !broken.empty())
    fuzz::Fail(broken);
  return 0;
}
