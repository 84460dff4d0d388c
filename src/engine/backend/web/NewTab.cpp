#include "engine/backend/web/NewTab.h"

#include <emscripten/emscripten.h>

#include "engine/io/Printable.h"
#include "engine/io/Url.h"

namespace engine::web {

// The game sees a press on the frame after it, when a browser may no longer count it as the
// player's gesture and holds the tab back: then it opens on the player's next tap or click.
EM_JS(void, vorrel_open_tab, (const char* address), {
    var url = UTF8ToString(address);
    var open = function() {
        var tab = window.open(url, "_blank");
        if (tab) tab.opener = null;
        return tab;
    };
    if (open()) return;
    var retry = function() {
        document.removeEventListener("touchend", retry, true);
        document.removeEventListener("click", retry, true);
        open();
    };
    document.addEventListener("touchend", retry, true);
    document.addEventListener("click", retry, true);
});

void NewTabOpener::Open(const std::string& url) {
    if (!IsWebUrl(url)) {
        log_.Write("Refused to open a page that is not http or https: " + Quoted(url));
        return;
    }
    vorrel_open_tab(url.c_str());
}

}  // namespace engine::web
