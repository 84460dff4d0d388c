#pragma once

#include <string>

#include "engine/render/Ui.h"
#include "navigation/LayerBase.h"

namespace engine {
class Registry;
}

namespace vorrel {

class CanvasBase;

// The stage select: one page of numbered stage buttons. Stages up to the highest unlocked one
// start with a press, later ones show a lock, the newest one its own picture; the two arrows
// turn the page by storing it and reloading the screen.
class MenuLayer : public LayerBase {
  public:
    static constexpr int BTN_ALL = 20;  // stage buttons per page

    // A stage select with fewer stages a page than it has buttons shows the rest locked.
    explicit MenuLayer(int btnAll = BTN_ALL) : _btnAll(btnAll) {}

    void Start() override;

  protected:
    void Awake() override;

  private:
    friend void RegisterScreens(engine::Registry& registry);
    static constexpr int BUTTONS = 20;  // the stage buttons on the screen

    void DispBtn();
    static void ChangeColor(engine::UiImage* image, float alpha);
    void BtnLeft();
    void BtnRight();
    void SetUpStageButton(int buttonNo, const engine::Picture& lockPicture,
                          const engine::Picture& newestPicture);
    void TurnToPage(int page);
    // The stage number as digit pictures on the button named `name` (none for 0).
    void ShowNumber(engine::Object& button, const std::string& name, int stageNo, bool light);
    // A cleared stage's best stars under its number (or, cleared before stars were kept, a badge).
    void ShowCleared(engine::Object& button, const std::string& name, int stageNo);
    // A press on a locked stage: the button shakes and a dull click sounds.
    void Locked(int buttonNo);

    int _btnAll;
    int _clearNo = 1;
    int _menuMax = 1;
    int _menuNo = 1;
    CanvasBase* _canvasBase = nullptr;
    engine::Object* _btnLeft = nullptr;
    engine::Object* _btnRight = nullptr;
};

}  // namespace vorrel
