/*
 * Plays a four-picture sequence on a sprite: Zan sounds the swing and shows the first picture, and
 * each step books the next through Invoke until Zan4, which books nothing, so its picture stays
 * up.
 */
#include "effects/ClearP.h"

#include "engine/core/Object.h"
#include "services/AudioManager.h"

namespace vorrel {

void ClearP::BindFields(engine::FieldBinder& f) {
    f("_zan_1", _zan_1);
    f("_zan_2", _zan_2);
    f("_zan_3", _zan_3);
    f("_zan_4", _zan_4);
}

void ClearP::Awake() {
    _render = GetObject().Get<engine::SpriteRenderer>();
}

void ClearP::Show(const engine::Picture& picture) {
    // Without a sprite renderer the picture is skipped, while the timed steps run on.
    if (_render) _render->picture = picture;
}

void ClearP::Zan() {
    PlaySound(GetEngine(), &AudioManager::SoundSwing1);
    Show(_zan_1);
    Invoke(&ClearP::Zan2, PICTURE_TIME);
}

void ClearP::Zan2() {
    Show(_zan_2);
    Invoke(&ClearP::Zan3, PICTURE_TIME);
}

void ClearP::Zan3() {
    Show(_zan_3);
    Invoke(&ClearP::Zan4, PICTURE_TIME);
}

void ClearP::Zan4() {
    Show(_zan_4);
}

}  // namespace vorrel
