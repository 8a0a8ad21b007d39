#include "win_process.h"

#include <windows.h>

#include <filesystem>
#include <vector>

#include "platform/win/utf16.h"

ChildRun RunChild(const std::string& commandLine, unsigned long timeoutMs) {
  ChildRun run = {0xFFFFFFFFul, ""};
  SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
    run.output = "no pipe for the child: " + Win32ErrorText(GetLastError());
    return run;
  }
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process = {};
  std::wstring line = WidenUtf8(commandLine);
  const BOOL started =
      CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  const DWORD startError = GetLastError();
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    run.output = "cannot start " + commandLine + ": " + Win32ErrorText(startError);
    return run;
  }
  // The pipe is polled rather than read to its end: a read blocks for as long as any process holds
  // the write end (under Wine one sometimes outlives the child), and the time limit must bound a
  // child that hangs, too.
  char buffer[4096];
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  bool exited = false;
  while (true) {
    DWORD waiting = 0;
    if (!PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr)) break;  // every writer is gone
    if (waiting > 0) {
      DWORD n = 0;
      if (!ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) || n == 0) break;
      run.output.append(buffer, n);
      continue;
    }
    if (exited) break;  // what the child wrote before it ended has been read
    exited = WaitForSingleObject(process.hProcess, 5) == WAIT_OBJECT_0;
    if (!exited && GetTickCount64() > deadline) break;
  }
  CloseHandle(readEnd);
  if (WaitForSingleObject(process.hProcess, exited ? 0 : 1000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 0xFFFFFFFFu);
  } else {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    run.exitCode = code;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

std::string QuotedArgument(const std::string& text) {
  std::string quoted = "\"" + text;
  for (size_t i = text.size(); i > 0 && text[i - 1] == '\\'; --i) quoted += '\\';
  return quoted + "\"";
}

std::string OwnExecutable() {
  std::vector<wchar_t> path(32768);
  const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return NarrowToUtf8(std::wstring(path.data(), n));
}

std::string GameExecutable() {
  // velmora.exe sits in the build folder, one level above the tests' folder or beside them.
  std::filesystem::path own(WidenUtf8(OwnExecutable()));
  for (const auto& candidate : {own.parent_path().parent_path() / "velmora.exe", own.parent_path() / "velmora.exe"}) {
    if (std::filesystem::exists(candidate)) return NarrowToUtf8(candidate.wstring());
  }
  return "velmora.exe";
}

std::string NewScratchFolder(const std::string& name) {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  static unsigned counter = 0;
  // The process id separates test programs running at once, the counter separates calls within
  // one.
  const std::wstring folder = std::wstring(temp) + L"velmora-win-" + WidenUtf8(name) + L"-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) + L"\\";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder, ignored);
  return NarrowToUtf8(folder);
}

void RemoveFolder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(WidenUtf8(folder)), ignored);
}
