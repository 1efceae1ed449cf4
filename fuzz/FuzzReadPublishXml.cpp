#include "FuzzRoundTrip.h"
#include "model/GalleryXML.h"

// The readers of the published gallery, items and template files, each fed the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CheckRoundTrip<TProject>(data, size);
    CheckRoundTrip<TItems>(data, size);
    CheckRoundTrip<TTemplate>(data, size);
    return 0;
}
