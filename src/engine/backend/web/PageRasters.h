#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/backend/sdl/RasterSource.h"

struct SDL_Surface;

namespace engine::web {

// The window's pictures rasterised by the browser (PageRasters.js) instead of in the program:
// asked for here, made by the page between animation frames, and handed to the painter on a later
// one as the same raster a desktop makes (cut down, one colour shrunk, told opaque). The pictures
// a frame waits for go ahead of the background's. Nothing is ever waited for.
class PageRasters : public sdl::RasterSource {
  public:
    PageRasters();
    ~PageRasters() override;
    PageRasters(const PageRasters&) = delete;
    PageRasters& operator=(const PageRasters&) = delete;

    void Later(std::vector<Job> jobs) override;
    void Soon(const std::vector<Job>& jobs) override;
    bool CanWait() const override { return false; }
    // Not to be asked (CanWait): each comes back without a surface.
    std::vector<sdl::Raster> Now(const std::vector<Job>& jobs) override;
    std::vector<std::pair<Key, sdl::Raster>> Finished() override;

    // The page's callbacks: the pixels of job `id` go into the surface this gives (null when it
    // cannot be made or the job is not known), then it is done, or failed with the reason.
    static unsigned char* PixelsFor(PageRasters* self, int id, int width, int height);
    static void Done(PageRasters* self, int id, const char* error);

  private:
    struct Asked {
        Key key;
        bool urgent = false;
        SDL_Surface* surface = nullptr;  // the pixels, once the page has them
    };
    void Ask(const Job& job, bool urgent);

    std::map<int, Asked> asked_;  // by the page's job number
    std::vector<std::pair<Key, sdl::Raster>> finished_;
    int nextId_ = 1;
};

}  // namespace engine::web
