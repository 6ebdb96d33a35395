// Which of a form's and a picture box's handlers the runtime raises for their windows' events.

#include "platform/backend/events.h"
#include "platform/form.h"
#include "platform/picture_box.h"

namespace platform::backend {

WindowEvents EventsOf(Form& form) {
    return {&form.OnMouseDown,         &form.OnClick,     &form.OnDblClick, &form.OnMoved,
            [&form] { form.Close(); }, &form.OnDefaultKey};
}

WindowEvents EventsOf(PictureBox& box) {
    return {&box.OnMouseDown, &box.OnClick, &box.OnDblClick, nullptr, nullptr};
}

}  // namespace platform::backend
