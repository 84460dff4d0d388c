#pragma once

namespace vorrel {

// What one stage comes to, as the controller hears it: the arrows cut, the arrows stuck in the
// swordsman, the swings wasted (through a zone that held no flying arrow), the combo (cuts in a row
// without a hit or a wasted swing), the score, and the stars a clear earns.
class StageTally {
  public:
    // A cut scores CUT_POINTS, and COMBO_POINTS more for each cut before it in its combo, up to
    // COMBO_POINTS_CAP more; a wasted swing costs WASTE_POINTS; the score is never below 0.
    static constexpr int CUT_POINTS = 100;
    static constexpr int COMBO_POINTS = 10;
    static constexpr int COMBO_POINTS_CAP = 200;
    static constexpr int WASTE_POINTS = 50;
    // The stars of a clear: one for the clear; two with no hit and no mashing (at most one wasted
    // swing for every TWO_STAR_ARROWS_PER_WASTE arrows of the stage); three with no hit and almost
    // no waste (at most one for every THREE_STAR_ARROWS_PER_WASTE arrows).
    static constexpr int TWO_STAR_ARROWS_PER_WASTE = 2;
    static constexpr int THREE_STAR_ARROWS_PER_WASTE = 20;

    explicit StageTally(int arrows = 0) : arrows_(arrows) {}

    void Cut();
    void Hit();
    void WastedSwing();

    int Arrows() const { return arrows_; }
    int Cuts() const { return cuts_; }
    int Hits() const { return hits_; }
    int Wasted() const { return wasted_; }
    int Combo() const { return combo_; }
    int BestCombo() const { return bestCombo_; }
    int Score() const;
    // 0 for a stage not cleared.
    int Stars(bool cleared) const;

  private:
    int arrows_;
    int cuts_ = 0;
    int hits_ = 0;
    int wasted_ = 0;
    int combo_ = 0;
    int bestCombo_ = 0;
    int cutPoints_ = 0;
};

}  // namespace vorrel
