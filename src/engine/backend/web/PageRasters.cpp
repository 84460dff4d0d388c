/*
 * Keeps the list of pictures asked of the page and collects what comes back. Ask files a job in
 * asked_ under a fresh number; the page then calls PixelsFor for a place to write and Done to end
 * the job, which moves its result to finished_ until Finished hands it over. Later renews the
 * background's jobs and Soon puts jobs ahead of them. A surface belongs to its asked_ entry until
 * Done takes it out.
 */
#include "engine/backend/web/PageRasters.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/sdl/SvgScreen.h"

extern "C" {
// PageRasters.js.
void vorrel_rasters_start(engine::web::PageRasters* owner,
                          decltype(&engine::web::PageRasters::PixelsFor) pixels,
                          decltype(&engine::web::PageRasters::Done) done);
void vorrel_rasters_ask(int id, const char* bytes, int length, int width, int height, float shownWidth,
                        float shownHeight, int urgent);
void vorrel_rasters_hurry(int id);
// Non-zero lets Later erase the entry; on 0 the entry has to stay, so that PixelsFor and Done
// still find the job.
int vorrel_rasters_forget(int id);
void vorrel_rasters_stop();
}

namespace engine::web {

PageRasters::PageRasters() {
    vorrel_rasters_start(this, &PixelsFor, &Done);
}

PageRasters::~PageRasters() {
    // Stopped before the surfaces are freed, as the page may hold a pointer into their pixels. A
    // surface not made yet is null, which SDL_FreeSurface ignores.
    vorrel_rasters_stop();
    for (auto& [id, asked] : asked_) SDL_FreeSurface(asked.surface);
    for (auto& [key, raster] : finished_) SDL_FreeSurface(raster.surface);
}

void PageRasters::Ask(const Job& job, bool urgent) {
    // A refused picture gets no number and is not sent to the page: its reason goes straight to
    // finished_, in a raster without a surface.
    if (std::string unsafe = sdl::UnsafeForRasteriser(job.svg->bytes); !unsafe.empty()) {
        finished_.push_back({job.key, {nullptr, {}, false, unsafe}});
        return;
    }
    const int id = nextId_++;
    asked_[id] = {job.key, urgent};
    // The same pixels the desktop's rasteriser makes: the picture at its scale from the top left
    // corner, the last column and row only partly covered where its sides are not whole.
    const sdl::RasterFit fit = sdl::FitAtStep(*job.svg, job.key.second);
    // The shown size is the pixel size divided by the scale: 101 pixels at scale 2 show 50.5 units
    // of the picture.
    vorrel_rasters_ask(id, job.svg->bytes.data(), static_cast<int>(job.svg->bytes.size()), fit.width,
                       fit.height, static_cast<float>(fit.width) / fit.scale,
                       static_cast<float>(fit.height) / fit.scale, urgent);
}

void PageRasters::Later(std::vector<Job> jobs) {
    // The background's jobs the page has not begun are dropped; those it has begun are handed in.
    std::erase_if(
        asked_, [](const auto& entry) { return !entry.second.urgent && vorrel_rasters_forget(entry.first); });
    // Keys still in asked_ are urgent or already begun, so asking again would make the same
    // picture twice.
    for (const Job& job : jobs)
        if (std::none_of(asked_.begin(), asked_.end(),
                         [&](const auto& a) { return a.second.key == job.key; }))
            Ask(job, false);
}

void PageRasters::Soon(const std::vector<Job>& jobs) {
    for (const Job& job : jobs) {
        const auto asked = std::find_if(asked_.begin(), asked_.end(),
                                        [&](const auto& a) { return a.second.key == job.key; });
        if (asked == asked_.end()) {
            Ask(job, true);
        } else if (!asked->second.urgent) {
            asked->second.urgent = true;
            vorrel_rasters_hurry(asked->first);
        }
    }
}

std::vector<sdl::Raster> PageRasters::Now(const std::vector<Job>& jobs) {
    return std::vector<sdl::Raster>(jobs.size(),
                                    {nullptr, {}, false, "a page's pictures come on a later frame"});
}

std::vector<std::pair<PageRasters::Key, sdl::Raster>> PageRasters::Finished() {
    return std::exchange(finished_, {});
}

unsigned char* PageRasters::PixelsFor(PageRasters* self, int id, int width, int height) {
    const auto asked = self->asked_.find(id);
    // A second request for the same job gets null, since a new surface would replace the first
    // without freeing it.
    if (asked == self->asked_.end() || asked->second.surface) return nullptr;
    // 32-bit rows have no padding: the page's RGBA bytes go in as they are.
    asked->second.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    return asked->second.surface ? static_cast<unsigned char*>(asked->second.surface->pixels) : nullptr;
}

void PageRasters::Done(PageRasters* self, int id, const char* error) {
    const auto asked = self->asked_.find(id);
    if (asked == self->asked_.end()) return;
    SDL_Surface* surface = asked->second.surface;
    const Key key = asked->second.key;
    // Key and surface are copied out first because erasing destroys the entry; from here the
    // destructor no longer sees this surface.
    self->asked_.erase(asked);
    if (error || !surface) {
        SDL_FreeSurface(surface);
        self->finished_.push_back({key, {nullptr, {}, false, error ? error : "no memory for its pixels"}});
        return;
    }
    self->finished_.push_back({key, sdl::FromWholePicture(surface)});
}

}  // namespace engine::web
