// DecodeUserRecord: the current user record into DecodedUser.

#ifndef VARNHOLD_USERLOG_USER_RECORD_DECODER_H_
#define VARNHOLD_USERLOG_USER_RECORD_DECODER_H_

namespace varnhold {

// Tests the abort key first (a stop request ends the run there), then
// assigns every field of DecodedUser from UserLogRecord. Cannot fail: every
// byte value is accepted as it stands.
void DecodeUserRecord();

}  // namespace varnhold

#endif  // VARNHOLD_USERLOG_USER_RECORD_DECODER_H_
