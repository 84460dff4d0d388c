/*
 * Holds one digit and puts the matching picture on its object's sprite: the changing methods set
 * the value and then call DispNum, which Start also uses for the initial value.
 */
#include "effects/NumManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace vorrel {

void NumManager::BindFields(engine::FieldBinder& f) {
    f("_img0", _img0);
    f("_img1", _img1);
    f("_img2", _img2);
    f("_img3", _img3);
    f("_img4", _img4);
    f("_img5", _img5);
    f("_img6", _img6);
    f("_img7", _img7);
    f("_img8", _img8);
    f("_img9", _img9);
    f("_no", _no);
}

void NumManager::Start() {
    DispNum();
}

void NumManager::DispNum() {
    const engine::Picture* digits[] = {&_img0, &_img1, &_img2, &_img3, &_img4,
                                       &_img5, &_img6, &_img7, &_img8, &_img9};
    // Returns before the array is indexed, leaving the old picture up: ChangeNum(12) after a 3
    // still shows 3.
    if (_no < 0 || _no > 9) return;
    if (auto* sprite = GetObject().Get<engine::SpriteRenderer>()) sprite->picture = *digits[_no];
}

void NumManager::AddNum() {
    // Stops at 9 instead of wrapping; a stored 12 also comes back to 9.
    _no = std::min(_no + 1, 9);
    DispNum();
}

void NumManager::DecNum() {
    _no = std::max(_no - 1, 0);
    DispNum();
}

void NumManager::ChangeNum(int no) {
    _no = no;
    DispNum();
}

}  // namespace vorrel
