#include "FuzzRoundTrip.h"
#include "model/KPProject.h"

// The project-file reader: load, save, load again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CheckRoundTrip<TKPProject>(data, size);
    return 0;
}
