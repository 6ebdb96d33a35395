#include "shell/frm_menu.h"

#include <memory>

#include "platform/form.h"
#include "platform/menu.h"
#include "shell/closing.h"
#include "shell/frm_version.h"

namespace shell {
namespace {

// The hidden window that owns the popup menu.
struct FrmMenu {
    platform::Form form{"frmMenu"};
    platform::PopupMenu mpop{form, "mpop", "mpop"};
    const platform::Form* owner = nullptr;  // of the menu shown now

    FrmMenu() {
        form.SetShowInTaskbar(false);
        form.OnQueryUnload = [] { SaveAndExit("frmMenu"); };
        mpop.AddItem("mver", "バージョン情報", [this] { ShowAboutWindow(owner); });
        mpop.AddItem("sep001", "-", nullptr);
        mpop.AddItem("mend", "終了", [this] { form.Close(); });
    }
};

std::unique_ptr<FrmMenu>& Host() {
    static std::unique_ptr<FrmMenu> host;
    return host;
}

}  // namespace

void ShowPopupMenu(const platform::Form* owner) {
    if (!Host()) {
        Host() = std::make_unique<FrmMenu>();
    }
    Host()->owner = owner;
    Host()->mpop.Popup(owner);
}

bool MenuHostLoaded() {
    return Host() && Host()->form.Loaded();
}

void DiscardMenuHost() {
    Host().reset();
}

}  // namespace shell
