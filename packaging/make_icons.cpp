// Build-time tool: writes the program icon, from its pixel data, in the forms the installers
// need.
//   kobanto_icons png FILE SCALE     the icon as a PNG, each pixel a SCALE x SCALE square
//   kobanto_icons win FOLDER         the Windows icon resources for kobanto.rc

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image_file.h"
#include "shell/icons.h"
#include "shell/win_icon_resource.h"

namespace {

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

int Usage() {
    std::fprintf(stderr, "usage: kobanto_icons png FILE SCALE | kobanto_icons win FOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    const std::string mode = argv[1];
    const platform::Image icon = shell::ProgramIcon();
    if (mode == "png" && argc == 4) {
        const int scale = std::atoi(argv[3]);
        if (!platform::SavePng(icon, argv[2], scale)) {
            std::fprintf(stderr, "kobanto_icons: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (mode == "win" && argc == 3) {
        const std::string folder = argv[2];
        const std::vector<std::uint8_t> image = shell::IconImageResource(icon);
        const std::vector<std::uint8_t> group = shell::IconGroupResource(
            icon, shell::kIconImageId, static_cast<std::uint32_t>(image.size()));
        if (!WriteBytes(folder + "/kobanto_icon_image.bin", image) ||
            !WriteBytes(folder + "/kobanto_icon_group.bin", group)) {
            std::fprintf(stderr, "kobanto_icons: cannot write to %s\n", folder.c_str());
            return 1;
        }
        return 0;
    }
    return Usage();
}
