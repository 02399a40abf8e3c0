// varnhold-sample: writes a synthetic user log USERLOG.BBS of 512-byte
// records, for demonstrations, tests and benchmarks. Its names are made up;
// nothing in it comes from a real user log.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "answers.h"
#include "output_path.h"
#include "platform/process.h"
#include "usage_error.h"
#include "userlog/user_record.h"

namespace {

// Turns the command line into a user count, a seed and a content kind, then builds one record at a
// time in memory and writes it to the output file. One generator, seeded once in main, is passed
// by reference through the helpers, so adding, dropping or moving a draw changes the bytes that
// follow. The Put helpers write at fixed offsets and leave it to the caller to keep those inside
// the record. The file is opened only after the arguments have been accepted.
constexpr std::string_view kUsage =
    "Usage: varnhold-sample [--users N] [--seed S] [--content realistic|random]\n"
    "                       [PATH | --output PATH]\n"
    "       varnhold-sample --help | --version\n"
    "\n"
    "Writes a made-up user log of N user records of 512 bytes, the same file for\n"
    "the same N, S and content, to PATH (default USERLOG.BBS in the current\n"
    "directory); an existing one is replaced. Nothing in it comes from a real\n"
    "user log.\n"
    "\n"
    "  --users N          the number of user records, 0 to 2147483647 (default 100)\n"
    "  --seed S           the random seed, 0 to 18446744073709551615 (default 1)\n"
    "  --content realistic\n"
    "                     made-up names and texts ended by NUL, valid dates and\n"
    "                     times, small counters, some flag bits (the default)\n"
    "  --content random   every byte drawn from all 256 values, for robustness runs\n"
    "  --output PATH      the file to write, as PATH alone names it\n"
    "  -h, --help         print this text\n"
    "  -V, --version      print the name and version\n"
    "\n"
    "N and S are written in decimal digits only.\n"
    "\n"
    "Exit codes: 0 written, 1 not written (standard error says why), 64 a\n"
    "usage error (standard error names the option or the value at fault).\n";

// splitmix64: small, fast and the same everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    // The state moves by a fixed odd step, wrapping at 2^64, and the mixing below works on the
    // copy z. Any seed, 0 included, therefore passes through all 2^64 states before one repeats.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A value from 0 to bound - 1.
  std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>(Next() % bound); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Next()); }

 private:
  std::uint64_t state_;
};

constexpr const char* kSyllables[] = {"an",   "bel", "cor", "dra", "el",  "fen", "gar", "hal",
                                      "is",   "jor", "kel", "lin", "mor", "nes", "or",  "pel",
                                      "quin", "ras", "sel", "tor", "ul",  "ven", "wyn", "zar"};
constexpr const char* kWords[] = {"modem", "door", "games", "files", "ansi",   "echo",  "mail",
                                  "sysop", "node", "board", "chat",  "upload", "night", "fido"};

using Record = varnhold::UserRecordBytes;

// A capitalised made-up word of two or three syllables.
std::string MadeUpName(Random& random) {
  std::string word;
  const std::uint32_t parts = 2 + random.Below(2);
  for (std::uint32_t i = 0; i < parts; ++i) word += kSyllables[random.Below(std::size(kSyllables))];
  // Works because the syllables hold lowercase letters only. Two or three of them give 4 to 12
  // letters, which the text areas in RealisticRecord are large enough for.
  for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
  return word;
}

std::string Phrase(Random& random, std::uint32_t words) {
  std::string phrase;
  for (std::uint32_t i = 0; i < words; ++i) {
    if (i > 0) phrase += ' ';
    phrase += kWords[random.Below(std::size(kWords))];
  }
  return phrase;
}

// Writes texts one after the other from offset, each ended by NUL, within size bytes.
void PutTexts(Record& record, std::size_t offset, std::size_t size,
              std::initializer_list<std::string> texts) {
  std::size_t at = offset;
  for (const std::string& text : texts) {
    for (char c : text) {
      // Keeps the last byte of the area for a NUL: with offset 50 and size 8, a letter goes no
      // further than byte 56. Running out of room drops the remaining texts too, and the cut one
      // is then ended by the zero already in the record.
      if (at + 1 >= offset + size) return;
      record[at++] = static_cast<std::uint8_t>(c);
    }
    record[at++] = 0;
  }
}

// Low byte first: 1000 is 0x03E8 and is stored as E8 03. Bits above the sixteenth are dropped, so
// callers keep value below 65536.
void PutWord(Record& record, std::size_t offset, std::uint32_t value) {
  record[offset] = static_cast<std::uint8_t>(value & 0xFF);
  record[offset + 1] = static_cast<std::uint8_t>(value >> 8 & 0xFF);
}

void PutLong(Record& record, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    record[offset + i] = static_cast<std::uint8_t>(value >> (8 * i) & 0xFF);
}

void PutDate(Record& record, std::size_t offset, Random& random) {
  record[offset] = static_cast<std::uint8_t>(1 + random.Below(12));
  // Stops at 28 so that the day exists in every month, February included.
  record[offset + 1] = static_cast<std::uint8_t>(1 + random.Below(28));
  record[offset + 2] = static_cast<std::uint8_t>(85 + random.Below(10));
}

void PutLetters(Record& record, std::size_t offset, std::size_t count, Random& random) {
  for (std::size_t i = 0; i < count; ++i)
    record[offset + i] = static_cast<std::uint8_t>('A' + random.Below(26));
}

Record RealisticRecord(Random& random) {
  // The zeroing matters: bytes that no line below writes, such as 133 to 134, 247 to 249 and 443
  // onwards, stay 0, and PutTexts relies on it when it cuts a text.
  Record r{};
  // The longest case fits: a name of 12 + 1 + 12 characters and a city of 12 + 5, each with its
  // NUL, take 44 of the 50 bytes.
  PutTexts(r, 0, 50, {MadeUpName(random) + " " + MadeUpName(random), MadeUpName(random) + " CITY"});
  PutTexts(r, 50, 8, {MadeUpName(random).substr(0, 6)});
  r[58] = static_cast<std::uint8_t>(random.Below(100));
  r[59] = random.Byte();
  r[60] = random.Byte();
  r[61] = static_cast<std::uint8_t>(random.Below(100));
  r[62] = random.Byte();
  r[63] = static_cast<std::uint8_t>(random.Below(100));
  PutLetters(r, 64, 3, random);
  PutWord(r, 67, random.Below(1000));
  r[69] = static_cast<std::uint8_t>(random.Below(10));
  PutWord(r, 70, random.Below(5000));
  r[72] = static_cast<std::uint8_t>(random.Below(128));
  r[73] = static_cast<std::uint8_t>(random.Below(100));
  // Ten groups of five bytes fill 74 to 123: a date, an hour and a minute. The last, i = 9, has
  // them at 119 to 121, 122 and 123.
  for (std::size_t i = 0; i < 10; ++i) {
    PutDate(r, 74 + 5 * i, random);
    r[77 + 5 * i] = static_cast<std::uint8_t>(random.Below(24));
    r[78 + 5 * i] = static_cast<std::uint8_t>(random.Below(60));
  }
  PutLetters(r, 124, 4, random);
  r[128] = random.Byte();
  r[129] = random.Byte();
  PutLetters(r, 130, 3, random);
  PutLong(r, 135, random.Below(100000));
  PutLong(r, 139, random.Below(100000));
  PutLong(r, 143, random.Below(1000000));
  r[147] = static_cast<std::uint8_t>(random.Below(100));
  r[148] = static_cast<std::uint8_t>(random.Below(100));
  PutWord(r, 149, random.Below(5000));
  PutWord(r, 151, random.Below(5000));
  PutWord(r, 153, random.Below(5000));
  r[155] = static_cast<std::uint8_t>(random.Below(100));
  PutWord(r, 156, random.Below(5000));
  r[158] = static_cast<std::uint8_t>(random.Below(100));
  PutLetters(r, 159, 3, random);
  PutWord(r, 162, random.Below(5000));
  r[164] = static_cast<std::uint8_t>(random.Below(100));
  PutLong(r, 165, random.Below(10000000));
  r[169] = static_cast<std::uint8_t>(random.Below(20));
  PutTexts(r, 170, 64, {Phrase(random, 1 + random.Below(6))});
  PutWord(r, 234, random.Below(2000));
  PutWord(r, 236, random.Below(2000));
  r[238] = random.Byte();
  r[239] = static_cast<std::uint8_t>(random.Below(100));
  r[240] = static_cast<std::uint8_t>(random.Below(100));
  PutLetters(r, 241, 1, random);
  r[242] = random.Byte();
  PutDate(r, 243, random);
  r[246] = static_cast<std::uint8_t>(random.Below(4));
  PutWord(r, 250, random.Below(3000));
  PutLong(r, 252, random.Below(50000));
  // Seven texts share this area, so where one starts depends on the lengths before it. At their
  // longest they take 20 + 20 + 13 + 4 * 6 characters and seven NULs, 84 of the 128 bytes.
  PutTexts(r, 256, 128,
           {Phrase(random, 1 + random.Below(3)), Phrase(random, 1 + random.Below(3)),
            Phrase(random, 1 + random.Below(2)), Phrase(random, 1), Phrase(random, 1),
            Phrase(random, 1), Phrase(random, 1)});
  // Eighteen groups of three bytes, a word and a single byte, run from 386 to 439, right up to the
  // date at 440.
  for (std::size_t i = 0; i < 18; ++i) {
    PutWord(r, 386 + 3 * i, random.Below(1000));
    r[388 + 3 * i] = static_cast<std::uint8_t>(random.Below(100));
  }
  PutDate(r, 440, random);
  return r;
}

Record RandomRecord(Random& random) {
  Record r;
  for (std::uint8_t& byte : r) byte = random.Byte();
  return r;
}

// The most users a sample holds: as many as a user log's count can show
// (a file of 1 TiB).
constexpr std::uint64_t kMostUsers = 2147483647;

// A whole number of decimal digits only (no sign, no blanks), at most limit.
bool ParseCount(const char* text, std::uint64_t limit, std::uint64_t& value) {
  const std::string_view digits = text;
  // By itself strtoull would skip leading blanks, take a sign (turning -1 into a huge number) and
  // stop quietly at the first character that is not a digit.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  errno = 0;
  value = std::strtoull(text, nullptr, 10);
  // Overflow shows only in errno when limit is UINT64_MAX: 18446744073709551616 makes strtoull
  // return UINT64_MAX, which passes the comparison. On false, value may already be overwritten, so
  // callers must not use it.
  return errno == 0 && value <= limit;
}

constexpr const char* kProgram = "varnhold-sample";

int UsageError(std::string_view what) { return varnhold::tools::UsageError(kProgram, what); }

// What each option that takes a value says when the value is missing.
struct ValueOption {
  std::string_view option;
  std::string_view missing;
};
// main tells --users and --seed apart by name and treats what is left as --content, so a new entry
// here needs its own branch there.
constexpr ValueOption kValueOptions[] = {
    {"--users", "--users needs a number"},
    {"--seed", "--seed needs a number"},
    {"--content", "--content needs realistic or random"},
};

}  // namespace

int main(int argc, char** argv) {
  varnhold::LetWritesToClosedPipesFail();
  varnhold::tools::AnswerRequest answer;
  varnhold::tools::OutputPath output("USERLOG.BBS");
  std::uint64_t users = 100;
  std::uint64_t seed = 1;
  bool random_content = false;
  // Every argument is looked at before anything is done, so that a bad one
  // is refused wherever it stands.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (answer.Take(arg)) continue;
    if (std::string error; output.Take(argc, argv, i, error)) {
      if (!error.empty()) return UsageError(error);
      continue;
    }
    const ValueOption* option = nullptr;
    for (const ValueOption& known : kValueOptions) {
      if (arg == known.option) option = &known;
    }
    if (option == nullptr)
      return UsageError("unknown option " + varnhold::tools::ShownArgument(arg));
    // Testing argc first keeps the null pointer at argv[argc] from being read. The next argument
    // is the value whatever it looks like: in "--users --seed" it is "--seed", which ParseCount
    // refuses.
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return UsageError(option->missing);
    const char* value = argv[++i];
    if (arg == "--users") {
      if (!ParseCount(value, kMostUsers, users))
        return UsageError("--users takes a whole number from 0 to 2147483647");
    } else if (arg == "--seed") {
      if (!ParseCount(value, UINT64_MAX, seed))
        return UsageError("--seed takes a whole number from 0 to 18446744073709551615");
    } else {
      const std::string_view content = value;
      if (content != "realistic" && content != "random")
        return UsageError("--content is realistic or random");
      random_content = content == "random";
    }
  }
  if (answer.asked()) return answer.Give(kProgram, argc - 1, kUsage);

  const char* path = output.path().c_str();
  // Opening empties an existing file, so it waits until here. With --users 0 nothing is written
  // and the result is an empty file.
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, path, std::strerror(errno));
    return 1;
  }
  Random random(seed);
  for (std::uint64_t n = 0; n < users; ++n) {
    const Record record = random_content ? RandomRecord(random) : RealisticRecord(random);
    if (std::fwrite(record.data(), 1, record.size(), out) != record.size()) break;
  }
  // A short fwrite ends the loop early and is noticed here through ferror. Otherwise fclose writes
  // out what is still buffered, so a full disk may show only in its result. A failed run leaves
  // the incomplete file in place.
  if (std::ferror(out) != 0 || std::fclose(out) != 0) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, path, std::strerror(errno));
    return 1;
  }
  return 0;
}
