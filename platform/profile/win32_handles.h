#pragma once

// Owners of the system objects the Windows file layer opens: each is given back when its scope
// ends, on every path out of it. Only the Windows file layer and the Windows test programs include
// this header.

#include <windows.h>

namespace platform::profile {

// A kernel handle (file, folder, token), closed when the scope ends. Both of the system's "no
// handle" values count as none: CreateFileW reports INVALID_HANDLE_VALUE, OpenProcessToken
// leaves a null one.
class FileHandle {
  public:
    explicit FileHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }
    HANDLE get() const { return handle_; }
    HANDLE* out() {
        Close();
        return &handle_;
    }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle == INVALID_HANDLE_VALUE || handle == nullptr || ::CloseHandle(handle) != 0;
    }

  private:
    HANDLE handle_;
};

// Memory the system allocated for the caller with LocalAlloc (a security descriptor from
// GetSecurityInfo, say), freed with LocalFree when the scope ends.
template <typename T>
class LocalMemory {
  public:
    LocalMemory() = default;
    LocalMemory(const LocalMemory&) = delete;
    LocalMemory& operator=(const LocalMemory&) = delete;
    ~LocalMemory() {
        if (memory_ != nullptr) {
            ::LocalFree(memory_);
        }
    }
    T get() const { return memory_; }
    T* out() {
        if (memory_ != nullptr) {
            ::LocalFree(memory_);
            memory_ = nullptr;
        }
        return &memory_;
    }

  private:
    T memory_ = nullptr;
};

}  // namespace platform::profile
