/*
 * Builds the layout engine for a gallery's layout kind; each kind listed in the switch gets its
 * own engine class, and the caller owns the returned engine.
 */
#include "LayoutEngine.h"

#include "AlbumLayout.h"
#include "CarouselLayout.h"
#include "CoverFlowLayout.h"
#include "FilmStripLayout.h"
#include "GridLayout.h"
#include "MosaicLayout.h"
#include "PostcardsLayout.h"
#include "ShowcaseLayout.h"
#include "SlideshowLayout.h"
#include "StackLayout.h"
#include "WallLayout.h"

std::unique_ptr<TLayoutEngine> CreateLayoutEngine(TLayoutKind kind)
{
    switch (kind) {
    case TLayoutKind::Grid:
        return std::make_unique<TGridLayout>();
    case TLayoutKind::FilmStrip:
        return std::make_unique<TFilmStripLayout>();
    case TLayoutKind::Slideshow:
        return std::make_unique<TSlideshowLayout>();
    case TLayoutKind::CoverFlow:
        return std::make_unique<TCoverFlowLayout>();
    case TLayoutKind::Wall:
        return std::make_unique<TWallLayout>();
    case TLayoutKind::Mosaic:
        return std::make_unique<TMosaicLayout>();
    case TLayoutKind::Stack:
        return std::make_unique<TStackLayout>();
    case TLayoutKind::Postcards:
        return std::make_unique<TPostcardsLayout>();
    case TLayoutKind::Showcase:
        return std::make_unique<TShowcaseLayout>();
    case TLayoutKind::Album:
        return std::make_unique<TAlbumLayout>();
    // Carousel breaks out of the switch instead of returning, so it shares the final return with
    // any value the switch does not list.
    case TLayoutKind::Carousel:
        break;
    }
    return std::make_unique<TCarouselLayout>();
}
