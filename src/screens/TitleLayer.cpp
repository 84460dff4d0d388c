#include "screens/TitleLayer.h"

#include "engine/core/Object.h"

namespace vorrel {

void TitleLayer::BindFields(engine::FieldBinder& f) {
    f("_iconList", _iconList);
    f("_iconNameList", _iconNameList);
    f("_iconNew", _iconNew);
}

void TitleLayer::Start() {
    // The slots show nothing until an icon has arrived for them.
    for (int i = 0; i < ICON_SLOTS && i < static_cast<int>(_iconList.size()); ++i)
        if (_iconList[i]) _iconList[i]->SetActive(false);
    if (_iconNew) _iconNew->SetActive(false);
}

}  // namespace vorrel
