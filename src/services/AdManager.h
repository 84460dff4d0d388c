#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace vorrel {

// The adverts: a banner at the top of every screen and an interstitial on every fourth move to
// the result screen; and the launch analytics event. One object made at launch.
class AdManager : public engine::Behaviour {
public:
    ~AdManager() override;

    // The load hook: creates the single object before the first screen loads.
    static void RuntimeTest(engine::Engine& engine);
    static AdManager* GetInstance() { return _adManager; }

    void Awake() override;

    // Adverts are on.
    bool CanAd() const;
    // True when it shows a full-screen advert now and will itself move to the result screen.
    bool ShowInterAd();

private:
    static AdManager* _adManager;
};

}  // namespace vorrel
