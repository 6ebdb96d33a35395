#include "tests/settings/access_list_win32.h"

#include <aclapi.h>
#include <sddl.h>

#include <cstdlib>
#include <vector>

#include "platform/win32/utf16.h"

namespace settings_test {
namespace {

using platform::win32::Utf16;
using platform::win32::Utf8;

// LocalAlloc'd memory from the security functions, freed at the end of the scope.
template <typename T>
struct Local {
    T memory = nullptr;
    ~Local() {
        if (memory != nullptr) {
            ::LocalFree(memory);
        }
    }
};

std::string SidText(PSID sid) {
    Local<LPWSTR> text;
    if (sid == nullptr || !::ConvertSidToStringSidW(sid, &text.memory)) {
        return {};
    }
    return Utf8(text.memory);
}

struct Security {
    Local<PSECURITY_DESCRIPTOR> descriptor;
    PSID owner = nullptr;
    PACL dacl = nullptr;
    bool ok = false;
};

void Read(const std::string& path, Security& security) {
    std::wstring wide = Utf16(path);
    security.ok = ::GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT,
                                          OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                          &security.owner, nullptr, &security.dacl, nullptr,
                                          &security.descriptor.memory) == ERROR_SUCCESS;
}

template <typename Matches>
std::optional<ACCESS_MASK> Allowed(const std::string& path, Matches matches) {
    Security security;
    Read(path, security);
    if (!security.ok) {
        return std::nullopt;
    }
    if (security.dacl == nullptr) {
        return GENERIC_ALL | FILE_ALL_ACCESS;
    }
    ACCESS_MASK allowed = 0;
    for (DWORD index = 0; index < security.dacl->AceCount; ++index) {
        void* entry = nullptr;
        if (!::GetAce(security.dacl, index, &entry)) {
            return std::nullopt;
        }
        const auto* ace = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        if (ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE &&
            !(ace->Header.AceFlags & INHERIT_ONLY_ACE) &&
            matches(const_cast<DWORD*>(&ace->SidStart))) {
            allowed |= ace->Mask;
        }
    }
    return allowed;
}

}  // namespace

std::string CurrentUserSidText() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    std::vector<void*> buffer(256);
    DWORD size = 0;
    const bool ok = ::GetTokenInformation(token, TokenUser, buffer.data(),
                                          static_cast<DWORD>(buffer.size() * sizeof(void*)), &size);
    ::CloseHandle(token);
    return ok ? SidText(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid) : std::string();
}

std::optional<std::string> OwnerOf(const std::string& path) {
    Security security;
    Read(path, security);
    if (!security.ok || security.owner == nullptr) {
        return std::nullopt;
    }
    return SidText(security.owner);
}

std::optional<ACCESS_MASK> AllowedTo(const std::string& path, const std::string& sidText) {
    return Allowed(path, [&](PSID sid) { return SidText(sid) == sidText; });
}

std::optional<ACCESS_MASK> AllowedTo(const std::string& path, WELL_KNOWN_SID_TYPE group) {
    return Allowed(path, [group](PSID sid) { return ::IsWellKnownSid(sid, group) != 0; });
}

std::optional<AccessListShape> ShapeOf(const std::string& path) {
    Security security;
    Read(path, security);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!security.ok || security.dacl == nullptr ||
        !::GetSecurityDescriptorControl(security.descriptor.memory, &control, &revision)) {
        return std::nullopt;
    }
    return AccessListShape{security.dacl->AceCount, (control & SE_DACL_PROTECTED) != 0};
}

std::string SecurityText(const std::string& path) {
    Security security;
    Read(path, security);
    Local<LPWSTR> text;
    if (!security.ok ||
        !::ConvertSecurityDescriptorToStringSecurityDescriptorW(
            security.descriptor.memory, SDDL_REVISION_1,
            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &text.memory, nullptr)) {
        return "<unreadable>";
    }
    return Utf8(text.memory);
}

bool SetAccessList(const std::string& path, std::string sddl) {
    const std::string user = CurrentUserSidText();
    for (std::size_t at = sddl.find("USER"); at != std::string::npos; at = sddl.find("USER", at)) {
        sddl.replace(at, 4, user);
    }
    Local<PSECURITY_DESCRIPTOR> descriptor;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(
            Utf16(sddl).c_str(), SDDL_REVISION_1, &descriptor.memory, nullptr)) {
        return false;
    }
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    if (!::GetSecurityDescriptorDacl(descriptor.memory, &present, &dacl, &defaulted)) {
        return false;
    }
    const bool protect = sddl.rfind("D:P", 0) == 0;
    std::wstring wide = Utf16(path);
    return ::SetNamedSecurityInfoW(
               wide.data(), SE_FILE_OBJECT,
               DACL_SECURITY_INFORMATION | (protect ? PROTECTED_DACL_SECURITY_INFORMATION : 0),
               nullptr, nullptr, dacl, nullptr) == ERROR_SUCCESS;
}

bool SetOwner(const std::string& path, const std::string& sidText) {
    Local<PSID> sid;
    if (!::ConvertStringSidToSidW(Utf16(sidText).c_str(), &sid.memory)) {
        return false;
    }
    std::wstring wide = Utf16(path);
    return ::SetNamedSecurityInfoW(wide.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION,
                                   sid.memory, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool MakeSymbolicLink(const std::string& link, const std::string& target, bool folder) {
    const std::wstring wideLink = Utf16(link);
    // Without the unprivileged flag only administrators may; with it, also a user in developer
    // mode. Systems that know neither flag refuse the second and take the first.
    const DWORD kind = folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    if (!::CreateSymbolicLinkW(wideLink.c_str(), Utf16(target).c_str(),
                               kind | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        ::CreateSymbolicLinkW(wideLink.c_str(), Utf16(target).c_str(), kind);
    }
    const DWORD attributes = ::GetFileAttributesW(wideLink.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::optional<std::string> UnixFixture(const char* name, std::string& skip) {
    const char* folder = std::getenv("KOBANTO_TEST_UNIX_FIXTURES");
    if (folder == nullptr || *folder == '\0') {
        skip = "made on the Unix side under Wine; run by unix_fixtures_wine.sh";
        return std::nullopt;
    }
    const std::string path = std::string(folder) + "\\" + name;
    if (::GetFileAttributesW(Utf16(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
        skip = path + " was not made (a folder of another user needs root)";
        return std::nullopt;
    }
    return path;
}

}  // namespace settings_test
