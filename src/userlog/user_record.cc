// The current user record.

#include "userlog/user_record.h"

namespace varnhold {

UserRecordBytes UserLogRecord{};

}  // namespace varnhold
