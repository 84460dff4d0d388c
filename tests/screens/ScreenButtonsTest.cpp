// Scripts and outside checks press the screens' buttons by name: every screen has its named
// buttons, and every binding of every button reaches an operation that exists.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "screens/ScreenFixture.h"

namespace {

// Boots each menu screen in turn and checks it in two passes. The first looks up a fixed list of
// button names; the second walks all objects of the scene and follows each click binding to its
// target object, a component of the bound class and a registered operation. The second pass
// therefore also covers buttons that the list does not name.
class ScreenButtons : public ScreenFixture {};

struct ButtonsOfScreen {
    std::string scene;
    std::vector<std::string> buttons;
};

TEST_F(ScreenButtons, EveryScreenHasItsNamedButtonsAndEveryBindingReachesAnOperation) {
    std::vector<std::string> stageButtons;
    // Builds Btn1 to Btn20, the twenty stage buttons of one page.
    for (int i = 1; i <= 20; ++i) stageButtons.push_back("Btn" + std::to_string(i));
    stageButtons.insert(stageButtons.end(), {"BtnLeft", "BtnRight", "BtnBack"});
    const ButtonsOfScreen screens[] = {
        {"TitleLayer",
         {"BtnStart", "BtnEdit", "BtnPolicy", "BtnStore", "BtnIcon1", "BtnIcon2", "BtnIcon3", "BtnIcon4"}},
        {"MenuLayer", stageButtons},
        {"HelpLayer", {"BtnNext"}},
        {"EditLayer", {"BtnSoundOn", "BtnSoundOff", "BtnHelp", "BtnBack"}},
        {"ResultLayer", {"BtnRetry", "BtnMenu", "BtnTitle"}},
    };
    for (const auto& s : screens) {
        Reset();
        ASSERT_TRUE(Boot(s.scene));
        for (const auto& name : s.buttons)
            EXPECT_NE(Find<engine::UiButton>(name), nullptr) << s.scene << " " << name;
        for (const auto& object : world->CurrentScene().Objects()) {
            const auto* button = object->Get<engine::UiButton>();
            if (!button) continue;
            for (const auto& b : button->onClick) {
                const engine::Object* target = world->Find(b.object);
                // Stays false when the target object is missing, so a binding to an unknown name
                // fails the check below instead of dereferencing null.
                bool hasClass = false;
                if (target)
                    for (const auto& c : target->Components())
                        hasClass = hasClass || c->ClassName() == b.className;
                EXPECT_TRUE(hasClass)
                    << s.scene << " " << object->Name() << ": " << b.object << " " << b.className;
                // Checked apart from the component, since a class can be present on the target
                // while the bound method name is not registered for it.
                EXPECT_NE(world->GetRegistry().FindOperation(b.className, b.method), nullptr)
                    << s.scene << " " << object->Name() << ": " << b.className << "::" << b.method;
            }
        }
    }
}

}  // namespace
