#include "LayoutEngine.h"

#include "CarouselLayout.h"
#include "FilmStripLayout.h"
#include "GridLayout.h"
#include "SlideshowLayout.h"

std::unique_ptr<TLayoutEngine> CreateLayoutEngine(TLayoutKind kind)
{
    switch (kind) {
    case TLayoutKind::Grid:
        return std::make_unique<TGridLayout>();
    case TLayoutKind::FilmStrip:
        return std::make_unique<TFilmStripLayout>();
    case TLayoutKind::Slideshow:
        return std::make_unique<TSlideshowLayout>();
    case TLayoutKind::Carousel:
        break;
    }
    return std::make_unique<TCarouselLayout>();
}
