#include "engine/backend/sdl/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace engine::sdl {

namespace {

// A stretched or turned picture not drawn in the last frames is let go: most that change (a
// swing that grows, a spin) never come back alike.
constexpr long long kKeepMade = 2;
// A frame is drawn again in at most this many rectangles; more are merged.
constexpr size_t kMostChanges = 8;
// Two changed rectangles are drawn as one when that adds at most this many pixels: each rectangle
// walks every draw of the frame.
constexpr long long kMergeSlack = 64 * 64;
// A picture of one colour drawn stretched is kept as this many rows.
constexpr int kUniformRows = 64;
// A turned picture changes at most this many pixels beyond its turned corners (SDL rounds them
// outwards and filters at the edge).
constexpr int kTurnedMargin = 2;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return SDL_RectEquals(&a, &b);
}
// Exact: SDL_FRectEquals allows an epsilon.
bool SameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

long long Area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Whether `a` and `b` overlap or drawing them as one adds little.
bool Mergeable(const SDL_Rect& a, const SDL_Rect& b) {
    return Area(Union(a, b)) <= Area(a) + Area(b) + kMergeSlack;
}

// Overlapping and nearby rectangles merged, and no more than kMostChanges left.
void Merge(std::vector<SDL_Rect>& rects) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (Mergeable(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    while (rects.size() > kMostChanges) {
        size_t bestI = 0, bestJ = 1;
        long long bestGrowth = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const long long growth = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        rects[bestI] = Union(rects[bestI], rects[bestJ]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

// The texture format SDL_CreateTextureFromSurface would pick: the surface's own when the renderer
// takes it, else the renderer's first with (or without) alpha as the surface has.
Uint32 TextureFormat(SDL_Renderer* renderer, const SDL_Surface& surface) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0)
        return surface.format->format;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == surface.format->format) return surface.format->format;
    const bool alpha = surface.format->Amask != 0;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (!SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i]) &&
            static_cast<bool>(SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i])) == alpha)
            return info.texture_formats[i];
    return info.texture_formats[0];
}

// The one colour of every pixel of `part` of the surface, if it has one.
std::optional<Uint32> OneColour(const SDL_Surface& surface, const SDL_Rect& part) {
    const auto* row = static_cast<const Uint8*>(surface.pixels) + part.y * surface.pitch;
    const Uint32 first = reinterpret_cast<const Uint32*>(row)[part.x];
    for (int y = 0; y < part.h; ++y, row += surface.pitch) {
        const auto* pixels = reinterpret_cast<const Uint32*>(row) + part.x;
        for (int x = 0; x < part.w; ++x)
            if (pixels[x] != first) return std::nullopt;
    }
    return first;
}

// One axis of a stretch cut to the clip from `start` of `length`, as SDL_BlitScaled cuts it: the
// source's ends move as far, at the stretch's scale, as the place's ends are cut.
void CutToClip(double& src0, double& src1, double& dst0, double& dst1, int start, int length) {
    const double scale = (dst1 - dst0) / (src1 - src0);
    dst0 -= start;
    dst1 -= start;
    if (dst0 < 0) {
        src0 -= dst0 / scale;
        dst0 = 0;
    }
    if (dst1 > length) {
        src1 -= (dst1 - length) / scale;
        dst1 = length;
    }
    dst0 += start;
    dst1 += start;
}

// The pixels a picture of `w` x `h` drawn at `at`, turned by `degrees` about `pivot`, may change.
SDL_Rect TurnedBounds(SDL_Point at, int w, int h, double degrees, SDL_FPoint pivot) {
    const double radians = degrees * (M_PI / 180.0);
    const double s = std::sin(radians), c = std::cos(radians);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const auto& [x, y] : {std::pair<double, double>{0, 0}, {w, 0}, {0, h}, {w, h}}) {
        const double dx = x - pivot.x, dy = y - pivot.y;
        const double tx = c * dx - s * dy + pivot.x, ty = s * dx + c * dy + pivot.y;
        minX = first ? tx : std::min(minX, tx);
        maxX = first ? tx : std::max(maxX, tx);
        minY = first ? ty : std::min(minY, ty);
        maxY = first ? ty : std::max(maxY, ty);
        first = false;
    }
    const int left = static_cast<int>(std::floor(minX)) - kTurnedMargin;
    const int top = static_cast<int>(std::floor(minY)) - kTurnedMargin;
    return {at.x + left, at.y + top, static_cast<int>(std::ceil(maxX)) + kTurnedMargin - left,
            static_cast<int>(std::ceil(maxY)) + kTurnedMargin - top};
}

}  // namespace

bool SoftwareCanvas::Item::operator==(const Item& o) const {
    if (kind != o.kind || !SameRect(area, o.area) || !SameColor(color, o.color) || blend != o.blend)
        return false;
    switch (kind) {
        case Kind::Clear:
            return true;
        case Kind::Blit:
            return image == o.image && SameRect(from, o.from) && size.x == o.size.x && size.y == o.size.y &&
                   at.x == o.at.x && at.y == o.at.y;
        case Kind::Turned:
            return image == o.image && SameRect(from, o.from) && SameRect(dst, o.dst) &&
                   degrees == o.degrees && pivot.x == o.pivot.x && pivot.y == o.pivot.y && flip == o.flip;
        case Kind::Fill:
            return SameRect(dst, o.dst);
    }
    return false;
}

SoftwareCanvas::SoftwareCanvas(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), picture_(target), window_(target ? nullptr : SDL_RenderGetWindow(renderer)) {}

SoftwareCanvas::~SoftwareCanvas() {
    for (auto& [key, made] : stretched_) SDL_FreeSurface(made.surface);
    for (auto& [key, made] : turned_) SDL_FreeSurface(made.surface);
}

SDL_Surface* SoftwareCanvas::Target() const {
    return picture_ ? picture_ : window_ ? SDL_GetWindowSurface(window_) : nullptr;
}

SDL_Texture* SoftwareCanvas::MakeTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    const Uint32 format = TextureFormat(renderer_, *surface);
    if (format != surface->format->format) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
        SDL_FreeSurface(surface);
        if (!(surface = converted)) return nullptr;
    }
    // Streaming, so that its pixels can be reached: the canvas blits most pictures itself.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (texture) {
        SDL_LockSurface(surface);
        SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
        SDL_UnlockSurface(surface);
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) SDL_UnlockTexture(texture);
    }
    SDL_Surface* view = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, surface->w, surface->h,
                                                                    SDL_BITSPERPIXEL(format), pitch, format)
                               : nullptr;
    SDL_FreeSurface(surface);
    if (!view) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto* image = new CanvasImage;
    image->pixels = view;
    image->id = nextImage_++;
    SDL_SetTextureUserData(texture, image);
    return texture;
}

void SoftwareCanvas::Begin(SDL_Color background) {
    ++frame_;
    items_.clear();
    SetArea(nullptr);
    Item clear;
    clear.kind = Item::Kind::Clear;
    clear.area = clear.bounds = area_;
    clear.color = background;
    items_.push_back(clear);
}

bool SoftwareCanvas::AreaClip(const SDL_Surface& target, SDL_Rect& clip) const {
    const SDL_Rect whole{0, 0, target.w, target.h};
    return SDL_IntersectRect(&area_, &whole, &clip);
}

void SoftwareCanvas::SetArea(const SDL_Rect* area) {
    const SDL_Surface* target = Target();
    area_ = area ? *area : SDL_Rect{0, 0, target ? target->w : 0, target ? target->h : 0};
}

void SoftwareCanvas::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint,
                          SDL_BlendMode blend) {
    const auto* image = static_cast<const CanvasImage*>(SDL_GetTextureUserData(texture));
    const SDL_Surface* target = Target();
    if (!image || !target) return;
    // As SDL_RenderCopyF: the source cut to the texture, nothing drawn wholly outside the area, the
    // place cut to whole pixels (towards zero), then moved by the area's corner.
    SDL_Rect from{0, 0, image->pixels->w, image->pixels->h};
    if (!SDL_IntersectRect(&src, &from, &from)) return;
    const SDL_FRect view{0, 0, static_cast<float>(area_.w), static_cast<float>(area_.h)};
    if (!SDL_HasIntersectionF(&dst, &view)) return;
    SDL_Rect d{static_cast<int>(dst.x) + area_.x, static_cast<int>(dst.y) + area_.y, static_cast<int>(dst.w),
               static_cast<int>(dst.h)};
    if (from.w == d.w && from.h == d.h) {
        AddBlit(*image, from, {from.w, from.h}, {d.x, d.y}, tint, blend);
    } else if (d.x < 0 || d.y < 0 || d.x + d.w > target->w || d.y + d.h > target->h) {
        // Reaching past the target, the software renderer stretches the whole into a scratch
        // surface and blits that.
        if (d.w > 0 && d.h > 0) AddBlit(*image, from, {d.w, d.h}, {d.x, d.y}, tint, blend);
    } else {
        // Else SDL_BlitScaled cuts the stretch to the area, whose source it rounds to whole pixels.
        SDL_Rect clip;
        if (!AreaClip(*target, clip)) return;
        double srcX0 = from.x, srcX1 = from.x + from.w, dstX0 = d.x, dstX1 = d.x + d.w;
        double srcY0 = from.y, srcY1 = from.y + from.h, dstY0 = d.y, dstY1 = d.y + d.h;
        CutToClip(srcX0, srcX1, dstX0, dstX1, clip.x, clip.w);
        CutToClip(srcY0, srcY1, dstY0, dstY1, clip.y, clip.h);
        SDL_Rect finalSrc{static_cast<int>(SDL_round(srcX0)), static_cast<int>(SDL_round(srcY0)),
                          static_cast<int>(SDL_round(srcX1 - srcX0)),
                          static_cast<int>(SDL_round(srcY1 - srcY0))};
        SDL_Rect finalDst{static_cast<int>(SDL_round(dstX0)), static_cast<int>(SDL_round(dstY0)),
                          static_cast<int>(SDL_round(dstX1 - dstX0)),
                          static_cast<int>(SDL_round(dstY1 - dstY0))};
        const SDL_Rect whole{0, 0, image->pixels->w, image->pixels->h};
        SDL_IntersectRect(&whole, &finalSrc, &finalSrc);
        if (!SDL_IntersectRect(&clip, &finalDst, &finalDst) || finalSrc.w <= 0 || finalSrc.h <= 0) return;
        AddBlit(*image, finalSrc, {finalDst.w, finalDst.h}, {finalDst.x, finalDst.y}, tint, blend);
    }
}

void SoftwareCanvas::AddBlit(const CanvasImage& image, const SDL_Rect& from, SDL_Point size, SDL_Point at,
                             SDL_Color tint, SDL_BlendMode blend) {
    const SDL_Surface* target = Target();
    Item item;
    item.kind = Item::Kind::Blit;
    item.area = area_;
    item.color = tint;
    item.blend = blend;
    item.image = image.id;
    item.from = from;
    item.size = size;
    item.at = at;
    SDL_Rect clip;
    const SDL_Rect placed{at.x, at.y, size.x, size.y};
    if (!AreaClip(*target, clip) || !SDL_IntersectRect(&placed, &clip, &item.bounds)) return;
    item.source = image.pixels;
    item.sourceRect = from;
    if (item.Stretched()) {
        const Made* made = StretchedSurface(item);
        if (!made) return;
        item.source = made->surface;
        item.uniform = made->uniform;
        item.sourceRect = {0, 0, size.x, size.y};
    }
    items_.push_back(item);
}

const SoftwareCanvas::Made* SoftwareCanvas::StretchedSurface(const Item& item) {
    const StretchKey key{item.image,  item.from.x, item.from.y, item.from.w,
                         item.from.h, item.size.x, item.size.y};
    const auto it = stretched_.find(key);
    if (it != stretched_.end() && (!it->second.uniform || it->second.surface->w >= item.bounds.w)) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (it != stretched_.end()) {
        SDL_FreeSurface(it->second.surface);
        stretched_.erase(it);
    }
    // A picture of one colour (the screen's filter) stretches to that colour, exactly: it is kept
    // as a few rows as wide as the target, not at its size (drawn to cover any screen, several
    // times the window's).
    if (const std::optional<Uint32> colour = OneColour(*item.source, item.from)) {
        SDL_Surface* rows = SDL_CreateRGBSurfaceWithFormat(
            0, Target()->w, std::min(kUniformRows, item.size.y), 32, item.source->format->format);
        if (!rows) return nullptr;
        SDL_FillRect(rows, nullptr, *colour);
        return &stretched_.emplace(key, Made{rows, {0, 0}, frame_, true}).first->second;
    }
    // As SDL stretches into its scratch surface: linearly, into the source's own format.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, item.size.x, item.size.y, 32, item.source->format->format);
    if (!surface) return nullptr;
    SDL_SoftStretchLinear(item.source, &item.from, surface, nullptr);
    return &stretched_.emplace(key, Made{surface, {0, 0}, frame_}).first->second;
}

void SoftwareCanvas::CopyTurned(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                                double degrees, const SDL_FPoint& pivot, SDL_RendererFlip flip,
                                SDL_Color tint, SDL_BlendMode blend) {
    const auto* image = static_cast<const CanvasImage*>(SDL_GetTextureUserData(texture));
    const SDL_Surface* target = Target();
    if (!image || !target) return;
    SDL_Rect from{0, 0, image->pixels->w, image->pixels->h};
    // SDL_RenderCopyExF draws what is neither turned nor flipped as SDL_RenderCopyF does.
    if (flip == SDL_FLIP_NONE && static_cast<int>(degrees / 360) == degrees / 360) {
        Copy(texture, src ? *src : from, dst, tint, blend);
        return;
    }
    if (src && !SDL_IntersectRect(src, &from, &from)) return;
    Item item;
    item.kind = Item::Kind::Turned;
    item.area = area_;
    item.color = tint;
    item.blend = blend;
    item.image = image->id;
    item.from = from;
    item.dst = dst;
    item.degrees = degrees;
    item.pivot = pivot;
    item.flip = flip;
    item.texture = texture;
    const SDL_Point corner{static_cast<int>(dst.x) + area_.x, static_cast<int>(dst.y) + area_.y};
    SDL_Rect turned = TurnedBounds(corner, static_cast<int>(dst.w), static_cast<int>(dst.h), degrees, pivot);
    // Blended, what SDL turns can be made once: what it blits is its scratch surface, as a blit.
    // Else it is drawn through the renderer, in the rectangle it may change.
    if (const Made* made = blend == SDL_BLENDMODE_BLEND ? TurnedSurface(item, *image) : nullptr) {
        item.source = made->surface;
        item.sourceRect = {0, 0, made->surface->w, made->surface->h};
        item.at = {corner.x + made->offset.x, corner.y + made->offset.y};
        turned = {item.at.x, item.at.y, made->surface->w, made->surface->h};
    }
    SDL_Rect clip;
    if (!AreaClip(*target, clip) || !SDL_IntersectRect(&turned, &clip, &item.bounds)) return;
    items_.push_back(item);
}

const SoftwareCanvas::Made* SoftwareCanvas::TurnedSurface(const Item& item, const CanvasImage& image) {
    const int w = static_cast<int>(item.dst.w), h = static_cast<int>(item.dst.h);
    const TurnedKey key{item.image,
                        item.from.x,
                        item.from.y,
                        item.from.w,
                        item.from.h,
                        w,
                        h,
                        item.degrees,
                        item.pivot.x,
                        item.pivot.y,
                        static_cast<int>(item.flip)};
    auto it = turned_.find(key);
    if (it == turned_.end()) {
        // Seen once, it is drawn as SDL draws it: a picture turned anew each frame (a spin, a swing
        // that grows) is never drawn twice alike, and making one costs several times SDL's draw.
        turned_.emplace(key, Made{nullptr, {0, 0}, frame_});
        return nullptr;
    }
    it->second.lastUsed = frame_;
    if (it->second.surface) return &it->second;
    if (w <= 0 || h <= 0) return nullptr;
    // SDL turns the texture's own pixels when it is drawn whole at its own size, else a copy
    // stretched into ARGB8888; the turned picture keeps that format.
    const SDL_PixelFormat& own = *image.pixels->format;
    const bool plain = item.from.x == 0 && item.from.y == 0 && item.from.w == image.pixels->w &&
                       item.from.h == image.pixels->h && w == item.from.w && h == item.from.h &&
                       own.BitsPerPixel == 32 && SDL_PIXELLAYOUT(own.format) == SDL_PACKEDLAYOUT_8888 &&
                       own.Amask;
    const Uint32 format = plain ? own.format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    // Drawn unblended onto nothing, SDL writes exactly the turned picture: it clears where it
    // lands, copies its alpha over and adds its colours.
    const SDL_Rect room = TurnedBounds({0, 0}, w, h, item.degrees, item.pivot);
    SDL_Texture* scratch = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, room.w, room.h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, room.w, room.h, 32, format);
    bool made = scratch && surface && SDL_SetRenderTarget(renderer_, scratch) == 0;
    if (made) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureColorMod(item.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(item.texture, 255);
        SDL_SetTextureBlendMode(item.texture, SDL_BLENDMODE_NONE);
        const SDL_FRect at{static_cast<float>(-room.x), static_cast<float>(-room.y), item.dst.w, item.dst.h};
        made = SDL_RenderCopyExF(renderer_, item.texture, &item.from, &at, item.degrees, &item.pivot,
                                 item.flip) == 0 &&
               SDL_RenderReadPixels(renderer_, nullptr, format, surface->pixels, surface->pitch) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    if (scratch) SDL_DestroyTexture(scratch);
    if (!made) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    it->second.surface = surface;
    it->second.offset = {room.x, room.y};
    return &it->second;
}

void SoftwareCanvas::Fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend) {
    const SDL_Surface* target = Target();
    if (!target) return;
    Item item;
    item.kind = Item::Kind::Fill;
    item.area = area_;
    item.color = color;
    item.blend = blend;
    item.dst = rect;
    // As the software renderer places a rectangle: cut to whole pixels, at least one wide.
    const SDL_Rect placed{static_cast<int>(rect.x) + area_.x, static_cast<int>(rect.y) + area_.y,
                          std::max(static_cast<int>(rect.w), 1), std::max(static_cast<int>(rect.h), 1)};
    SDL_Rect clip;
    if (!AreaClip(*target, clip) || !SDL_IntersectRect(&placed, &clip, &item.bounds)) return;
    items_.push_back(item);
}

void SoftwareCanvas::FindChanges(const SDL_Rect& whole) {
    redrawn_.clear();
    SDL_Surface* target = Target();
    if (target != shownTarget_ || whole.w != shownWidth_ || whole.h != shownHeight_ || shown_.empty()) {
        redrawn_.push_back(whole);
        return;
    }
    // Each draw of this frame is matched with an equal one of the last; the unmatched ones changed
    // where they are and were, and so did a matched one drawn in another order than before.
    matched_.assign(shown_.size(), false);
    size_t next = 0;
    long long lastMatched = -1;
    for (const Item& item : items_) {
        size_t found = shown_.size();
        for (size_t k = 0; k < shown_.size() && found == shown_.size(); ++k) {
            const size_t j = (next + k) % shown_.size();
            if (!matched_[j] && shown_[j] == item) found = j;
        }
        if (found == shown_.size()) {
            redrawn_.push_back(item.bounds);
            continue;
        }
        matched_[found] = true;
        next = found + 1;
        if (static_cast<long long>(found) < lastMatched)
            redrawn_.push_back(item.bounds);
        else
            lastMatched = static_cast<long long>(found);
    }
    for (size_t j = 0; j < shown_.size(); ++j)
        if (!matched_[j]) redrawn_.push_back(shown_[j].bounds);
    Merge(redrawn_);
    // What the renderer turns, it turns whole each time it draws it: each such picture is drawn in
    // one rectangle.
    for (bool merged = true; merged;) {
        merged = false;
        for (const Item& item : items_) {
            if (item.kind != Item::Kind::Turned || item.source) continue;
            SDL_Rect* first = nullptr;
            for (size_t i = 0; i < redrawn_.size(); ++i) {
                if (!SDL_HasIntersection(&redrawn_[i], &item.bounds)) continue;
                if (!first) {
                    first = &redrawn_[i];
                    continue;
                }
                *first = Union(*first, redrawn_[i]);
                redrawn_.erase(redrawn_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
            if (merged) break;
        }
    }
}

void SoftwareCanvas::Draw(const Item& item, const SDL_Rect& part) {
    SDL_Surface* target = Target();
    SDL_Rect cut;
    if (!SDL_IntersectRect(&part, &item.bounds, &cut)) return;
    if (item.kind == Item::Kind::Clear || item.source) {
        // The renderer leaves the target cut to what it drew last.
        SDL_RenderFlush(renderer_);
        SDL_SetClipRect(target, &cut);
        if (item.kind == Item::Kind::Clear) {
            SDL_FillRect(target, &cut,
                         SDL_MapRGBA(target->format, item.color.r, item.color.g, item.color.b, item.color.a));
        } else {
            SDL_SetSurfaceColorMod(item.source, item.color.r, item.color.g, item.color.b);
            SDL_SetSurfaceAlphaMod(item.source, item.color.a);
            SDL_SetSurfaceBlendMode(item.source, item.blend);
            if (item.uniform) {
                for (int y = cut.y; y < cut.y + cut.h; y += item.source->h) {
                    SDL_Rect src{0, 0, cut.w, std::min(item.source->h, cut.y + cut.h - y)};
                    SDL_Rect at{cut.x, y, 0, 0};
                    SDL_BlitSurface(item.source, &src, target, &at);
                }
            } else {
                SDL_Rect src = item.sourceRect;
                SDL_Rect at{item.at.x, item.at.y, 0, 0};
                SDL_BlitSurface(item.source, &src, target, &at);
            }
        }
        SDL_SetClipRect(target, nullptr);
        return;
    }
    // The renderer cuts to the part drawn again, given within the area.
    const SDL_Rect local{cut.x - item.area.x, cut.y - item.area.y, cut.w, cut.h};
    SDL_RenderSetViewport(renderer_, &item.area);
    SDL_RenderSetClipRect(renderer_, &local);
    if (item.kind == Item::Kind::Fill) {
        SDL_SetRenderDrawBlendMode(renderer_, item.blend);
        SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
        SDL_RenderFillRectF(renderer_, &item.dst);
    } else {
        SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
        SDL_SetTextureAlphaMod(item.texture, item.color.a);
        SDL_SetTextureBlendMode(item.texture, item.blend);
        SDL_RenderCopyExF(renderer_, item.texture, &item.from, &item.dst, item.degrees, &item.pivot,
                          item.flip);
    }
}

void SoftwareCanvas::End() {
    SDL_Surface* target = Target();
    if (!target) return;
    const SDL_Rect whole{0, 0, target->w, target->h};
    FindChanges(whole);
    for (const SDL_Rect& part : redrawn_)
        for (const Item& item : items_)
            if (SDL_HasIntersection(&part, &item.bounds)) Draw(item, part);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    unpresented_.insert(unpresented_.end(), redrawn_.begin(), redrawn_.end());
    std::swap(items_, shown_);
    shownTarget_ = target;
    shownWidth_ = whole.w;
    shownHeight_ = whole.h;
    const auto stale = [this](auto& kv) {
        if (kv.second.lastUsed + kKeepMade >= frame_) return false;
        SDL_FreeSurface(kv.second.surface);
        return true;
    };
    std::erase_if(stretched_, stale);
    std::erase_if(turned_, stale);
}

void SoftwareCanvas::Present() {
    if (window_) {
        if (SDL_Surface* target = Target(); target && uncovered_) {
            unpresented_.assign(1, SDL_Rect{0, 0, target->w, target->h});
        } else {
            Merge(unpresented_);
        }
        if (!unpresented_.empty())
            SDL_UpdateWindowSurfaceRects(window_, unpresented_.data(), static_cast<int>(unpresented_.size()));
    }
    uncovered_ = false;
    unpresented_.clear();
}

}  // namespace engine::sdl
