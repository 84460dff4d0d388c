/*
 * Fills one page of the stage select and handles turning to another. Awake settles the progress
 * and the page number, which Start then needs to give each button its stage, its look and its
 * press action. Turning a page changes nothing in place: the new page is stored and the whole
 * screen is loaded again, so the buttons are set up once per load.
 */
#include "screens/MenuLayer.h"

#include <algorithm>
#include <string>

#include "effects/PictureRows.h"
#include "effects/Wobble.h"
#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "navigation/CanvasBase.h"
#include "services/AudioManager.h"
#include "services/Settings.h"
#include "services/Util.h"

namespace vorrel {

namespace {

constexpr float ALPHA_ON = 1.0f;
constexpr float ALPHA_DIM = 0.2f;

// The lock and newest-stage pictures are borrowed from objects in the scene; without the holder
// the result is an empty picture.
engine::Picture PictureOf(engine::World& world, const char* holder) {
    const auto* image = world.Find<engine::UiImage>(holder);
    return image ? image->picture : engine::Picture{};
}

// The stage number sits on the button itself or on a text below it.
engine::UiText* TextOf(const engine::Object& button) {
    if (auto* text = button.Get<engine::UiText>()) return text;
    for (const engine::Object* child : button.Children())
        if (auto* text = child->Get<engine::UiText>()) return text;
    return nullptr;
}

// A press of the button calls `method` of the behaviour `className` on `object`.
void AddPressAction(engine::Object& button, const std::string& object, const std::string& className,
                    const std::string& method, nlohmann::json argument = {}) {
    // Adds to the actions already on the button. The target is found by its text names, so
    // renaming a class or method used this way means changing the strings too.
    if (auto* press = button.Get<engine::UiButton>())
        press->onClick.push_back({object, className, method, argument});
}

}  // namespace

void MenuLayer::Awake() {
    LayerBase::Awake();
    Settings settings(GetEngine());
    // Overwrites the stored progress, and must come before the read below for this screen to show
    // it.
    if (Util::DEBUG_SELECT != 0) settings.SetMaxStageNo(Util::DEBUG_SELECT);
    _clearNo = settings.MaxStageNo();
    // Rounds up, so a part-filled last page counts: 20 stages at 9 a page give 28 / 9 = 3 pages.
    _menuMax = (Util::MAX_STAGE + _btnAll - 1) / _btnAll;
    // 0 stands for no choice. The newest stage's page is capped because progress goes one past the
    // last stage: at 10 a page, 21 would give page 3 where only 2 exist.
    _menuNo = settings.MenuPage(_menuMax);
    // No page chosen: open on the page of the newest stage.
    if (_menuNo == 0) _menuNo = std::min((_clearNo - 1) / _btnAll + 1, _menuMax);
}

void MenuLayer::Start() {
    engine::Engine& engine = GetEngine();
    const engine::Picture lockPicture = PictureOf(engine.GetWorld(), Util::BTN_KEY);
    const engine::Picture newestPicture = PictureOf(engine.GetWorld(), Util::BTN_RED);
    _canvasBase = engine.GetWorld().Find<CanvasBase>(Util::CANVAS);
    for (int i = 1; i <= BUTTONS; ++i) SetUpStageButton(i, lockPicture, newestPicture);
    _btnLeft = engine.GetWorld().Find(Util::BTN_LEFT);
    _btnRight = engine.GetWorld().Find(Util::BTN_RIGHT);
    if (_btnLeft) AddPressAction(*_btnLeft, GetObject().Name(), "MenuLayer", "BtnLeft");
    if (_btnRight) AddPressAction(*_btnRight, GetObject().Name(), "MenuLayer", "BtnRight");
    DispBtn();
}

void MenuLayer::SetUpStageButton(int buttonNo, const engine::Picture& lockPicture,
                                 const engine::Picture& newestPicture) {
    engine::Object* button = GetWorld().Find(Util::StageBtn(buttonNo));
    if (!button) return;
    // At 9 buttons a page, button 3 on page 2 is stage 3 + 1 * 9 = 12.
    const int stageNo = buttonNo + (_menuNo - 1) * _btnAll;
    engine::UiText* text = TextOf(*button);
    engine::UiImage* image = button->Get<engine::UiImage>();
    const std::string name = Util::StageBtn(buttonNo);
    if (stageNo > _clearNo) {
        // Locked: a press only shakes the button with a dull click.
        if (text) text->text.clear();
        if (image) image->picture = lockPicture;
        // Stage number 0 hides both digits.
        ShowNumber(*button, name, 0, false);
        AddPressAction(*button, GetObject().Name(), "MenuLayer", "Locked", buttonNo);
        return;
    }
    AddPressAction(*button, Util::CANVAS, "CanvasBase", "GoGame", stageNo);
    if (text) text->text = std::to_string(stageNo);
    // Once the last stage is cleared, _clearNo lies past it and no stage up to Util::MAX_STAGE
    // gets this picture.
    if (image && stageNo == _clearNo) image->picture = newestPicture;
    // The number in the headings' lettering: dark on the light buttons, light on the newest one.
    ShowNumber(*button, name, stageNo, stageNo == _clearNo);
    ShowCleared(*button, name, stageNo);
}

// A button shows either the badge, the stars or neither: the badge for a cleared stage without
// stars, the stars once at least one is kept, and nothing for the newest stage.
void MenuLayer::ShowCleared(engine::Object& button, const std::string& name, int stageNo) {
    const bool cleared = stageNo < _clearNo;
    // Progress from before stars were kept shows as cleared, without stars.
    const int stars = cleared ? Settings(GetEngine()).BestStars(stageNo) : 0;
    if (engine::Object* badge = button.FindChild(name + "Cleared")) badge->SetActive(cleared && stars == 0);
    const std::string starName = name + "Star";
    for (int i = 1; i <= Util::MAX_STARS; ++i)
        if (engine::Object* star = button.FindChild(starName + std::to_string(i))) star->SetActive(stars > 0);
    // The loop above switches on the whole row, not just the earned stars; the count is passed on
    // here.
    if (stars > 0) ShowStars(GetWorld(), starName, stars);
}

void MenuLayer::ShowNumber(engine::Object& button, const std::string& name, int stageNo, bool light) {
    engine::Object* tens = button.FindChild(name + "Tens");
    engine::Object* ones = button.FindChild(name + "Ones");
    // Both digit objects are needed, even for a number with one digit.
    if (!tens || !ones) return;
    const auto digit = [light](int d) { return light ? Util::Digit(d) : Util::DarkDigit(d); };
    // 7 shows only the ones, 12 shows both, 0 shows neither.
    tens->SetActive(stageNo >= 10);
    ones->SetActive(stageNo > 0);
    if (auto* image = tens->Get<engine::UiImage>()) image->picture.name = digit(stageNo / 10);
    if (auto* image = ones->Get<engine::UiImage>()) image->picture.name = digit(stageNo % 10);
    // One digit sits in the middle of the button.
    if (stageNo < 10) {
        const engine::Vec3 centre = button.Local().position;
        const engine::Vec3 p = ones->Local().position;
        ones->SetLocalPosition({centre.x, p.y, p.z});
    }
}

void MenuLayer::Locked(int buttonNo) {
    PlaySound(GetEngine(), &AudioManager::SoundLocked);
    if (auto* wobble = GetWorld().Find<Wobble>(Util::StageBtn(buttonNo))) wobble->Shake();
}

void MenuLayer::DispBtn() {
    // A scene without one of the arrows leaves the other as it was placed.
    if (!_btnLeft || !_btnRight) return;
    if (_menuMax == 1) {
        _btnLeft->SetActive(false);
        _btnRight->SetActive(false);
        return;
    }
    engine::UiImage* left = _btnLeft->Get<engine::UiImage>();
    engine::UiImage* right = _btnRight->Get<engine::UiImage>();
    // The right arrow can be lit without a further check, as a single page has already returned
    // above.
    if (_menuNo <= 1) {
        ChangeColor(left, ALPHA_DIM);
        ChangeColor(right, ALPHA_ON);
    } else {
        ChangeColor(left, ALPHA_ON);
        // Dimming is only a look: the arrow still takes presses, and BtnLeft and BtnRight ignore
        // those that would leave the range of pages.
        ChangeColor(right, _menuNo < _menuMax ? ALPHA_ON : ALPHA_DIM);
    }
}

void MenuLayer::ChangeColor(engine::UiImage* image, float alpha) {
    if (image) image->color.a = alpha;
}

void MenuLayer::BtnLeft() {
    if (_menuNo >= 2) TurnToPage(_menuNo - 1);
}

void MenuLayer::BtnRight() {
    if (_menuNo < _menuMax) TurnToPage(_menuNo + 1);
}

void MenuLayer::TurnToPage(int page) {
    // Stored before the move, so the reloaded screen opens on it.
    Settings(GetEngine()).SetMenuPage(page);
    // GoMenu loads the same screen anew, and its Awake picks up the stored page.
    if (_canvasBase) _canvasBase->GoMenu(true);
}

}  // namespace vorrel
