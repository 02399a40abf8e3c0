// The installed template on Windows: UL_BLANK.DBF in the program's own
// folder, whatever characters the folder's name holds, named as the console
// can show it.

#include "platform/install_location.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

namespace varnhold {
namespace {

// The code page text written to the console (or beside it) is read in: the
// console's output code page, the ANSI code page when there is no console.
UINT ShownCodePage() {
  const UINT console = ::GetConsoleOutputCP();
  return console != 0 ? console : CP_ACP;
}

// path in code_page into shown; false when it does not fit, or when the code
// page cannot show one of its characters.
bool InCodePage(const wchar_t* path, UINT code_page, InstalledPath& shown) {
  char bytes[kMaxInstalledPath];
  BOOL lossy = FALSE;
  // UTF-8 shows every character, and takes neither the flag nor the question.
  const bool utf8 = code_page == CP_UTF8;
  const int size =
      ::WideCharToMultiByte(code_page, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, path, -1, bytes,
                            static_cast<int>(sizeof(bytes)), nullptr, utf8 ? nullptr : &lossy);
  if (size <= 1 || lossy != FALSE) return false;
  shown = InstalledPath(std::string_view(bytes, static_cast<std::size_t>(size - 1)));
  return true;
}

// The path as the console shows it. One that its code page cannot show
// whole (a folder named in another script) is given by its short 8.3 form,
// which is ASCII where the volume keeps such names.
InstalledPath Shown(const wchar_t* path) {
  const UINT code_page = ShownCodePage();
  InstalledPath shown;
  if (InCodePage(path, code_page, shown)) return shown;
  wchar_t short_path[kMaxInstalledPath + 1];
  const DWORD length =
      ::GetShortPathNameW(path, short_path, static_cast<DWORD>(kMaxInstalledPath + 1));
  if (length == 0 || length > kMaxInstalledPath || !InCodePage(short_path, code_page, shown))
    return {};
  return shown;
}

}  // namespace

InstalledPath InstalledTemplatePath() {
  constexpr std::wstring_view kTemplateName = L"UL_BLANK.DBF";
  wchar_t path[kMaxInstalledPath + 1];
  const DWORD length = ::GetModuleFileNameW(nullptr, path, static_cast<DWORD>(kMaxInstalledPath));
  if (length == 0 || length >= kMaxInstalledPath) return {};
  const std::wstring_view program(path, length);
  const std::size_t folder_end = program.find_last_of(L"\\/");
  const std::size_t name_start = folder_end == std::wstring_view::npos ? 0 : folder_end + 1;
  if (name_start + kTemplateName.size() > kMaxInstalledPath) return {};
  std::copy_n(kTemplateName.data(), kTemplateName.size(), path + name_start);
  path[name_start + kTemplateName.size()] = L'\0';
  const DWORD attributes = ::GetFileAttributesW(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return {};
  return Shown(path);
}

CopyCommand InstalledTemplateCopyCommand() {
  const InstalledPath installed = InstalledTemplatePath();
  if (installed.empty()) return {};
  // A Windows path holds no double quote, so quoting it whole is enough.
  CopyCommand command("copy \"");
  // (Its size stated as at most the capacity, which GCC cannot see for itself.)
  command.Append(
      std::string_view(installed.view().data(), std::min(installed.size(), kMaxInstalledPath)));
  command.Append("\" .");
  return command;
}

}  // namespace varnhold
