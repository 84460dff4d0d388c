// The title screen's icon slots and the help screen's banner placeholder start hidden.
#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"

namespace {

// Boots a screen and checks its objects on both sides of the first frame, so each hidden object is
// first proved to be active in the scene and its absence cannot come from a wrong name.
class TitleAndHelp : public ScreenFixture {};

TEST_F(TitleAndHelp, TheIconSlotsAndTheBadgeAreHiddenFromTheFirstFrame) {
    Reset();
    ASSERT_TRUE(Boot("TitleLayer"));
    for (const std::string slot : {"BtnIcon1", "BtnIcon2", "BtnIcon3", "BtnIcon4", "IconNew"})
        EXPECT_TRUE(Active(slot)) << slot << " is a slot of the scene";
    Frame();
    for (const std::string slot : {"BtnIcon1", "BtnIcon2", "BtnIcon3", "BtnIcon4", "IconNew"})
        EXPECT_FALSE(Active(slot)) << slot;
    // A control: the frame has to hide the five icon objects without hiding the rest of the
    // screen.
    EXPECT_TRUE(Active("BtnStart"));
}

TEST_F(TitleAndHelp, TheBannerPlaceholderOfTheHelpScreenIsHidden) {
    Reset();
    ASSERT_TRUE(Boot("HelpLayer"));
    EXPECT_TRUE(Active("TestBanner"));
    Frame();
    EXPECT_FALSE(Active("TestBanner"));
}

}  // namespace
