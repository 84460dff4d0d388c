/*
 * Numbers the textures made at run time and reads a button's settings and click bindings from
 * scene data.
 */
#include "engine/render/Ui.h"

#include <atomic>

namespace engine {

Texture MakeTexture(Pixels pixels) {
    // Starts at 1, so no texture made here shares the 0 of a default Texture.
    static std::atomic<unsigned long long> nextId{1};
    return {nextId++, std::make_shared<const Pixels>(std::move(pixels))};
}

void UiButton::BindFields(FieldBinder& f) {
    f("interactable", interactable);
    f("pressedPicture", pressedPicture);
    f("shortcut", shortcut);
    const nlohmann::json* bindings = f.Raw("onClick");
    if (!bindings) return;
    // Bindings are replaced only when onClick is present. A missing object, class or method
    // throws, while a missing arg becomes null.
    onClick.clear();
    for (const auto& b : *bindings)
        onClick.push_back({b.at("object").get<std::string>(), b.at("class").get<std::string>(),
                           b.at("method").get<std::string>(), b.value("arg", nlohmann::json())});
}

}  // namespace engine
