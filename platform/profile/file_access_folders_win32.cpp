// Who a folder belongs to, and new folders that belong to the user alone, on Windows.
//
// The same meanings as on the other systems, in the terms of access lists: a folder is the
// user's own when its owner is the user the process runs as and nobody at large (everyone, all
// users, all signed-in users, guests) may add, remove or rename anything in it; a folder the
// program makes grants full control to the user and to the system itself, and nothing to anyone
// else, whatever the folder above it grants.

#include <aclapi.h>
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile/file_access.h"
#include "platform/profile/win32_handles.h"
#include "platform/win32/utf16.h"

namespace platform::profile {
namespace {

// The rights over a folder that let a holder put a file of their choosing under a name in it:
// create files or folders, delete or rename what is there, change the access list or the owner.
constexpr ACCESS_MASK kFolderWriteRights = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY |
                                           FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER |
                                           GENERIC_WRITE | GENERIC_ALL;

// The groups that stand for "other users" of a machine: what the others' permission bits are on
// the other systems. A named user or group given access is the user's own choice, as a folder's
// group is there.
constexpr WELL_KNOWN_SID_TYPE kEverybody[] = {
    WinWorldSid,         WinAuthenticatedUserSid, WinBuiltinUsersSid, WinInteractiveSid,
    WinBuiltinGuestsSid, WinAnonymousSid,         WinNetworkSid,      WinBatchSid,
    WinRemoteLogonIdSid,
};

// The user the process runs as: the user of its token. Not the token's default owner: for a
// member of the administrators that is their group, and for Wine the user's primary group, and
// a folder owned by a group is no more the user's own here than a group-owned folder is there.
class CurrentUser {
  public:
    CurrentUser() {
        FileHandle token;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.out())) {
            return;
        }
        DWORD size = 0;
        ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
        if (size < sizeof(TOKEN_USER)) {
            return;
        }
        // In units of pointers, so that the TOKEN_USER at its start is aligned.
        buffer_.resize((size + sizeof(void*) - 1) / sizeof(void*));
        if (!::GetTokenInformation(token.get(), TokenUser, buffer_.data(),
                                   static_cast<DWORD>(buffer_.size() * sizeof(void*)), &size)) {
            buffer_.clear();
        }
    }
    // Null when the token could not be read.
    PSID sid() const {
        return buffer_.empty() ? nullptr
                               : reinterpret_cast<const TOKEN_USER*>(buffer_.data())->User.Sid;
    }

  private:
    std::vector<void*> buffer_;
};

bool IsEverybody(PSID sid) {
    for (const WELL_KNOWN_SID_TYPE group : kEverybody) {
        if (::IsWellKnownSid(sid, group)) {
            return true;
        }
    }
    return false;
}

// Whether the access list lets anybody at large write into the folder. Only the entries that
// apply to the folder itself count (not those only passed on to what is made in it). Entries
// that deny are not weighed against those that allow: a list that needs them to keep others out
// is treated as open, which only ever sends the settings to the user's own folder.
bool OpenToEverybody(const ACL* dacl) {
    if (dacl == nullptr) {
        return true;  // no access list at all: everybody may do anything
    }
    for (DWORD index = 0; index < dacl->AceCount; ++index) {
        void* entry = nullptr;
        if (!::GetAce(const_cast<ACL*>(dacl), index, &entry)) {
            return true;
        }
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE)) {
            continue;
        }
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        PSID sid = const_cast<DWORD*>(&allowed->SidStart);
        if ((allowed->Mask & kFolderWriteRights) != 0 && IsEverybody(sid)) {
            return true;
        }
    }
    return false;
}

// A security descriptor for the folders the program makes: owned by the user, full control for
// the user and for the system (the account Windows itself runs as: its profile, backup and
// indexing services read the user's application data folders, as every folder of a user's
// profile lets them), protected, so nothing of the folder above is inherited.
class OwnerOnlyFolder {
  public:
    explicit OwnerOnlyFolder(PSID user) {
        DWORD systemSize = sizeof system_;
        if (user == nullptr ||
            !::CreateWellKnownSid(WinLocalSystemSid, nullptr, system_, &systemSize)) {
            return;
        }
        const DWORD aclSize = sizeof(ACL) + 2 * (sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD)) +
                              ::GetLengthSid(user) + ::GetLengthSid(system_);
        acl_.resize((aclSize + sizeof(DWORD) - 1) / sizeof(DWORD));
        auto* acl = reinterpret_cast<ACL*>(acl_.data());
        // Passed on to the files and folders made inside: the settings file, its temporaries and
        // its lock file are the user's alone too.
        constexpr DWORD kInherited = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
        ok_ = ::InitializeAcl(acl, static_cast<DWORD>(acl_.size() * sizeof(DWORD)), ACL_REVISION) &&
              ::AddAccessAllowedAceEx(acl, ACL_REVISION, kInherited, FILE_ALL_ACCESS, user) &&
              ::AddAccessAllowedAceEx(acl, ACL_REVISION, kInherited, FILE_ALL_ACCESS, system_) &&
              ::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
              ::SetSecurityDescriptorOwner(&descriptor_, user, FALSE) &&
              ::SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
              ::SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
        attributes_.nLength = sizeof attributes_;
        attributes_.lpSecurityDescriptor = &descriptor_;
        attributes_.bInheritHandle = FALSE;
    }
    OwnerOnlyFolder(const OwnerOnlyFolder&) = delete;
    OwnerOnlyFolder& operator=(const OwnerOnlyFolder&) = delete;

    // Null when it could not be built: the folder then gets what the folder above passes on.
    SECURITY_ATTRIBUTES* attributes() { return ok_ ? &attributes_ : nullptr; }

  private:
    bool ok_ = false;
    alignas(void*) BYTE system_[SECURITY_MAX_SID_SIZE] = {};
    std::vector<DWORD> acl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
};

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool FolderOwnedByCurrentUser(const std::string& folder) {
    // The folder itself, opened for its security alone (a folder opens only with backup
    // semantics; no backup right is used for that). A symbolic link or junction is followed, as
    // the other systems follow a symbolic link: what counts is the folder the files land in.
    FileHandle handle(::CreateFileW(win32::Utf16(folder).c_str(), READ_CONTROL,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!handle.valid() || !::GetFileInformationByHandle(handle.get(), &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    PSID owner = nullptr;
    PACL dacl = nullptr;
    LocalMemory<PSECURITY_DESCRIPTOR> descriptor;  // owner and dacl point into it
    if (::GetSecurityInfo(handle.get(), SE_FILE_OBJECT,
                          OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                          &dacl, nullptr, descriptor.out()) != ERROR_SUCCESS) {
        return false;  // a file system without security (FAT) tells no owner: not the user's
    }
    const CurrentUser user;
    return owner != nullptr && user.sid() != nullptr && ::IsValidSid(owner) &&
           ::EqualSid(owner, user.sid()) && !OpenToEverybody(dacl);
}

bool CreateFolders(const std::string& folder) {
    const std::wstring wide = win32::Utf16(folder);
    const CurrentUser user;
    OwnerOnlyFolder security(user.sid());
    // Every prefix that ends at a separator, then the whole: parents first. A folder that exists
    // already is left exactly as it is (CreateDirectoryW fails on it and changes nothing).
    for (std::size_t at = wide.find_first_of(L"\\/", 3); at != std::wstring::npos;
         at = wide.find_first_of(L"\\/", at + 1)) {
        ::CreateDirectoryW(wide.substr(0, at).c_str(), security.attributes());
    }
    ::CreateDirectoryW(wide.c_str(), security.attributes());
    return IsFolder(wide);
}

}  // namespace platform::profile
