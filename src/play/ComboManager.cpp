/*
 * Keeps a count that Add raises by one and Miss or Awake returns to zero.
 */
#include "play/ComboManager.h"

#include "engine/core/Object.h"

namespace vorrel {

void ComboManager::Awake() {
    _cnt = 0;
    _render = GetObject().Get<engine::SpriteRenderer>();
    if (_render) _render->color.a = 0;
}

void ComboManager::Add() {
    ++_cnt;
}

void ComboManager::Miss() {
    _cnt = 0;
}

}  // namespace vorrel
