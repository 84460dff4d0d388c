#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"

namespace vorrel {

// One decimal digit shown as one of ten pictures; its counting operations are for a screen's
// buttons. A value outside 0 to 9 is kept but not drawn.
class NumManager : public engine::Behaviour {
  public:
    void BindFields(engine::FieldBinder& f) override;
    void Start() override;

    void DispNum();
    int GetNum() const { return _no; }
    void AddNum();
    void DecNum();
    void ChangeNum(int no);

    engine::Picture _img0, _img1, _img2, _img3, _img4, _img5, _img6, _img7, _img8, _img9;
    int _no = 0;
};

}  // namespace vorrel
